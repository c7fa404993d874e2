// The help window over a help made from a small set of topics, driven as
// a user does: a help number opens its topic, back and forward, the
// contents, the index and the full-text search; a number without a topic;
// links; and the viewer: a missing or damaged help file told once, no help
// in stand-alone mode, the program's language.
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "help/HelpFiles.h"
#include "help/widgets/HelpBrowser.h"
#include "help/widgets/HelpViewer.h"
#include "help/widgets/HelpWindow.h"
#include "help/widgets/HelpWindowSize.h"
#include "support/MakeHelp.h"
#include "help/widgets/TypedKeys.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QHelpSearchEngine>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kWait = 30000; // a bound for what runs in Qt's help threads, never a pause

// The fixture's help, made once per test program by the build's own tool.
const QString &FixtureProgramFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        const testsupport::MadeHelp help =
            testsupport::MakeHelp(QStringLiteral(ZEN_HELP_FIXTURE_DIR), folder.path(), 40);
        EXPECT_EQ(help.exitCode, 0) << help.output.toStdString();
        return help.exitCode == 0;
    }();
    EXPECT_TRUE(made);
    static const QString path = folder.path() + QLatin1Char('/');
    return path;
}

QString HelpBase() { return FixtureProgramFolder() + QStringLiteral("Help/Zentrova40"); }

// Types `text` into the index's filter, as a user does, and expects the
// index to list `entries`.
void IndexFilterShows(THelpWindow &w, const QString &text, const QStringList &entries)
{
    w.IndexFilter->clear();
    helptest::TypeKeys(*w.IndexFilter, text);
    EXPECT_EQ(w.Engine().indexModel()->stringList(), entries);
}

std::unique_ptr<THelpWindow> OpenWindow(int language)
{
    auto w = std::make_unique<THelpWindow>(HelpFiles::Collection(HelpBase(), language), language);
    EXPECT_TRUE(w->Open()) << w->Error().toStdString();
    w->show();
    return w;
}

class HelpWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        HelpViewer::Close();
        HelpViewer::SetSettingsFile({});
        Publics::SetHelpViewer({});
        Sprachen::SetLanguageIndex(0);
        MainState::StandAloneMode = false;
    }
};

} // namespace

namespace {

// A help of its own for the index filter: words that stand inside other
// entries and words in several spellings, in each language.
const QString &SpellingsProgramFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        const QString topics = folder.path() + QStringLiteral("/topics");
        const auto write = [&topics](const char *path, const char *title, const char *help, const char *keywords) {
            const QString full = topics + QLatin1Char('/') + QLatin1String(path);
            QDir().mkpath(QFileInfo(full).absolutePath());
            QFile file(full);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(QByteArray("---\ntitle: ") + title + "\nhelp: " + help + "\nsection: components/logic\nkeywords: " +
                       keywords + "\n---\nText.\n");
            return true;
        };
        bool written = true;
        for (const char *language : {"de", "en", "fr"})
            written = written && write(QByteArray(language).append("/contents.md").constData(), "Start", "0", "Start");
        written = written && write("en/relay.md", "Relay", "100", "change-over switch; switch; clock") &&
                  write("en/analogue.md", "Analogue switch", "200", "switches; data recorder") &&
                  write("en/recorder.md", "Recorder", "300", "recorder; clocks; control line") &&
                  write("en/serial.md", "Serial port", "400", "control lines; Switchboard") &&
                  write("en/meter.md", "Meter", "500", "scale") && write("en/balance.md", "Balance", "600", "scales") &&
                  write("de/a.md", "Relais", "100", "Anschluß; Karten") &&
                  write("de/b.md", "Rekorder", "200", "Anschluß; Karte") &&
                  write("de/c.md", "Seriell", "300", "Anschluss; Steuerleitungen; Karten") &&
                  write("de/d.md", "Masse", "400", "Speicher; Frequenzzähler; Kanal") &&
                  write("de/e.md", "Zähler", "500", "Maß; speichern; Kanäle") &&
                  write("de/f.md", "Drucken", "600", "Zahlen; Fuß; Bus") &&
                  write("de/g.md", "Drücken", "700", "Zählen; Füße; Busse") &&
                  write("fr/d.md", "Canal", "400", "signal; entrée") &&
                  write("fr/e.md", "Multiplexeur", "500", "canaux; signaux") &&
                  write("fr/a.md", "Afficheur", "100", "afficheur de chiffre(s)") &&
                  write("fr/b.md", "Compteur", "200", "afficheur de chiffres; chiffres romains") &&
                  write("fr/c.md", "Horloge", "300", "afficheur de chiffres");
        EXPECT_TRUE(written);
        const testsupport::MadeHelp help = testsupport::MakeHelp(topics, folder.path(), 40);
        EXPECT_EQ(help.exitCode, 0) << help.output.toStdString();
        return written && help.exitCode == 0;
    }();
    EXPECT_TRUE(made);
    static const QString path = folder.path() + QStringLiteral("/Help/Zentrova40");
    return path;
}

} // namespace

