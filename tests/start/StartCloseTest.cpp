// The built editor, started as a user starts it and ended as the desktop
// ends it: from a program folder the user cannot write to, and with a
// project that holds a media player (with Qt's media back end and with none
// that can start). Every run must end with exit status 0 and without a
// sanitizer report. The program under test is named on the command line, so
// the same tests run against both programs and against the sanitizer build.
#include "support/PrivateMounts.h"
#include "support/ProcessState.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QString g_program;

// The program's own file name: started under it, the program is the editor.
QString ProgramName()
{
    return QFileInfo(g_program).fileName();
}

// Where a normal end leaves the options: release 3.0 keeps its settings
// files in the program folder itself.
QString OptionsFile(const QString &programFolder)
{
    const bool settingsFolder = ProgramName() != QLatin1String("zentrova30");
    return programFolder + (settingsFolder ? QStringLiteral("/Settings/EXPZEN.INI") : QStringLiteral("/EXPZEN.INI"));
}

// Generous limits: a sanitizer build on a loaded two-core machine starts
// slowly. They only end a run that hangs; no test waits for them.
constexpr auto kStartLimit = std::chrono::seconds(180);
constexpr auto kEndLimit = std::chrono::seconds(120);

constexpr int kNoReadOnlyFolder = 125;

bool CatchesTerm(pid_t pid)
{
    return testsupport::CatchesSignal(pid, SIGTERM);
}

enum class EndAt {
    CaughtTerm, // as soon as the program catches SIGTERM
    Idle,       // once it waits for events (a start warning shows then)
};

struct Outcome {
    bool started = false;
    bool ended = false;
    int status = -1;
    QByteArray output;
    bool caughtSizeLimit = false; // SIGXFSZ caught once it caught SIGTERM
};

