#pragma once
// Runs a piece of a test in a forked child process, for what must not touch
// the test process itself (resource limits, private mounts).
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <vector>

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

// In a child run by root: the process becomes the user `uid` with the
// group `gid`, a member of `groups` besides. False where it cannot.
inline bool BecomeUser(uid_t uid, gid_t gid, const std::vector<gid_t> &groups)
{
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

} // namespace testsupport
