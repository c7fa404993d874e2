#include "core/files/DiskSync.h"
#include "core/files/FileHandle.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace DiskSync {

namespace {

bool KeepsNoSyncs(int code)
{
    return code == EINVAL || code == EROFS || code == EOPNOTSUPP || code == ENOSYS;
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
    if ((code != EACCES && code != EPERM) || onTheSameDisk < 0)
        return code;
    if (::syncfs(onTheSameDisk) == 0)
        return 0;
    return KeepsNoSyncs(errno) ? 0 : errno;
}

} // namespace DiskSync