// Typed into the index filter as a user types: the entries it lists (those
// beginning with the word first) and the one it selects.
TEST_F(HelpWindowTest, TheIndexFilterFindsATypedWordInAnyWordOfAnEntryInAnyOfItsSpellings)
{
    const struct {
        int language;
        const char *typed;
        std::vector<const char *> listed;
        const char *selected;
    } cases[] = {
        {1, "switch", {"switch", "Switchboard", "Analogue switch", "change-over switch"}, "switch"},
        {1, "Switches", {"switch", "Analogue switch", "change-over switch"}, "switch"},
        {1, "recorder", {"Recorder", "data recorder"}, "Recorder"},
        {1, "over", {"change-over switch"}, "change-over switch"},
        {1, "changeover", {"change-over switch"}, "change-over switch"},
        {1, "clocks", {"clock"}, "clock"},
        {1, "control lines", {"control line"}, "control line"},
        {1, "witch", {"Analogue switch", "change-over switch", "switch", "Switchboard"}, "Analogue switch"},
        {1, "scales", {"scales"}, "scales"}, // the balances, not a meter's scale
        {1, "scale", {"scale", "scales"}, "scale"},
        {0, "speichern", {"Speicher", "speichern"}, "speichern"}, // as typed before a spelling
        {0, "Speichern", {"Speicher", "speichern"}, "speichern"}, // then but for case
        {0, "Maß", {"Masse", "Maß"}, "Maß"}, // the index sorts "Masse" first
        {0, "Zähler", {"Zähler", "Frequenzzähler"}, "Zähler"},      // within a word, after those beginning with it
        {0, "Kanäle", {"Kanal"}, "Kanal"},
        {0, "anschluss", {"Anschluß"}, "Anschluß"},
        {0, "Karten", {"Karten"}, "Karten"},
        {0, "steuerleitung", {"Steuerleitungen"}, "Steuerleitungen"},
        {2, "chiffres", {"chiffres romains", "afficheur de chiffres"}, "chiffres romains"},
        // Plurals that change more than their ending are one entry.
        {2, "canaux", {"Canal"}, "Canal"},
        {2, "signaux", {"signal"}, "signal"},
        {0, "Füße", {"Fuß"}, "Fuß"},
        {0, "Busse", {"Bus"}, "Bus"},
        // Typed without its marks as with them.
        {0, "Zaehler", {"Zähler", "Frequenzzähler"}, "Zähler"},
        {0, "Fuesse", {"Fuß"}, "Fuß"},
        {2, "entree", {"entrée"}, "entrée"},
        // Words that differ by an umlaut stay apart: the umlaut typed finds
        // the word with it alone.
        {0, "Drücken", {"Drücken"}, "Drücken"},
        {0, "Zählen", {"Zählen"}, "Zählen"},
        {0, "Drucken", {"Drucken", "Drücken"}, "Drucken"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        THelpWindow w(HelpFiles::Collection(SpellingsProgramFolder(), c.language), c.language);
        ASSERT_TRUE(w.Open()) << w.Error().toStdString();
        w.show();
        QHelpIndexModel *index = w.Engine().indexModel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !index->isCreatingIndex() && index->rowCount() > 0; }, kWait));
        w.Tabs->setCurrentIndex(1);
        QStringList listed;
        for (const char *entry : c.listed)
            listed << QString::fromUtf8(entry);
        IndexFilterShows(w, QString::fromUtf8(c.typed), listed);
        EXPECT_EQ(w.IndexView->currentIndex().data().toString(), QString::fromUtf8(c.selected));
        // The whole index again once the filter is emptied; every spelling
        // of a word is one entry leading to the topics of all of them.
        w.IndexFilter->clear();
        EXPECT_EQ(index->stringList().size(), w.Engine().indexModel()->rowCount());
        if (c.language == 1 && QLatin1String(c.typed) == QLatin1String("switch")) {
            EXPECT_FALSE(index->stringList().contains(QStringLiteral("switches")));
            EXPECT_EQ(w.Engine().documentsForKeyword(QStringLiteral("switch")).size(), 2);
            EXPECT_EQ(w.Engine().documentsForKeyword(QStringLiteral("control line")).size(), 2);
            EXPECT_EQ(w.Engine().documentsForKeyword(QStringLiteral("clock")).size(), 2);
        }
        if (c.language == 0) {
            EXPECT_EQ(w.Engine().documentsForKeyword(QStringLiteral("Anschluß")).size(), 3);
        }
        if (c.language == 2) {
            EXPECT_EQ(w.Engine().documentsForKeyword(QStringLiteral("afficheur de chiffres")).size(), 3);
        }
    }
}

