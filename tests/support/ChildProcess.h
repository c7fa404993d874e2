#pragma once
// Runs a piece of a test in a forked child process, for what must not touch
// the test process itself (resource limits, private mounts, another user).
#include "support/EventLoop.h"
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
#include <poll.h>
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
// work forks before starting it (WaitingChildProcess). A process on glib's
// event dispatcher forks nothing: glib's own threads take its locks at any
// moment, so the fork fails the test and gives -1.
inline pid_t ForkAlone(std::chrono::seconds limit = std::chrono::seconds(60))
{
    if (RunsOnGlibEventLoop()) {
        ADD_FAILURE() << "a test on glib's event dispatcher forks no child (a lock one of glib's threads held "
                         "at the fork would stay held in the child for ever): its suite runs without glib, "
                         "outside ZEN_TEST_GLIB_SUITES_<program>";
        errno = EDEADLK;
        return -1;
    }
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

// How long a test waits for a child it forked: past it, the test fails and
// the child is killed, so a stuck child does not hang the whole test
// program.
inline constexpr std::chrono::milliseconds kChildLimit = std::chrono::seconds(120);

// The time a child has left, from when the test began to wait for it.
class ChildDeadline {
public:
    explicit ChildDeadline(std::chrono::milliseconds limit)
        : m_limit(limit), m_end(std::chrono::steady_clock::now() + limit)
    {
    }
    std::chrono::milliseconds Limit() const { return m_limit; }
    bool Passed() const { return std::chrono::steady_clock::now() >= m_end; }
    // What is left, in whole milliseconds rounded up (for poll()).
    int LeftMs() const
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
        return int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
    }

private:
    std::chrono::milliseconds m_limit;
    std::chrono::steady_clock::time_point m_end;
};

// A child that did not end within `limit`: the test fails naming the
// limit, and the child is killed and reaped. Gives its wait status.
inline int EndStuckChild(pid_t pid, std::chrono::milliseconds limit)
{
    const auto ms = limit.count();
    ADD_FAILURE() << "a child process of the test did not end within "
                  << (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms")
                  << " and was killed";
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Waits for the child `pid` until `deadline`: false where it did not end by
// then, and was ended (EndStuckChild). `status`: its wait status (-1 where
// it could not be waited for).
inline bool AwaitChild(pid_t pid, const ChildDeadline &deadline, int *status)
{
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        const pid_t done = ::waitpid(pid, status, WNOHANG);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR) {
            *status = -1;
            return true;
        }
        if (deadline.Passed()) {
            *status = EndStuckChild(pid, deadline.Limit());
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}

// Waits for the child `pid` and gives its wait status. A child not ended
// within `limit` is ended (EndStuckChild).
inline int WaitForChild(pid_t pid, std::chrono::milliseconds limit = kChildLimit)
{
    int status = 0;
    AwaitChild(pid, ChildDeadline(limit), &status);
    return status;
}

// What a child wrote into its pipe, and how it ended.
struct ChildOutput {
    int status = -1;     // its wait status (-1: it did not start)
    bool ended = false;  // it ended within the limit (else it was killed)
    std::string written; // what it wrote before its end
};

// Reads what the child `pid` writes into the pipe `fd` (the reading end,
// closed here) until it closes its end, then waits for it: all of it
// within `limit`, counted from the call. A child that keeps its end open or
// does not end in time is ended (EndStuckChild).
inline ChildOutput ReadFromChild(pid_t pid, int fd, std::chrono::milliseconds limit = kChildLimit)
{
    const ChildDeadline deadline(limit);
    ChildOutput out;
    bool open = true;
    while (open && !deadline.Passed()) {
        pollfd ready{fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, deadline.LeftMs());
        if (n < 0 && errno != EINTR)
            open = false; // nothing more can be read: the child is waited for
        if (n <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0)
            out.written.append(chunk, size_t(got));
        else if (got == 0 || errno != EINTR)
            open = false;
    }
    ::close(fd);
    if (open)
        out.status = EndStuckChild(pid, limit);
    else
        out.ended = AwaitChild(pid, deadline, &out.status);
    return out;
}

// In a child: writes all of `bytes` into `fd`; false where it cannot.
inline bool WriteToParent(int fd, const std::string &bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Runs `child` in a child process with a pipe to the test (close-on-exec):
// `child` writes into the descriptor it is given (WriteToParent) and gives
// the exit status. A child not ended within `limit` is ended
// (EndStuckChild).
inline ChildOutput RunInChildProcessWithPipe(const std::function<int(int toParent)> &child,
                                             std::chrono::milliseconds limit = kChildLimit)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ForkAlone();
    if (pid == 0) {
        ::close(pipe[0]);
        ::_exit(child(pipe[1]));
    }
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        return {};
    }
    return ReadFromChild(pid, pipe[0], limit);
}

// The child's exit status, or -1 when it could not start or did not exit.
inline int RunInChildProcess(const std::function<int()> &child, std::chrono::milliseconds limit = kChildLimit)
{
    const pid_t pid = ForkAlone();
    if (pid == 0)
        ::_exit(child());
    if (pid < 0)
        return -1;
    const int status = WaitForChild(pid, limit);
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
