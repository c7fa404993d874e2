// The shared child runner of the tests: a child that does not end within
// its limit fails the test naming the limit, and is killed and reaped,
// whether the test reads its pipe or waits for its end; the pipe is
// close-on-exec. The limits here are short: the runners take their limit
// as a parameter (120 s where none is given).
#include "support/ChildProcess.h"
#include "support/ReadOnlySaves.h"
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

[[noreturn]] void ChildBlocksForEver()
{
    for (;;)
        ::pause();
}

// Whether `pid` is gone, reaped too (a zombie still answers kill()).
bool ChildReaped(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A child that never ends fails its test by the limit while the test reads
// its pipe (the pipe open, with some bytes in it or none) and while it
// waits for its end (the pipe closed); it is killed and reaped.
TEST(ChildProcess, AStuckChildFailsAtTheLimitAndIsKilled)
{
    const struct {
        const char *name;
        std::function<void(int toParent)> child;
    } rows[] = {
        {"keeps its pipe open, nothing written", [](int) { ChildBlocksForEver(); }},
        {"keeps its pipe open after a few bytes",
         [](int toParent) {
             testsupport::WriteToParent(toParent, "a few bytes");
             ChildBlocksForEver();
         }},
        {"closes its pipe and does not end",
         [](int toParent) {
             ::close(toParent);
             ChildBlocksForEver();
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t pid = testsupport::ForkAlone();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipe[0]);
            row.child(pipe[1]);
        }
        ::close(pipe[1]);
        testsupport::ChildOutput out;
        EXPECT_NONFATAL_FAILURE(out = testsupport::ReadFromChild(pid, pipe[0], 300ms),
                                "did not end within 300 ms and was killed");
        EXPECT_FALSE(out.ended);
        EXPECT_TRUE(WIFSIGNALED(out.status) && WTERMSIG(out.status) == SIGKILL) << "status " << out.status;
        EXPECT_TRUE(ChildReaped(pid));
    }
}

// The runners over the same: a save that never returns, and a child
// without a pipe that never ends, fail by their limit; a whole second
// names the limit in seconds.
TEST(ChildProcess, TheRunnersHoldTheirLimit)
{
    std::optional<QString> message = QStringLiteral("not run");
    EXPECT_NONFATAL_FAILURE(message = testsupport::SaveInChildProcess([] { return true; },
                                                                      []() -> QString { ChildBlocksForEver(); }, 300ms),
                            "did not end within 300 ms");
    EXPECT_FALSE(message.has_value());

    int status = 0;
    EXPECT_NONFATAL_FAILURE(status = testsupport::RunInChildProcess([]() -> int { ChildBlocksForEver(); }, 1s),
                            "did not end within 1 s and was killed");
    EXPECT_EQ(status, -1);
}

// A child that ends in time gives all it wrote, more than a pipe holds at
// once, and its exit status; its end of the pipe is close-on-exec, so a
// program it starts does not keep the test waiting.
TEST(ChildProcess, AChildThatEndsGivesWhatItWrote)
{
    const std::string many(1 << 20, 'x');
    const testsupport::ChildOutput out = testsupport::RunInChildProcessWithPipe([&](int toParent) {
        const bool closesOnExec = (::fcntl(toParent, F_GETFD) & FD_CLOEXEC) != 0;
        return testsupport::WriteToParent(toParent, many) ? (closesOnExec ? 3 : 4) : 1;
    });
    EXPECT_TRUE(out.ended);
    ASSERT_TRUE(WIFEXITED(out.status)) << "status " << out.status;
    EXPECT_NE(WEXITSTATUS(out.status), 4) << "the child's end of the pipe stays open in a program it starts";
    EXPECT_EQ(WEXITSTATUS(out.status), 3);
    EXPECT_EQ(out.written.size(), many.size());
    EXPECT_EQ(out.written, many);
}

} // namespace
