// The help window of both programs on a desktop with a window manager, as
// a user meets it: with the help made from the topics the programs ship,
// F1 on a placed component opens it at the component's topic, in the
// program's language, framed and wholly on the screen. Each is
// photographed with its frame into build/screenshots/help-<program>-<language>.png.
#include "app/ProgramHelpSupport.h"
#include "help/HelpBook.h"
#include "help/widgets/HelpWindow.h"
#include "support/DesktopSession.h"
#include <QDir>
#include <QGuiApplication>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Only a desktop that never settles waits this long.
constexpr int kHelpSettleMs = 20000;

using testsupport::DesktopSession;

class HelpWindowDesktopTest : public ProgramHelpTest {};

} // namespace

TEST_F(HelpWindowDesktopTest, F1OpensTheHelpWindowAtTheComponentsTopicInEachLanguage)
{
    ZEN_NEEDS_DESKTOP();
    for (const int program : {40, 30}) {
        const testsupport::MadeHelp help =
            testsupport::MakeHelp(QStringLiteral(ZEN_HELP_TOPICS_DIR), ProgramFolder(), program);
        ASSERT_EQ(help.exitCode, 0) << help.output.toStdString();
        const HelpBookReader::Result topics =
            HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), program, QStringLiteral("help/topics/"));
        for (int language = 0; language < 3; ++language) {
            QString title;
            for (const HelpTopic &t : topics.topics[size_t(language)])
                if (t.classes.contains(QStringLiteral("TBTRSFF")))
                    title = t.title;
            ASSERT_FALSE(title.isEmpty());
            SCOPED_TRACE(std::to_string(program) + " " + std::to_string(language));
            const ReleaseInfo info = program == 30 ? Release::Release30() : Release::Release40();
            TForm1 &f = OpenIn(info, language);
            f.setGeometry(60, 80, 1100, 760);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, kHelpSettleMs));
            TIOBauteil *flipFlop = PlaceWithTheMouse(f, QStringLiteral("TBTRSFF"), QPoint(300, 250));
            ASSERT_TRUE(flipFlop);
            QTest::keyClick(f.PlatineScrollbox->viewport(), Qt::Key_F1);
            THelpWindow *w = HelpViewer::Window();
            ASSERT_TRUE(w);
            EXPECT_EQ(w->PageTitle(), title);
            // The contents show where the topic stands.
            QHelpContentModel *contents = w->Engine().contentModel();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !contents->isCreatingContents() && contents->rowCount() > 0; },
                                        kHelpSettleMs));
            w->ContentsView->expandAll();
            w->ShowTopic(flipFlop->HelpId, flipFlop->ClassName()); // selects it in the contents, now that they are there
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return w->windowHandle() && w->windowHandle()->isExposed() &&
                           DesktopSession::FrameOnDesktop(*w).top() < w->geometry().top();
                },
                kHelpSettleMs));
            const QRect frame = DesktopSession::FrameOnDesktop(*w);
            EXPECT_TRUE(w->screen()->availableGeometry().contains(frame));
            QApplication::processEvents();
            const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
            QDir().mkpath(dir);
            const QPixmap shot = w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            EXPECT_TRUE(shot.save(QStringLiteral("%1/help-%2-%3.png")
                                      .arg(dir)
                                      .arg(program)
                                      .arg(QStringList{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")}[language])));
            HelpViewer::Close();
        }
    }
}