TEST_F(HelpWindowTest, AHelpNumberOpensItsTopicAndBackAndForwardRetraceTheWay)
{
    auto w = OpenWindow(0);
    EXPECT_TRUE(w->ShowTopic(18300));
    EXPECT_EQ(w->PageTitle(), QStringLiteral("RS-FlipFlop"));
    EXPECT_TRUE(w->Browser->toPlainText().contains(QStringLiteral("Rücksetzen")));
    EXPECT_FALSE(w->Notice->isVisible());
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("RS-FlipFlop")));
    EXPECT_TRUE(w->ShowTopic(18235));
    EXPECT_EQ(w->PageTitle(), QStringLiteral("AND"));
    ASSERT_TRUE(w->BackAction->isEnabled());
    w->BackAction->trigger();
    EXPECT_EQ(w->PageTitle(), QStringLiteral("RS-FlipFlop"));
    ASSERT_TRUE(w->ForwardAction->isEnabled());
    w->ForwardAction->trigger();
    EXPECT_EQ(w->PageTitle(), QStringLiteral("AND"));
    w->HomeAction->trigger();
    EXPECT_EQ(w->PageTitle(), QStringLiteral("Inhalt"));
}

TEST_F(HelpWindowTest, TheTopicNamingAClassComesBeforeTheTopicOfItsNumber)
{
    auto w = OpenWindow(2);
    // A device shares the hardware component's number; its topic names it.
    EXPECT_TRUE(w->ShowTopic(35500, QStringLiteral("TrPort")));
    EXPECT_EQ(w->PageTitle(), QStringLiteral("Port-Lecture"));
    EXPECT_TRUE(w->ShowTopic(18300, QStringLiteral("TBTRSFF")));
    EXPECT_EQ(w->PageTitle(), QStringLiteral("RS-FF"));
    // A class no topic names: the topic of the number, else the contents.
    EXPECT_TRUE(w->ShowTopic(18270, QStringLiteral("TBTUnknown")));
    EXPECT_EQ(w->PageTitle(), QStringLiteral("Impulsion 0,1s...1000s"));
    EXPECT_FALSE(w->ShowTopic(35500, QStringLiteral("TwPort")));
    EXPECT_EQ(w->PageTitle(), QStringLiteral("Sommaire"));
    EXPECT_TRUE(w->Notice->text().contains(QStringLiteral("35500")));
}

