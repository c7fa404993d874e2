// The built program started as a process: the editor under its own name, a
// stand-alone program under any other name.
#include "MainWindowSupport.h"
#include "app/RunMode.h"
#include "core/project/ProjectFiles.h"
#include "support/ProcessSignals.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

namespace {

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
        QProcessEnvironment env = testsupport::ProgramEnvironment();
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

TEST(RunMode, MaintainerByTheMaintainersNameOnly)
{
    const struct {
        const char *path;
        bool maintainer;
    } cases[] = {
        {"C:\\Tools\\QUINBAL.EXE", true}, {"/opt/zen/quinbal.exe", true}, {"/opt/zen/QUINBAL", true},
        {"/opt/zen/Quinbal", true},         {"/opt/zen/quinbal.exe.bak", false}, {"/opt/quinbal/zentrova40", false},
        {"/opt/zen/quinbal2.exe", false},   {"/opt/zen/zentrova40", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunMode::IsMaintainerExecutable(QString::fromUtf8(c.path)), c.maintainer) << c.path;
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

// Whether the process `pid` was started with `name` set in its environment.
bool StartedWithVariable(qint64 pid, const QByteArray &name)
{
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environment.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &entry : environment.readAll().split('\0'))
        if (entry.startsWith(name + '='))
            return true;
    return false;
}

TEST(ProgramStart, EditorRunsUntilToldAndClosesInOrder)
{
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    ProgramCopy copy(QStringLiteral("zentrova40"));
    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted(5000));
    // Up and listening for the end, still running; on glib's event
    // dispatcher, as a user's editor (the test program itself runs off it).
    ASSERT_TRUE(testsupport::WaitForSignalHandler(process.processId(), SIGTERM));
    ASSERT_EQ(process.state(), QProcess::Running);
    EXPECT_FALSE(StartedWithVariable(process.processId(), "QT_NO_GLIB"));
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // The close wrote the options file.
    EXPECT_TRUE(QFileInfo::exists(copy.folder.path() + QStringLiteral("/Settings/EXPZEN.INI")));
}

// Processor time the process has used so far, in seconds.
double CpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

class ProgramProjectTest : public MainWindowTest {};

// A project with two wired gates saved by the editor, as a stand-alone
// container beside a renamed copy of the program: the copy starts the
// simulation at once and runs until it is told to end.
TEST_F(ProgramProjectTest, StandAloneRunsItsContainer)
{
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    ProgramCopy copy(QStringLiteral("myplant"));
    {
        TForm1 &f = Open();
        PlaceTwoGates(f);
        f.Files().StandAloneContainer = true;
        ASSERT_TRUE(f.Files().SaveProject(copy.folder.path() + QStringLiteral("/comp.mod")));
        f.Files().StandAloneContainer = false;
        form.reset();
    }
    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted(5000));
    ASSERT_TRUE(testsupport::WaitForSignalHandler(process.processId(), SIGTERM));
    ASSERT_EQ(process.state(), QProcess::Running);
    // The fast loop keeps a processor busy: half a second of processor time
    // comes soon, however loaded the machine is (a stopped run would stay
    // near zero).
    QElapsedTimer waited;
    waited.start();
    while (CpuSeconds(process.processId()) <= 0.5 && waited.elapsed() < 30000)
        QTest::qWait(100);
    EXPECT_GT(CpuSeconds(process.processId()), 0.5);
    ::kill(pid_t(process.processId()), SIGTERM);
    // The run is stopped first, the program ends a second later.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(copy.folder.path() + QStringLiteral("/Settings/EXPZEN.INI")));

    // The panel of a new project remembers its settings, so the container
    // was written back on the way out: whole and readable.
    TForm1 &f = Open();
    f.Files().StandAloneContainer = true;
    EXPECT_TRUE(f.Files().OpenProject(copy.folder.path() + QStringLiteral("/comp.mod")));
    f.Files().StandAloneContainer = false;
    int inverters = 0;
    for (const auto &o : f.RootSheet->Objects())
        inverters += o->ClassName() == QLatin1String("TBTInverter");
    EXPECT_EQ(inverters, 2);
}

TEST_F(ProgramProjectTest, UnreadableContainerEndsTheStandAloneProgram)
{
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    ProgramCopy copy(QStringLiteral("myplant"));
    QFile broken(copy.folder.path() + QStringLiteral("/comp.mod"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a project");
    broken.close();
    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
}

// The command line names a project; blanks split its name into parameters.
TEST_F(ProgramProjectTest, CommandLineOpensTheProject)
{
    const QString file = ProgramFolder() + QStringLiteral("My Plant 1.prj");
    {
        TForm1 &f = Open();
        PlaceTwoGates(f);
        ASSERT_TRUE(f.Files().SaveProject(file));
        form.reset();
    }
    TForm1 &f = Open(0, file.split(QLatin1Char(' ')));
    EXPECT_EQ(f.ProjectFileName(), file);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Zentrova Studio 4.0 - [") + file + QLatin1Char(']'));
    int inverters = 0;
    for (const auto &o : f.RootSheet->Objects())
        inverters += o->ClassName() == QLatin1String("TBTInverter");
    EXPECT_EQ(inverters, 2);
    EXPECT_FALSE(f.RootSheet->AnySelected());
}

} // namespace
