#include "core/files/SaveFile.h"
#include "core/files/FileErrors.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveFile {

namespace {

// A file that replaces another takes on its permission bits; the set-user
// and set-group bits of a program are not carried over to other contents.
constexpr mode_t kKeptModeBits = S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX;

// A failed fsync after a successful write is what a full disk or a removed
// medium reports last; the rename must not happen then.
bool SyncToDisk(QSaveFile &file, QString *reason)
{
    const int fd = file.handle();
    if (fd < 0)
        return true;
    if (::fsync(fd) == 0)
        return true;
    if (errno == EINVAL || errno == EROFS) // no sync on this kind of file
        return true;
    *reason = FileErrors::Text(errno);
    return false;
}

QString FolderNotMadeReason(const QString &folder, int code)
{
    return Sprachen::Pick(QStringLiteral("der Ordner \"%1\" kann nicht angelegt werden: %2"),
                          QStringLiteral("the folder \"%1\" cannot be created: %2"),
                          QStringLiteral("le dossier \"%1\" ne peut pas être créé : %2"))
        .arg(QFileInfo(folder).fileName(), FileErrors::Text(code));
}

// Whether the process belongs to `group`: its own group or one of the
// groups it is a member of.
bool SaverBelongsTo(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int n = ::getgroups(count, groups.data());
    return n > 0 && std::find(groups.begin(), groups.begin() + n, group) != groups.begin() + n;
}

// The rights (read, write, run: the owner's bit positions) the old mode
// gave the process through its group bits, or its other bits when it is
// not in the file's group.
mode_t RightsThroughGroupOrOther(const struct stat &old)
{
    const mode_t bits = SaverBelongsTo(old.st_gid) ? (old.st_mode & S_IRWXG) >> 3 : old.st_mode & S_IRWXO;
    return bits << 6;
}

// The new contents go to a file named after the old one with seven
// characters more (".XXXXXX") before they replace it; where that name is
// too long, QSaveFile would fail without a reason.
QString TemporaryNameProblem(const QString &path)
{
    constexpr int kTemporarySuffix = 7;
    const QFileInfo info(path);
    const long longest = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest > 0 && QFile::encodeName(info.fileName()).size() + kTemporarySuffix > longest)
        return FileErrors::Text(ENAMETOOLONG);
    return QString();
}

// The routine both writers share: `fill` writes the contents into the
// temporary file and gives the reason of a failure.
Result WriteThrough(const QString &path, const std::function<bool(QSaveFile &file, QString *reason)> &fill)
{
    Result result;
    if (path.isEmpty()) {
        result.reason = FileErrors::NoFileName();
        return result;
    }
    Existing existing;
    result.reason = ReplaceProblem(path, &existing);
    if (result.reason.isEmpty() && existing.there)
        result.reason = TemporaryNameProblem(path);
    if (!result.reason.isEmpty())
        return result;
    QSaveFile file(path);
    // Unbuffered: a short write is seen here, not swallowed by the buffer
    // that QSaveFile::commit() flushes without reporting a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.reason = FileErrors::Translate(file.errorString());
        return result;
    }
    // The owner, group and permissions of the file replaced, given to the
    // new one as they were (QSaveFile would add the rights the saving user
    // has to them, and the new file is the saver's).
    if (existing.there && file.handle() >= 0)
        KeepOwnerAndMode(file.handle(), existing.status);
    if (!fill(file, &result.reason) || !file.flush() || file.error() != QFileDevice::NoError) {
        if (result.reason.isEmpty())
            result.reason = FileErrors::Translate(file.errorString());
        file.cancelWriting();
        return result;
    }
    if (!SyncToDisk(file, &result.reason)) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.reason = FileErrors::Translate(file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

QString ReplaceProblem(const QString &path, Existing *existing)
{
    Existing found;
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &found.status) != 0) {
        // Nothing there (or nothing the saver may look at: the write itself
        // then gives the system's reason).
        if (existing)
            *existing = found;
        return QString();
    }
    found.there = true;
    if (existing)
        *existing = found;
    if (S_ISDIR(found.status.st_mode))
        return FileErrors::Text(EISDIR);
    if (!ModeLetsWrite(found.status.st_mode))
        return FileErrors::ReadOnlyFile();
    // Beyond that the write test is QSaveFile's own (access() for the real
    // user), so every file it would refuse is refused here first.
    if (::access(name.constData(), W_OK) != 0) {
        const int code = errno;
        return code == EACCES || code == EPERM ? FileErrors::ReadOnlyFile() : FileErrors::Text(code);
    }
    return QString();
}

void KeepOwnerAndMode(int fd, const struct stat &old)
{
    mode_t mode = old.st_mode & kKeptModeBits;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        static_cast<void>(::fchown(fd, uid_t(-1), old.st_gid));
        struct stat now {};
        if (::fstat(fd, &now) == 0 && now.st_uid != old.st_uid)
            mode |= RightsThroughGroupOrOther(old);
    }
    static_cast<void>(::fchmod(fd, mode));
}

bool WriteAll(QIODevice &device, const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device.write(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

Result WriteBytes(const QString &path, const QByteArray &bytes)
{
    return WriteThrough(path, [&bytes](QSaveFile &file, QString *) {
        return WriteAll(file, bytes.constData(), bytes.size());
    });
}

Result CopyBytes(const QString &source, const QString &path)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        Result result;
        result.reason = FileErrors::Translate(in.errorString());
        return result;
    }
    return WriteThrough(path, [&in](QSaveFile &file, QString *reason) {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = in.read(chunk.data(), chunk.size());
            if (n < 0) {
                *reason = FileErrors::Translate(in.errorString());
                return false;
            }
            if (n == 0)
                return true;
            if (!WriteAll(file, chunk.constData(), n))
                return false;
        }
    });
}

QString MakeFolder(const QString &folder)
{
    const QString wanted = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The missing folders from the outermost in; mkdir's own error number
    // says why one cannot be made (a read-only file system, no permission).
    QStringList missing;
    for (QString at = wanted; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    for (const QString &each : missing)
        if (::mkdir(QFile::encodeName(each).constData(), 0777) != 0 && errno != EEXIST)
            return FolderNotMadeReason(wanted, errno);
    if (!QFileInfo(wanted).isDir())
        return FolderNotMadeReason(wanted, ENOTDIR);
    return QString();
}

QString FolderWriteProblem(const QString &folder)
{
    if (const QString problem = MakeFolder(folder); !problem.isEmpty())
        return problem;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zentrova-XXXXXX")));
    if (!probe.open())
        return FileErrors::Translate(probe.errorString());
    return QString();
}

bool ModeLetsWrite(unsigned mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

QString CannotWriteMessage(const QString &path, const QString &reason)
{
    if (reason.isEmpty())
        return Sprachen::Pick(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden."),
                              QStringLiteral("The file \"%1\" cannot be written."),
                              QStringLiteral("Le fichier \"%1\" ne peut pas être écrit."))
            .arg(QDir::toNativeSeparators(path));
    return Sprachen::Pick(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden (%2)."),
                          QStringLiteral("The file \"%1\" cannot be written (%2)."),
                          QStringLiteral("Le fichier \"%1\" ne peut pas être écrit (%2)."))
        .arg(QDir::toNativeSeparators(path), reason);
}

bool Write(const QString &path, const QByteArray &bytes, QString *error)
{
    const Result result = WriteBytes(path, bytes);
    if (!result.ok && error)
        *error = CannotWriteMessage(path, result.reason);
    return result.ok;
}

} // namespace SaveFile