TEST_F(HelpWindowTest, ANumberWithoutATopicOpensTheContentsAndNamesTheNumber)
{
    const struct {
        int language;
        const char *contents;
        const char *notice;
    } cases[] = {
        {0, "Inhalt", "Zur Hilfenummer 47110 gibt es kein Thema"},
        {1, "Contents", "There is no topic for help number 47110"},
        {2, "Sommaire", "Il n'y a pas de sujet pour le numéro d'aide 47110"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        auto w = OpenWindow(c.language);
        EXPECT_FALSE(w->ShowTopic(47110));
        EXPECT_EQ(w->PageTitle(), QString::fromUtf8(c.contents));
        EXPECT_TRUE(w->Notice->isVisible());
        EXPECT_TRUE(w->Notice->text().startsWith(QString::fromUtf8(c.notice))) << w->Notice->text().toStdString();
        // The next topic shown takes the line away.
        w->ShowTopic(18300);
        EXPECT_FALSE(w->Notice->isVisible());
    }
}

TEST_F(HelpWindowTest, TheContentsTheIndexAndTheSearchLeadToTopics)
{
    auto w = OpenWindow(1);
    // The contents: the start page with its sections; a click opens a topic.
    QHelpContentModel *contents = w->Engine().contentModel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !contents->isCreatingContents() && contents->rowCount() == 1; }, kWait));
    const QModelIndex root = contents->index(0, 0);
    EXPECT_EQ(contents->data(root, Qt::DisplayRole).toString(), QStringLiteral("Contents"));
    EXPECT_TRUE(w->ContentsView->isExpanded(root)); // the sections in view
    QStringList sections;
    for (int i = 0; i < contents->rowCount(root); ++i)
        sections << contents->data(contents->index(i, 0, root), Qt::DisplayRole).toString();
    EXPECT_EQ(sections, (QStringList{QStringLiteral("Components"), QStringLiteral("Hardware"), QStringLiteral("Dialogs")}));
    const QModelIndex logic = contents->index(0, 0, contents->index(0, 0, root));
    const QModelIndex flipFlop = contents->index(1, 0, logic);
    EXPECT_EQ(contents->data(flipFlop, Qt::DisplayRole).toString(), QStringLiteral("RS-FF"));
    w->ContentsView->expandAll();
    const QModelIndex shown = w->ContentsView->model()->index(flipFlop.row(), 0, flipFlop.parent());
    QTest::mouseClick(w->ContentsView->viewport(), Qt::LeftButton, {}, w->ContentsView->visualRect(shown).center());
    EXPECT_EQ(w->PageTitle(), QStringLiteral("RS-FF"));

    // The index: typed into the filter, Enter opens the entry.
    QHelpIndexModel *index = w->Engine().indexModel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !index->isCreatingIndex() && index->rowCount() > 0; }, kWait));
    w->Tabs->setCurrentIndex(1);
    w->HomeAction->trigger();
    QTest::keyClicks(w->IndexFilter, QStringLiteral("memo"));
    QTest::keyClick(w->IndexFilter, Qt::Key_Return);
    EXPECT_EQ(w->PageTitle(), QStringLiteral("RS-FF"));
    // A word the index shows in another spelling ("Pulse generator
    // 0,1s...1000s" for the keyword "Pulse generator0,1s...1000s") is found
    // as the user types it.
    for (const char *typed : {"pulse generator0", "Pulse-generator 0,1s"}) {
        SCOPED_TRACE(typed);
        w->HomeAction->trigger();
        IndexFilterShows(*w, QString::fromLatin1(typed), QStringList{QStringLiteral("Pulse generator 0,1s...1000s")});
        QTest::keyClick(w->IndexFilter, Qt::Key_Return);
        EXPECT_EQ(w->PageTitle(), QStringLiteral("Pulse generator 0,1s...1000s"));
    }

    // The search: a word of a page's text, a library caption, words joined
    // by signs; each found as its topic, which a click opens.
    w->Tabs->setCurrentIndex(2);
    QSignalSpy searched(w->Engine().searchEngine(), &QHelpSearchEngine::searchingFinished);
    for (const char *words : {"reset", "RS-FF", "Pulse generator0,1s...1000s", "flip-flop bit", "bit kept"}) {
        SCOPED_TRACE(words);
        w->HomeAction->trigger();
        searched.clear();
        w->SearchEdit->setText(QString::fromLatin1(words));
        QTest::mouseClick(w->SearchButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return searched.count() > 0; }, kWait));
        QStringList found;
        for (int i = 0; i < w->SearchResults->count(); ++i)
            found << w->SearchResults->item(i)->text();
        const QString wanted = QString::fromLatin1(words).startsWith(QLatin1String("Pulse"))
                                   ? QStringLiteral("Pulse generator 0,1s...1000s")
                                   : QStringLiteral("RS-FF");
        const int at = int(found.indexOf(wanted));
        ASSERT_GE(at, 0) << found.join(QLatin1Char('|')).toStdString();
        QTest::mouseClick(w->SearchResults->viewport(), Qt::LeftButton, {},
                          w->SearchResults->visualItemRect(w->SearchResults->item(at)).center());
        EXPECT_EQ(w->PageTitle(), wanted);
    }
    // Nothing found says so.
    searched.clear();
    w->SearchEdit->setText(QStringLiteral("xylophone"));
    QTest::keyClick(w->SearchEdit, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searched.count() > 0; }, kWait));
    ASSERT_EQ(w->SearchResults->count(), 1);
    EXPECT_EQ(w->SearchResults->item(0)->text(), QStringLiteral("Nothing found."));
}

