// The close of either program on a desktop with a window manager, as a user
// meets it: where the options file cannot be written (its mode lets nobody
// write it), closing the main window with Alt+F4 brings a box onto the
// screen, framed and in view while the main window is still there, that
// names the file and the reason; once it is answered the window goes. The
// screen with the box is photographed into
// build/screenshots/close-options-<program>.png.
#include "app/MainOptions.h"
#include "core/files/FileErrors.h"
#include "release3/widgets/ProgramWindow.h"
#include "support/DesktopSession.h"
#include "support/ReleaseEdition.h"
#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>
#include <sys/stat.h>

namespace {

// Only a desktop that never settles waits this long.
constexpr int kCloseSettleMs = 20000;

using testsupport::DesktopSession;

class CloseDesktopTest : public BothProgramsTest {};

TEST_F(CloseDesktopTest, AnOptionsFileThatCannotBeWrittenIsToldBeforeTheWindowGoes)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        const int program = testsupport::IsRelease30(info) ? 30 : 40;
        SCOPED_TRACE(program);
        TForm1 &f = Open(info);
        const QString options = MainOptions::FileName(ProgramFolder());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(options).path()));
        if (!QFileInfo::exists(options)) {
            QFile file(options);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(options).constData(), 0444), 0);
        f.showNormal();
        f.setGeometry(80, 80, 1000, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, kCloseSettleMs));
        f.raise();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kCloseSettleMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return DesktopSession::Framed(f); }, kCloseSettleMs));

        // The box as the screen shows it, while the main window is there.
        struct Seen {
            QString text;
            bool onScreen = false;
            bool windowThere = false;
        };
        std::optional<Seen> seen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (seen || !box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed() ||
                    !DesktopSession::Framed(*box))
                    continue;
                const QRect frame = DesktopSession::FrameOnDesktop(*box);
                seen = Seen{box->text(), box->screen()->availableGeometry().contains(frame),
                            f.isVisible() && f.windowHandle()->isExposed()};
                const QString dir = QStringLiteral(ZEN_SCREENSHOT_DIR);
                QDir().mkpath(dir);
                const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
                EXPECT_TRUE(shot.save(QStringLiteral("%1/close-options-%2.png").arg(dir).arg(program)));
                // The user reads it and answers.
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(50);
        EXPECT_TRUE(DesktopSession::Xdo({"key", "alt+F4"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.has_value() && !f.isVisible(); }, kCloseSettleMs));
        poll.stop();
        ASSERT_TRUE(seen.has_value()) << "no box on the screen";
        EXPECT_TRUE(seen->onScreen) << "the box lies off the screen";
        EXPECT_TRUE(seen->windowThere) << "the main window went before the box";
        EXPECT_TRUE(seen->text.contains(QDir::toNativeSeparators(options))) << seen->text.toStdString();
        EXPECT_TRUE(seen->text.contains(FileErrors::ReadOnlyFile())) << seen->text.toStdString();
        EXPECT_FALSE(f.isVisible()) << "the window did not go once the box was answered";
        ASSERT_EQ(::chmod(QFile::encodeName(options).constData(), 0644), 0);
        form.reset();
    }
}

} // namespace
