#pragma once
// Makes a folder read-only for the calling process alone, in a user and
// mount namespace of its own: root writes anywhere, so a mode alone would
// not stop it, and nothing outside the process sees the change. Call it in
// a child process (fork) that is still single-threaded; false when this
// machine does not allow it.
#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

inline bool MountReadOnly(const QByteArray &folder)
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
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace testsupport
