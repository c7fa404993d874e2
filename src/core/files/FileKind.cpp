/*
 * Sorts a file mode into a refusal code (0 for plain files), and builds a descriptor's
 * /proc/self/fd entry, or nothing where that folder cannot be searched.
 */
#include "core/files/FileKind.h"
#include "core/files/FileErrors.h"
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace FileKind {

int Refusal(mode_t mode)
{
    if (S_ISREG(mode))
        return 0;
    if (S_ISDIR(mode))
        return EISDIR;
    if (S_ISLNK(mode))
        return ELOOP;
    return FileErrors::kNotPlainFile;
}

bool HasDescriptorFolder()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

QByteArray DescriptorEntry(int fd)
{
    if (!HasDescriptorFolder())
        return {};
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

} // namespace FileKind
