/*
 * Builds a help window around a read-only QHelpEngine: a toolbar with back, forward and contents,
 * a notice line, and tabs of contents, index and search beside a THelpBrowser that shows the
 * pages. Open must succeed before topics are shown, since it sets up the engine's data and checks
 * that a start page exists. Every navigation goes through Show, which hides the notice and sets
 * the browser's source; the browser's sourceChanged then updates the title and the contents
 * selection. The keywords kept once the index is created serve both the index filter and the
 * search, which lists keyword hits before full-text hits, each URL once.
 */
#include "help/widgets/HelpWindow.h"
#include "core/text/Sprachen.h"
#include "help/HelpFiles.h"
#include "help/HelpIndex.h"
#include "help/widgets/HelpBrowser.h"
#include "help/widgets/HelpText.h"
#include "help/widgets/HelpTopicChooser.h"
#include <QAbstractScrollArea>
#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

// The engine only gets the collection's path here; its data is set up by Open.
THelpWindow::THelpWindow(const QString &collection, int language, QWidget *parent)
    : QMainWindow(parent), m_collection(collection), m_language(language),
      m_engine(std::make_unique<QHelpEngine>(collection))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // The help stays open beside the program, yet never keeps it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The program folder may be read-only: the help file is only read.
    m_engine->setReadOnly(true);
    Build();
    resize(900, 640);
}

THelpWindow::~THelpWindow()
{
    // A search still running ends before the engine goes; the contents and
    // index views show the engine's models: they go first.
    m_engine->searchEngine()->cancelSearching();
    delete takeCentralWidget();
}

