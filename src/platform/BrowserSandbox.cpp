/*
 * Decides whether the embedded browser can start here, in steps of rising cost. First it checks
 * whether the user switched the sandbox off or the program runs as root (HereFacts, Decide). Next,
 * a cloned child tries to make the sandbox's namespaces (NamespacesUsable). Last, the check
 * program's engine must keep its page process alive (StartEngineCheck, WaitForEngineCheck,
 * FromCheck). One RunCheck per process holds the answer: StartCheck begins it without waiting,
 * Here() waits for it at most until its deadline and then repeats the stored answer, and Reason
 * turns a refusal into a window's text.
 */
#include "platform/BrowserSandbox.h"
#include "core/text/Sprachen.h"
#include "platform/BrowserCheckCodes.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BrowserSandbox {
namespace {

// Matched as a whole field only: SwitchedOff splits the flags at spaces, so a longer flag that
// merely begins with these characters does not count.
constexpr QLatin1String kBrowserNoSandbox("--no-sandbox");
constexpr QLatin1String kCheckProgramName("zentrova-browser-check");
// How much longer than the check's own bound the program waits for it.
constexpr int kCheckGraceMs = 5000;

// Empty until SetCheckProgram names a program, and CheckProgram then uses that name instead of the
// one beside the application.
QString &NamedCheckProgram()
{
    static QString program;
    return program;
}

// Writes `text` to the file; only calls a child between clone and _exit
// may make.
bool NamespaceChildWrite(const char *path, const char *text)
{
    // O_CLOEXEC keeps the descriptor out of any exec. The text must go in one write, since a short
    // write counts as failure and the kernel takes an id map only whole.
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const size_t length = strlen(text);
    const bool written = write(fd, text, length) == ssize_t(length);
    close(fd);
    return written;
}

// The child that makes the sandbox's namespaces, as a separate process of
// this one (the program has threads: nothing but system calls until it
// ends).
int NamespaceChild(const char *uidMap, const char *gidMap)
{
    // "deny" must reach setgroups before an unprivileged process may write the gid map, so this
    // order is needed. Each failing step has its own exit code (1, 2, 3), but the parent only
    // tells zero from the rest.
    if (!NamespaceChildWrite("/proc/self/setgroups", "deny"))
        return 1;
    if (!NamespaceChildWrite("/proc/self/uid_map", uidMap) || !NamespaceChildWrite("/proc/self/gid_map", gidMap))
        return 2;
    // The sandbox shuts its processes out of the file system this way.
    if (chroot("/") != 0)
        return 3;
    return 0;
}

// The check program's environment: the program's own, without a display
// (it shows no window) and without the graphics process it does not need.
QProcessEnvironment CheckEnvironment()
{
    // Starts from the program's own environment. Example: flags "--foo" become "--foo
    // --disable-gpu", and with no flags the leading space of " --disable-gpu" is trimmed away.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString flags = environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), (flags + QStringLiteral(" --disable-gpu")).trimmed());
    return environment;
}

QProcess *StartEngineCheck(const QString &program, QObject *parent)
{
    // The caller chooses the owner: RunCheck passes the application object, while RunEngineCheck
    // passes none and deletes the process itself.
    auto *process = new QProcess(parent);
    process->setProcessEnvironment(CheckEnvironment());
    // Chromium's many lines about a check's start are not the user's.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child between fork and exec, so the lower priority and the zero core limit reach
    // only the check program and what it starts, never this process.
    process->setChildProcessModifier([] {
        // Beside the user's work, and an engine that ends itself leaves no
        // core behind.
        setpriority(PRIO_PROCESS, 0, 10);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
    // Started without arguments; a failed start does not show here but as FailedToStart in
    // WaitForEngineCheck.
    process->start(program, {});
    return process;
}

// Waits only as long as the deadline leaves, clamped at zero so that an expired deadline polls
// instead of passing -1, which Qt reads as an endless wait. A check still running after that is
// killed and reaped, and FromCheck then gets finished as false.
Refusal WaitForEngineCheck(QProcess &process, const QDeadlineTimer &deadline)
{
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(int(std::max<qint64>(0, deadline.remainingTime())));
    const bool finished = process.state() == QProcess::NotRunning;
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    // A check program that cannot run leaves the namespaces' answer.
    if (process.error() == QProcess::FailedToStart)
        return Refusal::None;
    // Example: exit code 1 (page process ended) and 2 (page not loaded) both give NoSandbox, and
    // CrashExit gives NoSandbox whatever the code. The warnings below only log and never change
    // the refusal.
    const Refusal refusal = FromCheck(finished, process.exitStatus(), process.exitCode());
    if (!finished)
        qWarning("the browser's start check gave no answer in time");
    else if (process.exitStatus() == QProcess::CrashExit)
        qWarning("the browser's start check ended by signal %d", process.exitCode());
    else if (refusal != Refusal::None)
        qWarning("the browser's start check ended with exit code %d", process.exitCode());
    return refusal;
}

// 45000 ms of the check's own bound plus 5000 ms of grace gives 50 s from this moment, so it is
// made just as the check starts.
QDeadlineTimer CheckDeadline() { return QDeadlineTimer(BrowserCheckCodes::kCheckBoundMs + kCheckGraceMs); }

// The check of this run: started once, answered once.
struct RunCheck {
    // Set once and never cleared, so later Answer() calls repeat it. While it is unset, the check
    // has either not begun or is still running.
    std::optional<Refusal> answer;
    // Owned by the application, which ends a check still running with it.
    QPointer<QProcess> engine;
    // Set in Begin together with engine, so time the check already spent in the background counts
    // against the bound when Answer waits.
    QDeadlineTimer deadline;

    // Does nothing a second time, whether the answer is known or an engine runs. The cheap
    // namespace test goes first: its failure gives NoSandbox with no engine started. A check
    // program that is missing or not executable gives None, so the namespace test alone decides
    // then.
    void Begin()
    {
        if (answer || engine)
            return;
        if (!NamespacesUsable()) {
            answer = Refusal::NoSandbox;
            return;
        }
        const QString program = CheckProgram();
        if (!QFileInfo(program).isExecutable()) {
            answer = Refusal::None;
            return;
        }
        engine = StartEngineCheck(program, QCoreApplication::instance());
        deadline = CheckDeadline();
    }

    Refusal Answer()
    {
        Begin();
        if (!answer) {
            // A null engine means the application already destroyed the process, which counts as
            // NoAnswer. The answer is stored before the delete, so later calls never touch the
            // process.
            answer = engine ? WaitForEngineCheck(*engine, deadline) : Refusal::NoAnswer;
            delete engine;
        }
        return *answer;
    }
};

// One check per process, built on first use by StartCheck or Here.
RunCheck &ThisRun()
{
    static RunCheck check;
    return check;
}

// switchedOff comes from SwitchedOff, and root means an effective uid of 0.
struct Facts {
    bool switchedOff;
    bool root;
};

Facts HereFacts()
{
    // Set but empty differs from unset: an empty flags variable still stands in for the arguments,
    // so "--webEngineArgs --no-sandbox" is then ignored.
    const bool hasFlags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // Without an application object there are no arguments to read.
    const QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    return {SwitchedOff(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), hasFlags ? &flags : nullptr, arguments),
            geteuid() == 0};
}

} // namespace

// Example: arguments {"app", "--webEngineArgs", "--no-sandbox"} give true, while {"app",
// "--no-sandbox"} give false, since only what follows the first "--webEngineArgs" counts.
bool SwitchedOff(bool disableSandbox, const QString *chromiumFlags, const QStringList &arguments)
{
    if (disableSandbox)
        return true;
    // The engine's flags stand in for the program's own when they are set.
    if (chromiumFlags)
        return chromiumFlags->split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(kBrowserNoSandbox);
    const qsizetype engineArgs = arguments.indexOf(QStringLiteral("--webEngineArgs"));
    return engineArgs >= 0 && arguments.mid(engineArgs + 1).contains(kBrowserNoSandbox);
}

// A switched-off sandbox wins over root, and check is asked last, so a root or switched-off
// process never runs the namespace test or the engine.
Refusal Decide(bool switchedOff, bool root, const std::function<Refusal()> &check)
{
    if (switchedOff)
        return Refusal::None;
    if (root)
        return Refusal::Root;
    return check();
}

// Each map gives the effective id to itself, one id long; uid 1000, for example, gives "1000 1000
// 1\n". The maps are formatted before the clone, so the child only writes prepared bytes.
bool NamespacesUsable()
{
    char uidMap[32];
    char gidMap[32];
    std::snprintf(uidMap, sizeof uidMap, "%u %u 1\n", unsigned(geteuid()), unsigned(geteuid()));
    std::snprintf(gidMap, sizeof gidMap, "%u %u 1\n", unsigned(getegid()), unsigned(getegid()));
    // As fork(), without the C library's handlers for it: the child goes
    // straight into its new namespaces, as the sandbox's processes do.
    const long child = syscall(SYS_clone, CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET | SIGCHLD, 0, 0, 0, 0);
    // A clone the system refuses counts as namespaces not usable.
    if (child < 0)
        return false;
    // _exit in the child skips the atexit handlers and stdio flushing that its copy of this
    // process would otherwise run.
    if (child == 0)
        _exit(NamespaceChild(uidMap, gidMap));
    int status = 0;
    // Retries only when a signal interrupted the wait; any other error gives false.
    while (waitpid(pid_t(child), &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // Only a normal exit with status 0 counts: a failed step or a death by signal gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Any exit code other than kPageLived and kNoAnswer, unknown ones included, gives NoSandbox.
Refusal FromCheck(bool finished, QProcess::ExitStatus status, int exitCode)
{
    if (!finished)
        return Refusal::NoAnswer;
    if (status == QProcess::CrashExit)
        return Refusal::NoSandbox;
    switch (exitCode) {
    case BrowserCheckCodes::kPageLived:
        return Refusal::None;
    case BrowserCheckCodes::kNoAnswer:
        return Refusal::NoAnswer;
    default:
        return Refusal::NoSandbox;
    }
}

QString CheckProgram()
{
    if (!NamedCheckProgram().isEmpty())
        return NamedCheckProgram();
    return QDir(QCoreApplication::applicationDirPath()).filePath(kCheckProgramName);
}

void SetCheckProgram(const QString &path) { NamedCheckProgram() = path; }

// Blocks the calling thread for up to the full deadline, apart from this run's shared check; the
// process has no parent and is deleted here.
Refusal RunEngineCheck(const QString &program)
{
    const QDeadlineTimer deadline = CheckDeadline();
    QProcess *process = StartEngineCheck(program, nullptr);
    const Refusal refusal = WaitForEngineCheck(*process, deadline);
    delete process;
    return refusal;
}

// Root or switched-off processes start nothing, matching Decide, which never asks the check for
// them.
void StartCheck()
{
    const Facts facts = HereFacts();
    if (!facts.switchedOff && !facts.root)
        ThisRun().Begin();
}

// The facts are read again on each call, so a changed environment changes the result, while the
// check itself runs at most once per process.
Refusal Here()
{
    const Facts facts = HereFacts();
    return Decide(facts.switchedOff, facts.root, [] { return ThisRun().Answer(); });
}

// None breaks to the empty string at the end. Each other case passes its text in German, English
// and French, in that order.
QString Reason(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::Root:
        return Sprachen::Pick("Hier wird keine Seite gezeigt: Der eingebaute Browser startet nicht für ein Programm, das als "
                              "root läuft (seine Sandbox verweigert es). Die Links lassen sich weiter bearbeiten.",
                              "No page is shown here: the built-in browser does not start for a program run as root "
                              "(its sandbox refuses it). The links can still be edited.",
                              "Aucune page n'est affichée ici : le navigateur intégré ne démarre pas pour un programme "
                              "exécuté en tant que root (son bac à sable le refuse). Les liens restent modifiables.");
    case Refusal::NoSandbox:
        return Sprachen::Pick("Hier wird keine Seite gezeigt: Die Sandbox des eingebauten Browsers kann auf diesem System "
                              "nicht starten. Die Links lassen sich weiter bearbeiten.",
                              "No page is shown here: the sandbox of the built-in browser cannot start on this system. "
                              "The links can still be edited.",
                              "Aucune page n'est affichée ici : le bac à sable du navigateur intégré ne peut pas démarrer "
                              "sur ce système. Les liens restent modifiables.");
    case Refusal::NoAnswer:
        return Sprachen::Pick("Hier wird keine Seite gezeigt: Der eingebaute Browser hat beim Starttest nicht rechtzeitig "
                              "geantwortet. Beim nächsten Programmstart wird erneut geprüft. Die Links lassen sich weiter "
                              "bearbeiten.",
                              "No page is shown here: the built-in browser did not answer its start check in time. It is "
                              "checked again at the program's next start. The links can still be edited.",
                              "Aucune page n'est affichée ici : le navigateur intégré n'a pas répondu à temps au test de "
                              "démarrage. Il sera vérifié de nouveau au prochain démarrage du programme. Les liens "
                              "restent modifiables.");
    }
    return {};
}

} // namespace BrowserSandbox
