// The index of the help zentrova40 ships. A keyword of several topics:
// Enter on it asks which topic to show; the topic chosen (by the button, a
// double-click or Enter) opens, Cancel keeps the page shown. A keyword of
// one topic opens it at once. The filter over the index, as a user types.
#include "help/HelpFiles.h"
#include "help/widgets/HelpBrowser.h"
#include "help/widgets/HelpTopicChooser.h"
#include "help/widgets/HelpWindow.h"
#include "help/widgets/TypedKeys.h"
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr int kIndexBound = 30000; // a bound for Qt's index thread, never a pause

#ifdef ZEN_PROGRAM_DIR_40
const char *const kShippedHelp40 = ZEN_PROGRAM_DIR_40 "/Help/Zentrova40";
#else
const char *const kShippedHelp40 = "";
#endif

// Answers the chooser the next Enter in the index shows: `answer` runs on
// it once; a chooser still open afterwards is cancelled. Counts the
// choosers met.
class ChooserAnswer {
public:
    explicit ChooserAnswer(std::function<void(THelpTopicChooser &)> answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *chooser = dynamic_cast<THelpTopicChooser *>(QApplication::activeModalWidget());
            if (!chooser || !chooser->isVisible())
                return;
            ++met;
            m_answer(*chooser);
            if (chooser->isVisible())
                chooser->reject();
        });
        m_poll.start(10);
    }
    int met = 0;

private:
    std::function<void(THelpTopicChooser &)> m_answer;
    QTimer m_poll;
};

QStringList ListedTopics(const THelpTopicChooser &chooser)
{
    QStringList listed;
    for (int i = 0; i < chooser.Topics->count(); ++i)
        listed << chooser.Topics->item(i)->text();
    return listed;
}

