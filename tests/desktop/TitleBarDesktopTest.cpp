// Dialogs whose titles the window manager used to cut in the middle
// ("serielle ... ittstelle", "Taktgen...1000s") and the slide projector's
// list ("keine Bilder ..."), in each language, as openbox frames them:
// each window is at least as wide as its title bar needs, and its picture
// with the frame goes to the screenshots.
#include "props/TitleBar.h"
#include "release3/widgets/ProgramWindow.h"
#include "support/ClassDialogs.h"
#include "support/DesktopSession.h"
#include "support/DialogWalk.h"
#include <QDir>
#include <QScreen>
#include <QTest>

namespace {

using testsupport::DesktopSession;

// Only a desktop that never settles waits this long.
constexpr int kTitleSettleMs = 20000;

// The dialog of a class in a program.
struct TitledDialog {
    ReleaseInfo info;
    const char *className;
};

class TitleBarDesktopTest : public ProgramDialogsTest {};

TEST_F(TitleBarDesktopTest, NarrowDialogsShowTheirTitlesWhole)
{
    ZEN_NEEDS_DESKTOP();
    const TitledDialog cases[] = {
        {Release::Release40(), "TBTTaktgeber"},
        {Release::Release40(), "TComZahlEmpfangen"},
        {Release::Release40(), "TProjektor"},
        {Release::Release30(), "TSerRelais"},
    };
    const char *const languages[] = {"de", "en", "fr"};
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    for (const TitledDialog &c : cases) {
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(std::string(c.className) + " " + languages[language]);
            OpenWithDialogs(c.info, language);
            std::vector<dialogwalk::DialogUnderTest> all = classdialogs::Components();
            for (const auto &list : {classdialogs::Elements(), classdialogs::Devices()})
                all.insert(all.end(), list.begin(), list.end());
            const auto found = std::find_if(all.begin(), all.end(), [&](const dialogwalk::DialogUnderTest &d) {
                return d.name == QLatin1String(c.className);
            });
            ASSERT_NE(found, all.end());
            const bool shown = dialogwalk::WithDialog(found->make(), [&](QDialog &d) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&d, kTitleSettleMs));
                EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopSession::Framed(d); }, kTitleSettleMs));
                QApplication::processEvents();
                EXPECT_GE(d.width(), TitleBar::Needs(d)) << d.windowTitle().toStdString();
                const QRect frame = DesktopSession::FrameOnDesktop(d);
                const QString shot = QStringLiteral(ZEN_SCREENSHOT_DIR "/title_%1_%2.png")
                                         .arg(QLatin1String(c.className), QLatin1String(languages[language]));
                EXPECT_TRUE(QGuiApplication::primaryScreen()
                                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                .save(shot));
                dialogwalk::CancelShown(d);
                if (d.isVisible())
                    d.reject();
            });
            EXPECT_TRUE(shown);
            form.reset();
        }
    }
}

} // namespace
