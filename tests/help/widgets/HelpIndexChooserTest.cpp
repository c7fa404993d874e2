// An index keyword of several topics in the help zentrova40 ships: Enter
// on it asks which topic to show; the topic chosen (by the button, a
// double-click or Enter) opens, Cancel keeps the page shown. A keyword of
// one topic opens it at once.
#include "help/HelpFiles.h"
#include "help/widgets/HelpBrowser.h"
#include "help/widgets/HelpTopicChooser.h"
#include "help/widgets/HelpWindow.h"
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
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