void THelpWindow::Build()
{
    // Each label comes in German, English and French, and HelpText chooses among them by this
    // language.
    const int l = m_language;
    setWindowTitle(HelpText(l, "Hilfe", "Help", "Aide"));

    auto *bar = addToolBar(HelpText(l, "Navigation", "Navigation", "Navigation"));
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setMovable(false);
    BackAction = bar->addAction(HelpText(l, "Zurück", "Back", "Précédent"));
    BackAction->setShortcut(QKeySequence::Back);
    ForwardAction = bar->addAction(HelpText(l, "Vor", "Forward", "Suivant"));
    ForwardAction->setShortcut(QKeySequence::Forward);
    HomeAction = bar->addAction(HelpText(l, "Inhalt", "Contents", "Sommaire"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    // The notice stays hidden until ShowTopic finds no topic; Show hides it again on the next
    // page.
    Notice = new QLabel(central);
    Notice->setObjectName(QStringLiteral("HelpNotice"));
    Notice->setWordWrap(true);
    Notice->setStyleSheet(QStringLiteral("QLabel { background: #fff8c4; border: 1px solid #c8b560; padding: 4px; }"));
    Notice->hide();
    layout->addWidget(Notice);

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    layout->addWidget(splitter, 1);
    Tabs = new QTabWidget(splitter);
    Tabs->setObjectName(QStringLiteral("HelpTabs"));

    ContentsView = m_engine->contentWidget();
    ContentsView->setObjectName(QStringLiteral("HelpContents"));
    ContentsView->setHeaderHidden(true);
    Tabs->addTab(ContentsView, HelpText(l, "Inhalt", "Contents", "Sommaire"));

    auto *indexPage = new QWidget(Tabs);
    auto *indexLayout = new QVBoxLayout(indexPage);
    IndexFilter = new QLineEdit(indexPage);
    IndexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
    IndexFilter->setPlaceholderText(HelpText(l, "Stichwort", "Keyword", "Mot-clé"));
    IndexView = m_engine->indexWidget();
    IndexView->setObjectName(QStringLiteral("HelpIndex"));
    indexLayout->addWidget(IndexFilter);
    indexLayout->addWidget(IndexView, 1);
    Tabs->addTab(indexPage, HelpText(l, "Index", "Index", "Index"));

    auto *searchPage = new QWidget(Tabs);
    auto *searchLayout = new QVBoxLayout(searchPage);
    auto *searchRow = new QHBoxLayout;
    SearchEdit = new QLineEdit(searchPage);
    SearchEdit->setObjectName(QStringLiteral("HelpSearchEdit"));
    SearchButton = new QPushButton(HelpText(l, "Suchen", "Search", "Rechercher"), searchPage);
    SearchButton->setObjectName(QStringLiteral("HelpSearchButton"));
    searchRow->addWidget(SearchEdit, 1);
    searchRow->addWidget(SearchButton);
    SearchResults = new QListWidget(searchPage);
    SearchResults->setObjectName(QStringLiteral("HelpSearchResults"));
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(SearchResults, 1);
    Tabs->addTab(searchPage, HelpText(l, "Suche", "Search", "Recherche"));

    Browser = new THelpBrowser(*m_engine, splitter);
    splitter->addWidget(Tabs);
    splitter->addWidget(Browser);
    splitter->setStretchFactor(1, 1);
    // Made narrow (beside a wide dialog), the contents narrow along with the
    // page, so that the page keeps most of the width and stays readable.
    splitter->setStretchFactor(0, 1);
    // The starting split, 260 + 640, equals the 900 pixel width the constructor gives the window.
    splitter->setSizes({260, 640});
    // Yet never so far that the contents could not be read: their tabs
    // stay whole and their lines as wide as a short title, however small
    // the window is made or far the splitter is drawn; nor the page.
    const int character = fontMetrics().averageCharWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A topic two levels down loses little of its line to the indentation.
    ContentsView->setIndentation(2 * character);
    // Example: with an average character of 7 pixels, a 16 pixel scroll bar and a 1 pixel frame,
    // each list keeps at least 7 × 26 + 2 + 16 = 200 pixels.
    for (QAbstractScrollArea *list : std::initializer_list<QAbstractScrollArea *>{ContentsView, IndexView, SearchResults})
        list->setMinimumWidth(character * kContentsCharacters + 2 * list->frameWidth() + scrollBar);
    // Set after the lists' minimums, so that the tab widget's own minimum hint, one of the two
    // values ContentsMinimumWidth compares, can take them into account.
    Tabs->setMinimumWidth(ContentsMinimumWidth());
    // With the same 7, 1 and 16 pixels the page keeps at least 7 × 20 + 2 + 16 = 158 pixels.
    Browser->setMinimumWidth(character * kPageCharacters + 2 * Browser->frameWidth() + scrollBar);
    // Neither side can be dragged shut, which keeps the minimum widths in force.
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    setCentralWidget(central);

    // Disabled until the browser reports history in that direction through the connections below.
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);
    connect(BackAction, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(ForwardAction, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(HomeAction, &QAction::triggered, this, [this] { ShowContents(); });
    // On every page change, from any tab, the toolbar or a link, the window is titled with the
    // help caption, " - " and the page title, and the page is selected in the contents when it is
    // one of their entries.
    connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        setWindowTitle(HelpText(m_language, "Hilfe", "Help", "Aide") + QStringLiteral(" - ") + PageTitle());
        const QModelIndex at = ContentsView->indexOf(url);
        if (at.isValid())
            ContentsView->setCurrentIndex(at);
    });
    // The contents open with their sections in view.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        ContentsView->expandToDepth(0);
        // The page may have been shown before the contents were built, so it is selected here as
        // well as on sourceChanged.
        const QModelIndex at = ContentsView->indexOf(Browser->source());
        if (at.isValid())
            ContentsView->setCurrentIndex(at);
    });
    connect(ContentsView, &QHelpContentWidget::linkActivated, this, [this](const QUrl &url) { Show(url); });
    // A click on an entry opens it, as in the index and the search results.
    connect(ContentsView, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        // A click on the entry already shown does not set the same source again.
        if (QHelpContentItem *item = m_engine->contentModel()->contentItemAt(index); item && item->url() != Browser->source())
            Show(item->url());
    });
    connect(IndexFilter, &QLineEdit::textChanged, this, &THelpWindow::FilterIndex);
    // Enter opens the entry that FilterIndex selected.
    connect(IndexFilter, &QLineEdit::returnPressed, IndexView, &QHelpIndexWidget::activateCurrentItem);
    connect(IndexView, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &document, const QString &) { Show(document.url); });
    // A keyword of several topics asks which one to show.
    connect(IndexView, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &documents, const QString &keyword) {
                // An invalid URL, when no topic is chosen, leaves the page as it is.
                if (const QUrl url = THelpTopicChooser::Choose(keyword, documents, m_language, this); url.isValid())
                    Show(url);
            });
    // Every index entry, kept before the index's filter narrows its list.
    connect(m_engine->indexModel(), &QHelpIndexModel::indexCreated, this,
            [this] { m_keywords = m_engine->indexModel()->stringList(); });
    connect(SearchButton, &QPushButton::clicked, this, [this] { Search(); });
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { Search(); });
    // These hits arrive after the index pass of Search; AddSearchResult drops URLs already listed,
    // so index entries keep their place first.
    connect(m_engine->searchEngine(), &QHelpSearchEngine::searchingFinished, this, [this](int hits) {
        for (const QHelpSearchResult &result : m_engine->searchEngine()->searchResults(0, hits))
            AddSearchResult(result.title(), result.url());
        // The placeholder carries no URL, so activating or clicking it opens nothing.
        if (SearchResults->count() == 0)
            new QListWidgetItem(HelpText(m_language, "Nichts gefunden.", "Nothing found.", "Aucun résultat."),
                                SearchResults);
    });
    connect(SearchResults, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const QUrl url = item->data(Qt::UserRole).toUrl();
        if (url.isValid())
            Show(url);
    });
    // A single click opens a result too, not only activating it.
    connect(SearchResults, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QUrl url = item->data(Qt::UserRole).toUrl();
        if (url.isValid())
            Show(url);
    });
}

// The wider of the tab bar's preferred width plus the frame on both sides and the tab widget's own
// minimum hint, so the tab titles stay whole side by side.
int THelpWindow::ContentsMinimumWidth() const
{
    const int tabs = Tabs->tabBar()->sizeHint().width() + 2 * Tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return std::max(tabs, Tabs->minimumSizeHint().width());
}