class Editor {
public:
    // A program folder of its own with the editor in it (a hard link where
    // the file system allows, else a copy).
    Editor()
    {
        EXPECT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("program"));
        QDir().mkpath(m_folder);
        const QString target = m_folder + QLatin1Char('/') + ProgramName();
        if (::link(QFile::encodeName(g_program).constData(), QFile::encodeName(target).constData()) != 0) {
            EXPECT_TRUE(QFile::copy(g_program, target));
        }
    }

    QString Folder() const { return m_folder; }
    QString Scratch() const { return m_dir.path(); }

    // Starts the editor, ends it by SIGTERM at `when`, and waits for its end.
    // Its files may grow to `sizeLimit` bytes (RLIMIT_FSIZE, set before it
    // starts); what it prints comes through a pipe, which no limit cuts.
    Outcome RunAndTerminate(bool readOnly, const QStringList &args, const QStringList &environment, EndAt when,
                            rlim_t sizeLimit = RLIM_INFINITY)
    {
        Outcome outcome;
        const QByteArray program = QFile::encodeName(m_folder + QLatin1Char('/') + ProgramName());
        const QByteArray folder = QFile::encodeName(m_folder);
        std::vector<QByteArray> argStore{program};
        for (const QString &a : args)
            argStore.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Leaks of the libraries at the end are not what these tests look
        // for; every other sanitizer report is.
        std::vector<QByteArray> envStore{"QT_QPA_PLATFORM=offscreen", "ASAN_OPTIONS=detect_leaks=0",
                                         "UBSAN_OPTIONS=print_stacktrace=1"};
        for (const QString &e : environment)
            envStore.push_back(e.toLocal8Bit());
        const auto overridden = [&envStore](const char *entry) {
            const QByteArray whole(entry);
            const QByteArray name = whole.left(whole.indexOf('=') + 1);
            for (const QByteArray &e : envStore)
                if (e.startsWith(name))
                    return true;
            return false;
        };
        // The editor runs on glib's event dispatcher, as a user's does,
        // whatever the test was started with.
        for (char **e = environ; *e; ++e)
            if (!overridden(*e) && !QByteArray(*e).startsWith("QT_NO_GLIB="))
                envStore.emplace_back(*e);
        std::vector<char *> envp;
        for (QByteArray &e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const bool root = ::geteuid() == 0;
        if (readOnly && !root)
            ::chmod(folder.constData(), 0555);
        int log[2] = {-1, -1};
        if (::pipe2(log, O_CLOEXEC) != 0)
            return outcome;
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (readOnly && root && !testsupport::MountReadOnly(folder))
                ::_exit(kNoReadOnlyFolder);
            ::dup2(log[1], STDOUT_FILENO);
            ::dup2(log[1], STDERR_FILENO);
            // The limit alone: the signal as a user's shell leaves it.
            ::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = sizeLimit;
            if (sizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(126);
            ::execve(program.constData(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(log[1]);
        ::fcntl(log[0], F_SETFL, O_NONBLOCK);
        QByteArray &output = outcome.output;
        const auto Drain = [&output, reading = log[0]] {
            char chunk[4096];
            for (ssize_t n; (n = ::read(reading, chunk, sizeof chunk)) > 0;)
                output.append(chunk, n);
        };
        if (pid < 0) {
            ::close(log[0]);
            return outcome;
        }
        const auto WaitFor = [pid, &Drain](auto condition, auto limit) {
            const auto end = std::chrono::steady_clock::now() + limit;
            while (std::chrono::steady_clock::now() < end) {
                Drain();
                if (condition())
                    return true;
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid)
                    return false;
                QThread::msleep(20);
            }
            return false;
        };
        outcome.started = WaitFor([pid] { return CatchesTerm(pid); }, kStartLimit);
        outcome.caughtSizeLimit = outcome.started && testsupport::CatchesSignal(pid, SIGXFSZ);
        if (outcome.started && when == EndAt::Idle) {
            // Idle twice in a row, a moment apart: the start is over.
            int idle = 0;
            outcome.started = WaitFor(
                [pid, &idle] {
                    idle = testsupport::WaitsForEvents(pid) ? idle + 1 : 0;
                    if (idle < 2)
                        QThread::msleep(200);
                    return idle >= 2;
                },
                kStartLimit);
        }
        if (outcome.started)
            ::kill(pid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + kEndLimit;
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
            Drain();
            QThread::msleep(20);
        }
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        } else {
            outcome.ended = true;
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (readOnly && !root)
            ::chmod(folder.constData(), 0755);
        // What is left in the pipe; a helper the program started may still
        // hold its end, so nothing waits for the pipe's end.
        Drain();
        ::close(log[0]);
        return outcome;
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// What the sanitizers print when they find something.
bool HasSanitizerReport(const QByteArray &output)
{
    return output.contains("runtime error:") || output.contains("AddressSanitizer") ||
           output.contains("UndefinedBehaviorSanitizer") || output.contains("LeakSanitizer");
}

void ExpectCleanEnd(const Outcome &o, const char *what)
{
    ASSERT_TRUE(o.started) << what << ": the editor did not come up\n" << o.output.toStdString();
    ASSERT_TRUE(o.ended) << what << ": the editor did not end on SIGTERM\n" << o.output.toStdString();
    EXPECT_EQ(o.status, 0) << what << "\n" << o.output.toStdString();
    EXPECT_FALSE(HasSanitizerReport(o.output)) << what << "\n" << o.output.toStdString();
}

TEST(StartAndClose, ReadOnlyProgramFolder)
{
    for (const EndAt when : {EndAt::CaughtTerm, EndAt::Idle}) {
        Editor editor;
        const Outcome o = editor.RunAndTerminate(true, {}, {}, when);
        if (o.ended && o.status == kNoReadOnlyFolder)
            GTEST_SKIP() << "no read-only program folder can be made here: root without user and mount "
                            "namespaces";
        ExpectCleanEnd(o, when == EndAt::Idle ? "read-only folder, ended while idle"
                                              : "read-only folder, ended at once");
        // Nothing could be written there.
        EXPECT_EQ(QDir(editor.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{ProgramName()});
    }
}

TEST(StartAndClose, WritableProgramFolderKeepsItsOptions)
{
    Editor editor;
    ExpectCleanEnd(editor.RunAndTerminate(false, {}, {}, EndAt::Idle), "writable folder");
    // A normal end writes the options.
    EXPECT_TRUE(QFileInfo::exists(OptionsFile(editor.Folder())));
}

TEST(StartAndClose, ProjectWithAMediaPlayerOpens)
{
    const QString fixture = QStringLiteral(ZEN_START_DATA_DIR "/media.prj");
    ASSERT_TRUE(QFileInfo::exists(fixture));
    struct Case {
        const char *what;
        QStringList environment;
    };
    const Case cases[] = {
        {"the installed media back end", {}},
        {"no media back end that can start", {QStringLiteral("QT_MEDIA_BACKEND=none")}},
    };
    for (const Case &c : cases) {
        Editor editor;
        const QString project = editor.Scratch() + QStringLiteral("/media.prj");
        ASSERT_TRUE(QFile::copy(fixture, project));
        ExpectCleanEnd(editor.RunAndTerminate(false, {project}, c.environment, EndAt::Idle), c.what);
    }
}

// Under a file size limit (ulimit -f) the editor's save of its options at
// the end goes past the limit: the save fails with its reason, the old
// options file stays, and the editor ends in its own order (exit status 0)
// instead of being ended by SIGXFSZ (153) with the user's work. It catches
// SIGXFSZ from its start, as the other program and every stand-alone
// program do (they start the same way).
TEST(StartAndClose, ASavePastAFileSizeLimitFailsWithItsReasonAndTheEditorLivesOn)
{
    Editor editor;
    const QString options = OptionsFile(editor.Folder());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(options).path()));
    const QByteArray old = "[Old]\r\nKeep=1\r\n";
    {
        QFile file(options);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    // Far below what the options take when written again.
    constexpr rlim_t kLimit = 200;
    const Outcome o = editor.RunAndTerminate(false, {}, {}, EndAt::Idle, kLimit);
    ASSERT_TRUE(o.started) << "the editor did not come up under a file size limit\n" << o.output.toStdString();
    EXPECT_TRUE(o.caughtSizeLimit) << "the editor does not catch SIGXFSZ";
    ASSERT_TRUE(o.ended) << "the editor did not end on SIGTERM\n" << o.output.toStdString();
    EXPECT_EQ(o.status, 0) << "(128 + " << SIGXFSZ << ": ended by the file size limit)\n" << o.output.toStdString();
    EXPECT_FALSE(HasSanitizerReport(o.output)) << o.output.toStdString();
    // The reason, in the language the editor speaks.
    const QString output = QString::fromUtf8(o.output);
    EXPECT_TRUE(output.contains(QStringLiteral("Datei zu groß")) || output.contains(QStringLiteral("File too large")) ||
                output.contains(QStringLiteral("Fichier trop volumineux")))
        << "the failed save of the options does not say why\n" << o.output.toStdString();
    QFile file(options);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old) << "the old options file did not stay";
    // Nothing the failed save began stays beside it.
    EXPECT_EQ(QDir(QFileInfo(options).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".zentrova")),
              QStringList());
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [gtest options] <path of the built editor>\n", argv[0]);
        return 2;
    }
    g_program = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    return RUN_ALL_TESTS();
}
