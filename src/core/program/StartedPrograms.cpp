#include "core/program/StartedPrograms.h"
#include "core/files/FileErrors.h"
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Where the kernel cannot signal a program's end through a descriptor, the
// watcher asks this often.
constexpr int kReapPollMs = 250;

// Reaps one started program when it ends: through a process descriptor
// that becomes readable at its end, else by asking now and then. Destroyed
// with the application; a program still running then goes on by itself.
class TStartedProgram : public QObject {
public:
    TStartedProgram(pid_t pid, QObject *parent) : QObject(parent), m_pid(pid)
    {
#ifdef SYS_pidfd_open
        m_fd = int(::syscall(SYS_pidfd_open, pid, 0));
#endif
        if (m_fd >= 0) {
            auto *notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, [this] { TryReap(); });
        } else {
            auto *timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] { TryReap(); });
            timer->start(kReapPollMs);
        }
        // It may have ended already.
        QTimer::singleShot(0, this, [this] { TryReap(); });
    }
    ~TStartedProgram() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    void TryReap()
    {
        if (m_reaped)
            return;
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(m_pid, &status, WNOHANG);
        } while (done < 0 && errno == EINTR);
        // 0: still running; the pid itself or an error (someone else reaped
        // it): done with it.
        if (done == 0)
            return;
        m_reaped = true;
        deleteLater();
    }

    pid_t m_pid;
    int m_fd = -1;
    bool m_reaped = false;
};

// The watchers live as long as the application; without one (a program
// that never made it) nothing could reap.
QObject *WatcherParent()
{
    static QPointer<QObject> parent;
    if (!parent && QCoreApplication::instance()) {
        parent = new QObject(QCoreApplication::instance());
        parent->setObjectName(QStringLiteral("ZentrovaStartedPrograms"));
    }
    return parent;
}

QString ResolvedProgram(const QString &program)
{
    if (program.contains(QLatin1Char('/')))
        return program;
    return QStandardPaths::findExecutable(program);
}

} // namespace

bool StartedPrograms::Start(const QString &program, const QStringList &arguments, const QString &folder,
                            QString *error, qint64 *pid)
{
    const QString path = ResolvedProgram(program);
    if (path.isEmpty()) {
        if (error)
            *error = FileErrors::Text(ENOENT);
        return false;
    }
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in the child of a threaded program.
    const QByteArray file = QFile::encodeName(path);
    const QByteArray workFolder = QFile::encodeName(folder);
    std::vector<QByteArray> argumentBytes{file};
    for (const QString &a : arguments)
        argumentBytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : argumentBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child reports a failed start through this pipe; a start that
    // succeeds closes it (close-on-exec).
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (error)
            *error = FileErrors::Text(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        sigset_t none;
        sigemptyset(&none);
        ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::setsid();
        int failure = 0;
        if (!workFolder.isEmpty() && ::chdir(workFolder.constData()) != 0)
            failure = errno;
        else {
            ::execv(file.constData(), argv.data());
            failure = errno;
        }
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        if (error)
            *error = FileErrors::Text(forkError);
        return false;
    }
    int failure = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &failure, sizeof failure);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == ssize_t(sizeof failure)) {
        ::waitpid(child, nullptr, 0);
        if (error)
            *error = FileErrors::Text(failure);
        return false;
    }
    if (QObject *parent = WatcherParent())
        new TStartedProgram(child, parent);
    if (pid)
        *pid = child;
    return true;
}