TEST_F(HelpWindowTest, ALinkToATopicOpensItAndALinkToTheWebGoesToTheBrowser)
{
    auto w = OpenWindow(0);
    QList<QUrl> toBrowser;
    w->Browser->SetExternalOpener([&](const QUrl &url) { toBrowser << url; });
    w->ShowContents();
    emit w->Browser->anchorClicked(QUrl(QStringLiteral("tbtrsff.html")));
    EXPECT_EQ(w->PageTitle(), QStringLiteral("RS-FlipFlop"));
    const QUrl page = w->Browser->source();
    emit w->Browser->anchorClicked(QUrl(QStringLiteral("https://example.org/zentrova")));
    emit w->Browser->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(toBrowser, QList<QUrl>{QUrl(QStringLiteral("https://example.org/zentrova"))});
    EXPECT_EQ(w->Browser->source(), page);
    // Nothing but the help's pages is loaded into the view.
    EXPECT_FALSE(w->Browser->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());
}

TEST_F(HelpWindowTest, TheViewerOpensOneWindowInTheProgramsLanguage)
{
    HelpViewer::Install([](const QString &, const QString &text) { FAIL() << text.toStdString(); });
    Publics::SetProgramFolder(FixtureProgramFolder());
    const QString helpBase = FixtureProgramFolder() + QStringLiteral("Help/Zentrova40");
    HelpViewer::Show(helpBase, 18300);
    THelpWindow *first = HelpViewer::Window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->PageTitle(), QStringLiteral("RS-FlipFlop"));
    HelpViewer::Show(helpBase, 0);
    EXPECT_EQ(HelpViewer::Window(), first);
    EXPECT_EQ(first->PageTitle(), QStringLiteral("Inhalt"));
    // The program's language changed: the help follows.
    Sprachen::SetLanguageIndex(2);
    HelpViewer::Show(helpBase, 18300);
    ASSERT_TRUE(HelpViewer::Window());
    EXPECT_EQ(HelpViewer::Window()->Tabs->tabText(2), QStringLiteral("Recherche"));
    EXPECT_EQ(HelpViewer::Window()->PageTitle(), QStringLiteral("RS-FF"));
    Publics::SetProgramFolder(QString());
}

