#pragma once
// Runs a piece of a test in a forked child process, for what must not touch
// the test process itself (resource limits, private mounts).
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

namespace testsupport {

// The child's exit status, or -1 when it could not start or did not exit.
inline int RunInChildProcess(const std::function<int()> &child)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(child());
    if (pid < 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testsupport
