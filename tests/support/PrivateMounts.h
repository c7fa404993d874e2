#pragma once
// Mounts a test makes for one child process alone: a read-only folder, a
// small file system that fills up like a full disk. The child enters a user
// and mount namespace of its own (no root needed where the kernel allows
// user namespaces; a multi-threaded process cannot, a freshly forked child
// can), so nothing outside it sees the mounts.
#include "support/ChildProcess.h"
#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

inline bool WriteWholeFile(const char *path, const char *text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto n = ::write(fd, text, std::strlen(text));
    ::close(fd);
    return n == ssize_t(std::strlen(text));
}

// In a child: a user and mount namespace of its own, the caller's user and
// group mapped to themselves, mounts no longer shared with the parent.
inline bool EnterPrivateMounts()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    char map[64];
    std::snprintf(map, sizeof map, "%u %u 1", unsigned(uid), unsigned(uid));
    if (!WriteWholeFile("/proc/self/setgroups", "deny") || !WriteWholeFile("/proc/self/uid_map", map))
        return false;
    std::snprintf(map, sizeof map, "%u %u 1", unsigned(gid), unsigned(gid));
    if (!WriteWholeFile("/proc/self/gid_map", map))
        return false;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// In a child: a user namespace of its own in which the process is root,
// the caller's user and group mapped to root's: it has all the powers
// there over the files the caller owns (a normal user's run then sees what
// root sees). False where the kernel allows no user namespaces.
inline bool EnterUserNamespaceAsRoot()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER) != 0)
        return false;
    char map[64];
    std::snprintf(map, sizeof map, "0 %u 1", unsigned(uid));
    if (!WriteWholeFile("/proc/self/setgroups", "deny") || !WriteWholeFile("/proc/self/uid_map", map))
        return false;
    std::snprintf(map, sizeof map, "0 %u 1", unsigned(gid));
    return WriteWholeFile("/proc/self/gid_map", map) && ::geteuid() == 0;
}

// In a child: `folder` read-only for this process alone (root writes
// anywhere, so a mode alone would not stop it).
inline bool MountReadOnly(const QByteArray &folder)
{
    return EnterPrivateMounts() &&
           ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

enum class SmallRun { Succeeded, Failed, Crashed, Unavailable };

// Runs `body` in a child process in which `folder` (an existing folder) is
// a fresh, empty file system of `bytes` bytes: writes past it fail with "no
// space left on device". Unavailable where no private mount can be made.
inline SmallRun RunOnSmallFileSystem(const QByteArray &folder, size_t bytes, const std::function<bool()> &body)
{
    constexpr int kUnavailable = 77;
    const int status = RunInChildProcess([&] {
        char options[64];
        std::snprintf(options, sizeof options, "size=%zu,mode=0700", bytes);
        if (!EnterPrivateMounts() || ::mount("tmpfs", folder.constData(), "tmpfs", 0, options) != 0)
            return kUnavailable;
        return body() ? 0 : 1;
    });
    switch (status) {
    case 0:
        return SmallRun::Succeeded;
    case 1:
        return SmallRun::Failed;
    case kUnavailable:
        return SmallRun::Unavailable;
    default:
        return SmallRun::Crashed;
    }
}

} // namespace testsupport
