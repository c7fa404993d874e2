// Each program, started as a user starts it on a desktop with a window
// manager, and ended by the desktop (SIGTERM, as at a logout) where a save
// that was cut short left a copy beside the options file: the close's save
// of the options has a note to tell about that copy, and nobody may be
// there to answer a box. The program ends at once, in its own order (exit
// status 0), no box holds it, and the note goes to stderr. A program that
// does not end is photographed into build/screenshots/ending-<program>.png.
#include "support/DesktopSession.h"
#include "support/ProcessState.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

using testsupport::DesktopSession;

// Generous: they only end a program that hangs; nothing waits for them.
constexpr int kUpMs = 60000;
constexpr int kEndMs = 20000;

struct EndingProgram {
    const char *built;   // the program the build made
    const char *options; // its options file in its program folder
};

TEST(EndingDesktopTest, EndedByTheDesktopWithACopyBesideTheOptionsTheProgramEndsAtOnceAndLogsTheNote)
{
    ZEN_NEEDS_DESKTOP();
    ZEN_NEEDS_XDOTOOL();
    const EndingProgram programs[] = {{ZEN_PROGRAM_40, "Settings/EXPZEN.INI"}, {ZEN_PROGRAM_30, "EXPZEN.INI"}};
    for (const EndingProgram &p : programs) {
        const QString name = QFileInfo(QString::fromUtf8(p.built)).fileName();
        SCOPED_TRACE(name.toStdString());
        // A program folder of its own, with the program under its own name.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString program = dir.filePath(name);
        if (::link(p.built, QFile::encodeName(program).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(p.built), program));
        }
        const QString options = dir.filePath(QString::fromUtf8(p.options));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(options).path()));
        {
            QFile file(options);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_GT(file.write("[OPTIONS]\r\nHINT=1\r\n"), 0);
        }
        const QString copyName = QStringLiteral(".EXPZEN.INI.backup-Ab12Cd");
        const QString copy = QFileInfo(options).path() + QLatin1Char('/') + copyName;
        {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_GT(file.write("[OPTIONS]\r\nHINT=0\r\n"), 0);
        }

        QProcess process;
        process.setProgram(program);
        process.setWorkingDirectory(dir.path());
        process.start();
        ASSERT_TRUE(process.waitForStarted(kUpMs)) << process.errorString().toStdString();
        const QString pid = QString::number(process.processId());
        // It catches SIGTERM and a window of it is on the desktop: from
        // then on a logout may end it, whatever its start still does (the
        // signal is taken in by its event loop).
        const bool up = QTest::qWaitFor(
            [&] {
                return testsupport::CatchesSignal(process.processId(), SIGTERM) &&
                       DesktopSession::Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--pid"), pid});
            },
            kUpMs);
        if (!up) {
            process.kill();
            process.waitForFinished();
            FAIL() << "the program did not come up\n" << process.readAllStandardError().toStdString();
        }

        ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
        const bool ended = process.waitForFinished(kEndMs);
        if (!ended) {
            // What holds it, as the screen shows it.
            const QString shots = QStringLiteral(ZEN_SCREENSHOT_DIR);
            QDir().mkpath(shots);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1/ending-%2.png").arg(shots, name));
            process.kill();
            process.waitForFinished();
        }
        const QString told = QString::fromLocal8Bit(process.readAllStandardError());
        ASSERT_TRUE(ended) << "the program did not end on SIGTERM: a box waits for an answer\n" << told.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << told.toStdString();
        EXPECT_TRUE(told.contains(copyName)) << "the note is not on stderr\n" << told.toStdString();
        EXPECT_TRUE(QFileInfo::exists(copy)) << "the copy went";
    }
}

} // namespace
