#include "core/files/DiskSync.h"
#include "core/files/FileHandle.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DiskSync {

namespace {

bool KeepsNoSyncs(int code)
{
    return code == EINVAL || code == EROFS || code == EOPNOTSUPP || code == ENOSYS;
}

// Whether `other` is open on the file system `folder` lies on.
bool OnOneFileSystem(int folder, int other)
{
    struct stat there {};
    struct stat held {};
    return other >= 0 && ::fstat(folder, &there) == 0 && ::fstat(other, &held) == 0 && there.st_dev == held.st_dev;
}

} // namespace

int File(int fd)
{
    if (::fsync(fd) == 0)
        return 0;
    const int code = errno;
    return KeepsNoSyncs(code) ? 0 : code;
}

int Folder(int folder, int onTheSameDisk)
{
    // A descriptor opened for the path alone syncs nothing.
    const FileHandle entries(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (entries.Valid())
        return File(entries.Fd());
    const int code = errno;
    if ((code != EACCES && code != EPERM) || !OnOneFileSystem(folder, onTheSameDisk))
        return code;
    if (::syncfs(onTheSameDisk) == 0)
        return 0;
    return KeepsNoSyncs(errno) ? 0 : errno;
}

} // namespace DiskSync
