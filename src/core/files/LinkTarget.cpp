#include "core/files/LinkTarget.h"
#include "core/files/FileErrors.h"
#include "core/files/FileHandle.h"
#include "core/files/FileKind.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LinkTarget {

namespace {

// As deep as the kernel itself follows links.
constexpr int kDeepestLinks = 40;

// The real path of what the descriptor `fd` holds; empty with the error
// number where it cannot be read.
QByteArray RealPathOf(int fd, const QByteArray &opened, int *error)
{
    char buffer[PATH_MAX];
    if (const QByteArray entry = FileKind::DescriptorEntry(fd); !entry.isEmpty()) {
        const ssize_t n = ::readlink(entry.constData(), buffer, sizeof buffer);
        if (n > 0 && n < ssize_t(sizeof buffer))
            return QByteArray(buffer, n);
    }
    // Without the descriptor folder: the C library walks the path one
    // name at a time, each link resolved before the next name.
    if (::realpath(opened.constData(), buffer))
        return QByteArray(buffer);
    *error = errno;
    return {};
}

// The real path of the file open at `fd` (reached by opening `opened`) as
// a name in a folder. A pipe or a socket that a descriptor holds
// (/dev/stdout, /proc/self/fd/N) has none: the system gives "pipe:[N]",
// which is no path, and no file of that name is to be made in the working
// folder. Nor has a file that is in no folder any more.
QByteArray NamedPathOf(int fd, const QByteArray &opened, int *error)
{
    const QByteArray real = RealPathOf(fd, opened, error);
    if (real.isEmpty())
        return {};
    if (!real.startsWith('/')) {
        *error = FileErrors::kNotPlainFile;
        return {};
    }
    // A file no folder holds any more: the system gives its last path with
    // " (deleted)" after it.
    struct stat status {};
    if (real.endsWith(" (deleted)") && ::fstat(fd, &status) == 0 && status.st_nlink == 0 &&
        !S_ISDIR(status.st_mode)) {
        *error = FileKind::IsPlain(status.st_mode) ? FileErrors::kDeletedFile : FileErrors::kNotPlainFile;
        return {};
    }
    return real;
}

QByteArray Joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray Resolve(const QByteArray &path, int *error)
{
    *error = 0;
    if (path.isEmpty()) {
        *error = ENOENT;
        return {};
    }
    {
        const FileHandle file(::open(path.constData(), O_PATH | O_CLOEXEC));
        if (file.Valid())
            return NamedPathOf(file.Fd(), path, error);
        if (errno != ENOENT) {
            *error = errno;
            return {};
        }
    }
    // Nothing there: the kernel followed every link it met (a refused one
    // ends the open with its own reason above). The last one, if any,
    // leads to a file not made yet.
    QByteArray at = path;
    for (int depth = 0; depth <= kDeepestLinks; ++depth) {
        const QByteArray name = NameOf(at);
        if (name.isEmpty() || name == "." || name == "..") {
            *error = ENOENT;
            return {};
        }
        const QByteArray folderPath = FolderOf(at);
        const FileHandle folder(::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder.Valid()) {
            *error = errno;
            return {};
        }
        const QByteArray folderReal = RealPathOf(folder.Fd(), folderPath, error);
        if (folderReal.isEmpty())
            return {};
        char text[PATH_MAX];
        const ssize_t n = ::readlinkat(folder.Fd(), name.constData(), text, sizeof text);
        if (n < 0) {
            if (errno == ENOENT || errno == EINVAL) // not there, or no link
                return Joined(folderReal, name);
            *error = errno;
            return {};
        }
        if (n >= ssize_t(sizeof text)) {
            *error = ENAMETOOLONG;
            return {};
        }
        const QByteArray next(text, n);
        at = next.startsWith('/') ? next : Joined(folderReal, next);
    }
    *error = ELOOP;
    return {};
}

} // namespace LinkTarget