TEST_F(HelpWindowTest, AMissingOrDamagedHelpIsToldOnceWithWhereItWasLookedFor)
{
    QTemporaryDir folder;
    const QString helpBase = folder.path() + QStringLiteral("/Help/Zentrova30");
    for (const int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        Sprachen::SetLanguageIndex(uint8_t(language));
        QStringList told;
        HelpViewer::Install([&told](const QString &, const QString &text) { told << text; });
        HelpViewer::Show(helpBase, 18300);
        HelpViewer::Show(helpBase, 0);
        ASSERT_EQ(told.size(), 1);
        const QString collection = HelpFiles::Collection(helpBase, language);
        EXPECT_EQ(told[0], HelpViewer::MissingText(collection));
        EXPECT_TRUE(told[0].contains(collection));
        EXPECT_FALSE(HelpViewer::Window());
    }
    EXPECT_EQ(HelpViewer::MissingText(QStringLiteral("/x")), QStringLiteral("L'aide est introuvable. Elle a été cherchée ici : /x"));

    // A file that is no help at all.
    Sprachen::SetLanguageIndex(0);
    QDir(folder.path()).mkpath(QStringLiteral("Help"));
    QFile damaged(HelpFiles::Collection(helpBase, 0));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("SQLite format 3\0 and then nothing that makes sense", 48);
    damaged.close();
    QStringList told;
    HelpViewer::Install([&told](const QString &, const QString &text) { told << text; });
    HelpViewer::Show(helpBase, 18300);
    HelpViewer::Show(helpBase, 18300);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], HelpViewer::DamagedText(HelpFiles::Collection(helpBase, 0)));
    EXPECT_FALSE(HelpViewer::Window());
}

TEST_F(HelpWindowTest, InStandAloneModeThereIsNoHelp)
{
    QStringList told;
    HelpViewer::Install([&told](const QString &, const QString &text) { told << text; });
    MainState::StandAloneMode = true;
    HelpViewer::Show(FixtureProgramFolder() + QStringLiteral("Help/Zentrova40"), 18300);
    HelpViewer::Show(QStringLiteral("/nowhere/Help/Zentrova40"), 18300);
    EXPECT_FALSE(HelpViewer::Window());
    EXPECT_TRUE(told.isEmpty());
}