QListWidgetItem *ListedTopic(const THelpTopicChooser &chooser, const QString &title)
{
    const QList<QListWidgetItem *> found = chooser.Topics->findItems(title, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(HelpIndexChooser, AKeywordOfSeveralTopicsAsksWhichOneToShow)
{
    const QString collection = HelpFiles::Collection(QString::fromUtf8(kShippedHelp40), 0);
    if (!QFileInfo(collection).isFile())
        GTEST_SKIP() << "zentrova40's help was not built (" << collection.toStdString() << "): the index did not run";
    THelpWindow w(collection, 0);
    ASSERT_TRUE(w.Open()) << w.Error().toStdString();
    w.show();
    QHelpIndexModel *index = w.Engine().indexModel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !index->isCreatingIndex() && index->rowCount() > 0; }, kIndexBound));

    // The library caption of the converter names the cards' topics too.
    const QString keyword = QStringLiteral("A/D-Wandler");
    const QList<QHelpLink> converter = w.Engine().documentsForIdentifier(HelpFiles::ClassIdentifier(QStringLiteral("TBTADC")));
    ASSERT_EQ(converter.size(), 1);
    const QUrl converterPage = converter.first().url;
    const QString converterTitle = converter.first().title;
    QStringList titles;
    for (const QHelpLink &link : w.Engine().documentsForKeyword(keyword))
        if (!titles.contains(link.title))
            titles << link.title;
    ASSERT_GT(titles.size(), 2) << titles.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(titles.contains(converterTitle));
    titles.sort(Qt::CaseInsensitive);

    w.Tabs->setCurrentIndex(1);
    const struct {
        const char *way;
        std::function<void(THelpTopicChooser &, QListWidgetItem &)> choose;
        bool shows;
    } ways[] = {
        {"the button",
         [](THelpTopicChooser &c, QListWidgetItem &topic) {
             c.Topics->setCurrentItem(&topic);
             QTest::mouseClick(c.ShowButton, Qt::LeftButton);
         },
         true},
        {"a double-click",
         [](THelpTopicChooser &c, QListWidgetItem &topic) {
             const QPoint at = c.Topics->visualItemRect(&topic).center();
             QTest::mouseClick(c.Topics->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(c.Topics->viewport(), Qt::LeftButton, {}, at);
         },
         true},
        {"Enter",
         [](THelpTopicChooser &c, QListWidgetItem &topic) {
             c.Topics->setCurrentItem(&topic);
             QTest::keyClick(c.Topics, Qt::Key_Return);
         },
         true},
        {"Cancel",
         [](THelpTopicChooser &c, QListWidgetItem &topic) {
             c.Topics->setCurrentItem(&topic);
             QTest::mouseClick(c.CancelButton, Qt::LeftButton);
         },
         false},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        w.HomeAction->trigger();
        const QUrl before = w.Browser->source();
        const QString titleBefore = w.PageTitle();
        QStringList listed;
        QString caption;
        bool answered = false;
        ChooserAnswer answer([&](THelpTopicChooser &c) {
            listed = ListedTopics(c);
            caption = c.windowTitle();
            if (QListWidgetItem *topic = ListedTopic(c, converterTitle)) {
                way.choose(c, *topic);
                answered = !c.isVisible();
            }
        });
        w.IndexFilter->clear();
        QTest::keyClicks(w.IndexFilter, keyword);
        QTest::keyClick(w.IndexFilter, Qt::Key_Return);
        EXPECT_EQ(answer.met, 1);
        EXPECT_EQ(caption, QStringLiteral("Gefundene Themen"));
        EXPECT_EQ(listed, titles);
        EXPECT_TRUE(answered);
        EXPECT_EQ(w.Browser->source(), way.shows ? converterPage : before);
        EXPECT_EQ(w.PageTitle(), way.shows ? converterTitle : titleBefore);
    }

    // A keyword of one topic opens it at once.
    ASSERT_EQ(w.Engine().documentsForKeyword(QStringLiteral("Analog-Digital-Wandler")).size(), 1);
    w.HomeAction->trigger();
    ChooserAnswer none([](THelpTopicChooser &) {});
    w.IndexFilter->clear();
    QTest::keyClicks(w.IndexFilter, QStringLiteral("Analog-Digital-Wandler"));
    QTest::keyClick(w.IndexFilter, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(none.met, 0);
    EXPECT_EQ(w.Browser->source(), converterPage);
}

TEST(HelpIndexChooser, TheChooserSpeaksTheHelpsLanguage)
{
    const QList<QHelpLink> topics = {
        {QUrl(QStringLiteral("qthelp://zentrova/doc/b.html")), QStringLiteral("Beta")},
        {QUrl(QStringLiteral("qthelp://zentrova/doc/a.html")), QStringLiteral("Alpha")},
        {QUrl(QStringLiteral("qthelp://zentrova/doc/b.html")), QStringLiteral("Beta")},
    };
    const struct {
        int language;
        const char *caption;
        const char *show;
        const char *cancel;
    } cases[] = {
        {0, "Gefundene Themen", "&Anzeigen", "Abbrechen"},
        {1, "Topics Found", "&Show", "Cancel"},
        {2, "Rubriques trouvées", "&Afficher", "Annuler"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        THelpTopicChooser chooser(QStringLiteral("Wort"), topics, c.language);
        EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(chooser.ShowButton->text(), QString::fromUtf8(c.show));
        EXPECT_EQ(chooser.CancelButton->text(), QString::fromUtf8(c.cancel));
        EXPECT_TRUE(chooser.Prompt->text().contains(QStringLiteral("Wort")));
        // Each page once, by title; the first chosen until the user moves.
        EXPECT_EQ(ListedTopics(chooser), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        EXPECT_EQ(chooser.Chosen(), QUrl(QStringLiteral("qthelp://zentrova/doc/a.html")));
    }
    // The same page under a keyword twice is one topic: no question.
    const QList<QHelpLink> twice = {topics[0], topics[2]};
    EXPECT_EQ(THelpTopicChooser::Choose(QStringLiteral("Wort"), twice, 0), topics[0].url);
    EXPECT_TRUE(THelpTopicChooser::Choose(QStringLiteral("Wort"), {}, 0).isEmpty());
}

namespace {

QStringList Utf8List(const std::vector<const char *> &texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

} // namespace

// The index filter, typed into as a user types: it finds the typed word
// anywhere in an entry, also within a word, those beginning with it first,
// then those with a word beginning with it, then the rest; it selects the
// entry that is what was typed before one that is the same word in another
// spelling; and look-alikes the index keeps apart are not found for one
// another.
TEST(HelpIndexFilter, TheShippedIndexFindsATypedWordWithinWordsAndSelectsItAsTyped)
{
    const struct {
        int language;
        const char *typed;
        const char *selected;
        // Listed, in this order (others may stand between them).
        std::vector<const char *> inOrder;
        // Not listed: look-alikes of the typed word.
        std::vector<const char *> absent;
    } cases[] = {
        // As typed before another spelling: "speichern", the verb, not
        // "Speicher", whose plural it looks like.
        {0, "speichern", "speichern", {"Speicher", "speichern", "Als Makro speichern"}, {}},
        {0, "Speicher", "Speicher", {"Speicher", "Zwischenspeicher"}, {}},
        // Within a word, after those beginning with it and those with a
        // word beginning with it.
        {0, "Zähler", "Zähler", {"Zähler", "Zähler analog", "16-bit Zähler", "Frequenzzähler"}, {}},
        {0, "Schalter", "Schalter", {"Schalter", "Schalter / Taster", "Umschalter"}, {}},
        {0, "Rekorder", "Messwert-Rekorder", {"Messwert-Rekorder", "Datenrekorder"}, {}},
        // German plurals with an umlaut are one entry with the singular.
        {0, "Kanäle", "Kanäle", {"Kanäle", "16-Kanal Demultiplexer"}, {}},
        {0, "Kanal", "Kanäle", {"Kanalwahl", "Kanäle", "16-Kanal Demultiplexer"}, {}},
        {0, "Eingänge", "Eingang", {"Eingang", "Schalter 2 Eingänge"}, {}},
        // Look-alikes are two entries, and neither finds the other.
        {0, "Messwerte speichern", "Messwerte speichern", {"Messwerte speichern"}, {"Messwert speichern"}},
        {0, "Messwert speichern", "Messwert speichern", {"Messwert speichern"}, {"Messwerte speichern"}},
        {1, "scales", "scales", {"scales"}, {"scale"}},
        {1, "sources", "sources", {"sources"}, {"Source"}},
        {1, "parameters", "parameters", {"parameters"}, {"Parameter"}},
        {1, "meter", "Meter", {"Meter", "level meter", "Multimeter (COM)", "thermometer"}, {}},
        {2, "sources", "sources", {"sources"}, {"Source"}},
        {2, "mètre", "pH-mètre", {"pH-mètre", "Chronomètre", "Multimètre (COM)"}, {}},
        // Typed without its umlaut or accent, as with it.
        {0, "Zaehler", "Zähler", {"Zähler", "Zähler analog", "16-bit Zähler", "Frequenzzähler"}, {}},
        {2, "entree", "Entrée", {"Entrée", "Entrée ASCII"}, {}},
        // "canaux" is the plural of "canal": one entry.
        {2, "canaux", "Canal", {"Canal", "Démultiplexeur 16 canaux"}, {"Canaux", "canaux"}},
        // "Drucken" and "Wägen" are words of their own, no plurals.
        {0, "Drücken", "", {}, {"Drucken"}},
        // A plural in "-er" is one entry with its singular.
        {0, "Bilder", "Bild", {"Bild", "Bildermagazin"}, {"Bilder"}},
        // A caption written with "´" and with "'" is one entry.
        {2, "décodeur d'adresses", "Décodeur d´adresses", {"Décodeur d´adresses"}, {"décodeur d'adresses"}},
    };
    const QString base = QString::fromUtf8(kShippedHelp40);
    if (!QFileInfo(HelpFiles::Collection(base, 0)).isFile())
        GTEST_SKIP() << "zentrova40's help was not built: the index did not run";
    std::unique_ptr<THelpWindow> windows[3];
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in language " + std::to_string(c.language));
        std::unique_ptr<THelpWindow> &w = windows[c.language];
        if (!w) {
            w = std::make_unique<THelpWindow>(HelpFiles::Collection(base, c.language), c.language);
            ASSERT_TRUE(w->Open()) << w->Error().toStdString();
            w->show();
            QHelpIndexModel *index = w->Engine().indexModel();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !index->isCreatingIndex() && index->rowCount() > 0; },
                                        kIndexBound));
            w->Tabs->setCurrentIndex(1);
        }
        w->IndexFilter->clear();
        helptest::TypeKeys(*w->IndexFilter, QString::fromUtf8(c.typed));
        const QStringList listed = w->Engine().indexModel()->stringList();
        const std::string shown = listed.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(w->IndexView->currentIndex().data().toString(), QString::fromUtf8(c.selected)) << shown;
        qsizetype at = -1;
        for (const QString &entry : Utf8List(c.inOrder)) {
            const qsizetype found = listed.indexOf(entry);
            EXPECT_GT(found, at) << entry.toStdString() << " is not listed after the one before: " << shown;
            at = std::max(at, found);
        }
        for (const QString &entry : Utf8List(c.absent))
            EXPECT_FALSE(listed.contains(entry)) << entry.toStdString() << ": " << shown;
    }
}