bool THelpWindow::Open()
{
    // A missing file is reported by its path before the engine is asked to set anything up.
    if (!QFileInfo(m_collection).isFile()) {
        m_error = m_collection;
        return false;
    }
    // A collection that sets up but has no documentation or no start page counts as unreadable
    // too; m_error then takes the engine's message, or the path when the engine gives none.
    if (!m_engine->setupData() || m_engine->registeredDocumentations().isEmpty() || StartUrl().isEmpty()) {
        m_error = m_engine->error().isEmpty() ? m_collection : m_engine->error();
        return false;
    }
    return true;
}

QUrl THelpWindow::StartUrl() const
{
    // The start page is the topic registered under help number 0; where several links match, the
    // first is taken.
    const QList<QHelpLink> start = m_engine->documentsForIdentifier(HelpFiles::Identifier(0));
    return start.isEmpty() ? QUrl() : start.first().url;
}

void THelpWindow::Show(const QUrl &url)
{
    // Hidden before loading, so that a notice about an earlier request does not stay over a page
    // reached another way.
    Notice->hide();
    Browser->setSource(url);
}

bool THelpWindow::ShowTopic(int helpNumber, const QString &className)
{
    QList<QHelpLink> topics;
    // A class name is tried first; an empty one, or one without a topic, falls back to the help
    // number.
    if (!className.isEmpty())
        topics = m_engine->documentsForIdentifier(HelpFiles::ClassIdentifier(className));
    if (topics.isEmpty())
        topics = m_engine->documentsForIdentifier(HelpFiles::Identifier(helpNumber));
    if (!topics.isEmpty()) {
        Show(topics.first().url);
        return true;
    }
    // The notice is set and shown after ShowContents, because the Show inside it hides the notice.
    ShowContents();
    Notice->setText(HelpText(m_language, "Zur Hilfenummer %1 gibt es kein Thema; hier ist der Inhalt.",
                             "There is no topic for help number %1; here are the contents.",
                             "Il n'y a pas de sujet pour le numéro d'aide %1 ; voici le sommaire.")
                        .arg(helpNumber));
    Notice->show();
    return false;
}

void THelpWindow::ShowContents()
{
    Tabs->setCurrentWidget(ContentsView);
    Show(StartUrl());
}

QString THelpWindow::PageTitle() const
{
    return Browser->documentTitle();
}

void THelpWindow::Search()
{
    const QString text = SearchEdit->text().trimmed();
    // Blank input leaves the earlier results in place.
    if (text.isEmpty())
        return;
    // Cleared only now; the full-text hits come later through searchingFinished and are added
    // after the index hits below.
    SearchResults->clear();
    // The index entries holding the text come first: a library caption
    // ("RS-FlipFlop", "Taktgenerator0,1s...1000s") is found as it is written,
    // also where the index shows the word in another of its spellings
    // ("Taktgenerator 0,1s...1000s", "Anschluß" for "Anschluss", "clock"
    // for "clocks").
    for (const QString &keyword : m_keywords)
        if (keyword.contains(text, Qt::CaseInsensitive) ||
            HelpIndex::SameWord(keyword, text, m_language, HelpIndex::Given::AsTyped))
            for (const QHelpLink &link : m_engine->documentsForKeyword(keyword))
                AddSearchResult(link.title, link.url);
    // A word joined by signs ("RS-FF", "0,1s") is searched as one phrase.
    QStringList words;
    // Example: the text RS-FF 0,1s takt* becomes "RS-FF" "0,1s" takt*: the first two words hold
    // signs and are quoted, the third is only letters and the wildcard and stays bare; a word
    // already starting with a quote is passed on unchanged.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool plain = std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetterOrNumber() || c == u'*'; });
        words << (plain || word.startsWith(QLatin1Char('"')) ? word : QLatin1Char('"') + word + QLatin1Char('"'));
    }
    const QString query = words.join(QLatin1Char(' '));
    m_engine->searchEngine()->search(query);
}

void THelpWindow::FilterIndex(const QString &text)
{
    if (m_keywords.isEmpty()) { // the index is still being read
        IndexView->filterIndices(text);
        return;
    }
    // HelpIndex::Filter gives the matching entries and the row to select; they replace the model's
    // list, which is why the full list is kept in m_keywords. With no match the list is empty and
    // nothing is selected.
    const HelpIndex::Found found = HelpIndex::Filter(m_keywords, text, m_language);
    m_engine->indexModel()->setStringList(found.entries);
    if (!found.entries.isEmpty())
        IndexView->setCurrentIndex(m_engine->indexModel()->index(found.current, 0));
}

void THelpWindow::AddSearchResult(const QString &title, const QUrl &url)
{
    // A URL already listed is skipped and keeps its first title; the check walks the whole list on
    // each call.
    for (int i = 0; i < SearchResults->count(); ++i)
        if (SearchResults->item(i)->data(Qt::UserRole).toUrl() == url)
            return;
    auto *item = new QListWidgetItem(title, SearchResults);
    item->setData(Qt::UserRole, url);
}