// The help asked from a dialog that leaves little room beside it is made
// smaller into that room; asked from the next dialog, which leaves room
// for its own size, it takes that size again beside it, also where it
// stayed open in between, clear of the new dialog. Where it lies at its
// own size clear of a dialog, it stays where it is.
TEST_F(HelpWindowTest, AHelpMadeSmallerBesideOneDialogTakesItsOwnSizeAgainBesideTheNext)
{
    HelpViewer::Install([](const QString &, const QString &text) { FAIL() << text.toStdString(); });
    const QString helpBase = HelpBase();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(screen.width(), 800);
    ASSERT_GE(screen.height(), 600);
    // The help at a size of the user's: narrower than the room beside the
    // narrow dialog, wider than the room beside the wide one.
    HelpViewer::Show(helpBase, 0);
    THelpWindow *help = HelpViewer::Window();
    ASSERT_TRUE(help);
    const QSize own(500, screen.height() - 120);
    help->setGeometry(QRect(screen.topLeft() + QPoint(280, 40), own));
    QCoreApplication::processEvents();
    ASSERT_EQ(help->size(), own);
    // A modal dialog at the screen's left edge, of the width given, as
    // high as the screen allows (no room above or below it).
    const auto dialogOf = [&screen](int width) {
        auto d = std::make_unique<QDialog>();
        d->setModal(true);
        d->setGeometry(screen.left() + 10, screen.top() + 10, width, screen.height() - 20);
        d->show();
        QCoreApplication::processEvents();
        return d;
    };
    const auto clearOf = [](const QWidget &a, const QWidget &b) { return !a.frameGeometry().intersects(b.frameGeometry()); };
    // The wide dialog leaves the help room for its readable size only.
    const int wide = screen.width() - 10 - HelpViewer::kReadableSize.width() - 40;
    {
        const std::unique_ptr<QDialog> d = dialogOf(wide);
        ASSERT_EQ(QApplication::activeModalWidget(), d.get());
        HelpViewer::Show(helpBase, 18300);
        ASSERT_EQ(HelpViewer::Window(), help);
        EXPECT_LT(help->width(), own.width());
        EXPECT_GE(help->width(), HelpViewer::kReadableSize.width());
        EXPECT_TRUE(clearOf(*help, *d));
        d->close();
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(help->isVisible()); // it stays open
    const QRect small = help->geometry();
    // The narrow dialog: the help lies clear of it, at the size it was
    // made smaller to; asked from it, it takes its own size beside it.
    {
        const std::unique_ptr<QDialog> d = dialogOf(200);
        ASSERT_TRUE(clearOf(*help, *d)) << "the help lies over the narrow dialog already";
        HelpViewer::Show(helpBase, 18300);
        EXPECT_EQ(help->size(), own);
        EXPECT_TRUE(clearOf(*help, *d));
        EXPECT_TRUE(screen.contains(help->frameGeometry()));
        d->close();
    }
    EXPECT_NE(help->geometry(), small);
    // At its own size and clear of the next dialog, it stays where it is.
    const QRect placed = help->geometry();
    {
        const std::unique_ptr<QDialog> d = dialogOf(200);
        HelpViewer::Show(helpBase, 18235);
        EXPECT_EQ(help->geometry(), placed);
        d->close();
    }
    // The same with the help open before the dialog comes up: made
    // smaller beside the wide dialog, it grows again beside the narrow one
    // as soon as that one waits for the user.
    {
        const std::unique_ptr<QDialog> d = dialogOf(wide);
        HelpViewer::Show(helpBase, 18300);
        EXPECT_LT(help->width(), own.width());
        d->close();
    }
    {
        const std::unique_ptr<QDialog> d = dialogOf(200);
        EXPECT_TRUE(QTest::qWaitFor([&] { return help->size() == own; }, kWait));
        EXPECT_TRUE(clearOf(*help, *d));
        d->close();
    }
}

// The size the user gives the help lasts: closed by the user or with the
// program and opened again, in this run or the next (the settings file),
// it takes that size; not one it was made smaller to beside a dialog, and
// never more than the screen.
TEST_F(HelpWindowTest, TheSizeTheUserGivesTheHelpIsKeptWhenItIsClosed)
{
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("Settings/Help.ini"));
    HelpViewer::SetSettingsFile(settings);
    HelpViewer::Install([](const QString &, const QString &text) { FAIL() << text.toStdString(); });
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QSize own(600, 420);
    HelpViewer::Show(HelpBase(), 0);
    THelpWindow *help = HelpViewer::Window();
    ASSERT_TRUE(help);
    EXPECT_NE(help->size(), own);
    help->resize(own); // as the user draws its edge
    QCoreApplication::processEvents();
    // Closed by the user (its close box).
    help->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return !HelpViewer::Window(); }, kWait));
    EXPECT_EQ(HelpWindowSize::Read(settings), own);
    HelpViewer::Show(HelpBase(), 0);
    help = HelpViewer::Window();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->size(), own);
    // Made smaller beside a wide modal dialog, then closed with the
    // program: its own size is kept, not the smaller one.
    {
        QDialog d;
        d.setModal(true);
        d.setGeometry(screen.left() + 10, screen.top() + 10, screen.width() - HelpViewer::kReadableSize.width() - 50,
                      screen.height() - 20);
        d.show();
        QCoreApplication::processEvents();
        HelpViewer::Show(HelpBase(), 18300);
        ASSERT_EQ(HelpViewer::Window(), help);
        EXPECT_LT(help->width(), own.width());
        d.close();
    }
    HelpViewer::Close();
    EXPECT_EQ(HelpWindowSize::Read(settings), own);
    // The next run reads it from the settings file.
    HelpViewer::SetSettingsFile(settings);
    HelpViewer::Show(HelpBase(), 0);
    ASSERT_TRUE(HelpViewer::Window());
    EXPECT_EQ(HelpViewer::Window()->size(), own);
    HelpViewer::Close();
    // A size larger than the screen opens within it.
    HelpWindowSize::Write(settings, QSize(screen.width() + 500, screen.height() + 400));
    HelpViewer::SetSettingsFile(settings);
    HelpViewer::Show(HelpBase(), 0);
    ASSERT_TRUE(HelpViewer::Window());
    EXPECT_LE(HelpViewer::Window()->width(), QApplication::primaryScreen()->availableSize().width());
    EXPECT_LE(HelpViewer::Window()->height(), QApplication::primaryScreen()->availableSize().height());
    HelpViewer::Close();
    // Without a settings file it opens at its own size, and writes nothing.
    QFile::remove(settings);
    HelpViewer::SetSettingsFile({});
    HelpViewer::Show(HelpBase(), 0);
    ASSERT_TRUE(HelpViewer::Window());
    EXPECT_EQ(HelpViewer::Window()->size(), THelpWindow(HelpFiles::Collection(HelpBase(), 0), 0).size());
    HelpViewer::Close();
    EXPECT_FALSE(QFileInfo::exists(settings));
}

