#pragma once
// Runs a piece of a test in a forked child process, for what must not touch
// the test process itself (resource limits, private mounts, another user).
#include <QThreadPool>
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

// The threads of this process that are on their way out: Qt's pooled
// threads (a pooled thread counts as finished before it has left the
// process) and threads already gone but still listed. Threads that live as
// long as the process (glib's main context, for one) are not waited for.
inline std::string LeavingThreads()
{
    const std::string self = std::to_string(::gettid());
    std::string leaving;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const std::string id = task.path().filename().string();
        if (id == self)
            continue;
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.empty() || name == "Thread (pooled)")
            leaving += (leaving.empty() ? "" : ", ") + id + " (" + name + ")";
    }
    return leaving;
}

// A forked child has only the thread that forked. A lock that another
// thread held at that moment stays held in the child for ever: the
// sanitizers' allocator does not guard its locks against a fork, and a
// thread frees its memory while it ends. So Qt's pooled threads are ended
// first, and the fork waits until they have left the process (an idle
// thread of another pool leaves after 30 s). A test whose own thread is at
// work forks before starting it (WaitingChildProcess).
inline pid_t ForkAlone(std::chrono::seconds limit = std::chrono::seconds(60))
{
    QThreadPool::globalInstance()->waitForDone();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (std::string leaving = LeavingThreads(); !leaving.empty(); leaving = LeavingThreads()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "threads that should end are still there when the test forks: " << leaving;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::fork();
}

// Waits for the child `pid` and gives its wait status. A child that has not
// ended within `limit` fails the test and is killed (its status then says
// so), so a stuck child does not hang the whole test program.
inline int WaitForChild(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(120))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto pause = std::chrono::microseconds(100);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        if (done < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "a child process of the test did not end within " << limit.count()
                          << " s and was killed";
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return status;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}

// The child's exit status, or -1 when it could not start or did not exit.
inline int RunInChildProcess(const std::function<int()> &child)
{
    const pid_t pid = ForkAlone();
    if (pid == 0)
        ::_exit(child());
    if (pid < 0)
        return -1;
    const int status = WaitForChild(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child forked at once that does its work only when Run() is called: for
// another process that acts while a thread of the test is at work (a fork
// at that moment could copy a lock the thread holds).
class WaitingChildProcess {
public:
    explicit WaitingChildProcess(const std::function<int()> &child)
    {
        if (::pipe2(m_go, O_CLOEXEC) != 0)
            return;
        m_pid = ForkAlone();
        if (m_pid == 0) {
            ::close(m_go[1]);
            char go = 0;
            ssize_t n;
            while ((n = ::read(m_go[0], &go, 1)) < 0 && errno == EINTR) {
            }
            ::_exit(n == 1 ? child() : 0);
        }
        ::close(m_go[0]);
        m_go[0] = -1;
    }
    WaitingChildProcess(const WaitingChildProcess &) = delete;
    WaitingChildProcess &operator=(const WaitingChildProcess &) = delete;
    ~WaitingChildProcess()
    {
        Close();
        if (m_pid > 0)
            WaitForChild(m_pid);
    }

    // Lets the child work and gives its exit status (-1 where it did not
    // start or did not exit).
    int Run()
    {
        if (m_pid <= 0)
            return -1;
        const char go = 1;
        const bool sent = ::write(m_go[1], &go, 1) == 1;
        Close();
        const int status = WaitForChild(m_pid);
        m_pid = -1;
        return sent && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    void Close()
    {
        if (m_go[1] >= 0)
            ::close(m_go[1]);
        m_go[1] = -1;
    }
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
};

// In a child run by root: the process becomes the user `uid` with the
// group `gid`, a member of `groups` besides. False where it cannot.
inline bool BecomeUser(uid_t uid, gid_t gid, const std::vector<gid_t> &groups)
{
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

} // namespace testsupport
