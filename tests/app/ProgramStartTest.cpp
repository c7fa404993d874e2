// The built program started as a process: the editor under its own name, a
// stand-alone program under any other name.
#include "app/RunMode.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

QString BuiltProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zentrova40");
}

// A program folder with a copy of the built program under `name`.
struct ProgramCopy {
    explicit ProgramCopy(const QString &name)
    {
        EXPECT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("Settings"));
        path = folder.path() + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(BuiltProgram(), path));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeUser);
    }
    void Start(QProcess &process) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.path());
        process.start(path, {});
    }
    QTemporaryDir folder;
    QString path;
};

TEST(RunMode, EditorByItsOwnNameOnly)
{
    const struct {
        const char *path;
        bool editor;
    } cases[] = {
        {"/opt/zen/zentrova40", true},     {"/opt/zen/Zentrova40.EXE", true}, {"zentrova40.exe", true},
        {"C:\\Zen\\ZENTROVA40.exe", true}, {"/opt/zen/myplant.exe", false},   {"/opt/zen/myplant", false},
        {"/opt/zen/zentrova30", false},    {"/opt/zentrova40/plant", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunMode::IsEditorExecutable(QString::fromUtf8(c.path), QStringLiteral("zentrova40")), c.editor)
            << c.path;
}

TEST(ProgramStart, StandAloneWithoutProjectEndsAtOnce)
{
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    ProgramCopy copy(QStringLiteral("myplant"));
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted(5000));
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    // No splash, no window, no options written.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(QFileInfo::exists(copy.folder.path() + QStringLiteral("/Settings/EXPZEN.INI")));
}

TEST(ProgramStart, EditorRunsUntilToldAndClosesInOrder)
{
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    ProgramCopy copy(QStringLiteral("zentrova40"));
    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted(5000));
    // Past the splash picture, still running.
    EXPECT_FALSE(process.waitForFinished(1500));
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // The close wrote the options file.
    EXPECT_TRUE(QFileInfo::exists(copy.folder.path() + QStringLiteral("/Settings/EXPZEN.INI")));
}

} // namespace