// Made as small as the help is made beside a dialog, or smaller, and with
// the splitter drawn to either side, the contents list stays readable in
// each language: its tabs whole beside each other, its lines as wide as
// the window promises; and so does the page.
TEST_F(HelpWindowTest, MadeSmallTheHelpKeepsItsContentsReadable)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        const std::unique_ptr<THelpWindow> w = OpenWindow(language);
        QHelpContentModel *contents = w->Engine().contentModel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !contents->isCreatingContents() && contents->rowCount() > 0; }, kWait));
        const int character = w->fontMetrics().averageCharWidth();
        const int readable = character * THelpWindow::kContentsCharacters;
        // The smallest the placement beside a dialog makes it fits.
        EXPECT_LE(w->minimumSizeHint().width(), HelpViewer::kReadableSize.width());
        auto *splitter = w->findChild<QSplitter *>();
        ASSERT_TRUE(splitter);
        const auto readableNow = [&](const char *how) {
            SCOPED_TRACE(how);
            QCoreApplication::processEvents();
            const QTabBar *tabs = w->Tabs->tabBar();
            for (int i = 0; i < tabs->count(); ++i)
                EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << w->Tabs->tabText(i).toStdString();
            EXPECT_TRUE(w->Tabs->rect().contains(QRect(tabs->mapTo(w->Tabs, QPoint()), tabs->size())));
            EXPECT_GE(w->ContentsView->viewport()->width(), readable);
            EXPECT_GE(w->Browser->viewport()->width(), character * THelpWindow::kPageCharacters);
            EXPECT_GE(w->Tabs->width(), w->ContentsMinimumWidth());
            // A topic two levels down (the start page's sections' topics)
            // shows most of that width.
            w->ContentsView->expandToDepth(1);
            const QModelIndex section = w->ContentsView->model()->index(0, 0, w->ContentsView->model()->index(0, 0));
            const QModelIndex topic = w->ContentsView->model()->index(0, 0, section);
            ASSERT_TRUE(topic.isValid());
            EXPECT_GE(w->ContentsView->viewport()->width() - w->ContentsView->visualRect(topic).left(),
                      character * (THelpWindow::kContentsCharacters - 6));
        };
        w->resize(HelpViewer::kReadableSize);
        readableNow("at the readable size");
        EXPECT_EQ(w->width(), HelpViewer::kReadableSize.width());
        w->resize(120, 90);
        readableNow("made smaller still");
        w->resize(HelpViewer::kReadableSize);
        splitter->setSizes({0, 10000});
        readableNow("the splitter drawn to the left");
        splitter->setSizes({10000, 0});
        readableNow("the splitter drawn to the right");
    }
}
