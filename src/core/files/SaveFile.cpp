#include "core/files/SaveFile.h"
#include "core/files/FileErrors.h"
#include "core/files/FileHandle.h"
#include "core/files/ReplacedFile.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveFile {

namespace {

std::atomic<bool> g_unnamedTemporaryFiles{true};

// A failed fsync after a successful write is what a full disk or a removed
// medium reports last; the rename must not happen then.
bool SyncToDisk(int fd, QString *reason)
{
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

// The new contents go to a file named after the old one with seven
// characters more (".XXXXXX") before they replace it; where that name is
// too long, the save would fail without a reason.
QString TemporaryNameProblem(const QString &path)
{
    constexpr int kTemporarySuffix = 7;
    const QFileInfo info(path);
    const long longest = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest > 0 && QFile::encodeName(info.fileName()).size() + kTemporarySuffix > longest)
        return FileErrors::Text(ENAMETOOLONG);
    return QString();
}

// "<path>.XXXXXX" with six random letters and digits.
QByteArray TemporaryName(const QByteArray &path)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = path + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

// The file a save writes before it replaces the old one, in the same
// folder. Unnamed where the file system has such files (a save killed on
// the way then leaves nothing), else under a free temporary name; removed
// again unless it replaced the old file.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // Replacing a file, the new one is the saver's alone (0600) until it
    // has what the old one had; a new file has the mode any new file gets.
    bool Open(const QByteArray &path, bool replacing, QString *reason)
    {
        const mode_t mode = replacing ? 0600 : 0666;
        if (g_unnamedTemporaryFiles && ::access("/proc/self/fd", X_OK) == 0) {
            const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
            m_handle = FileHandle(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (m_handle.Valid())
                return true;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = TemporaryName(path);
            m_handle = FileHandle(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (m_handle.Valid()) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        *reason = FileErrors::Text(errno);
        return false;
    }

    int Fd() const { return m_handle.Fd(); }

    // An unnamed file gets its temporary name, so that it can replace the
    // old one.
    bool Name(const QByteArray &path, QString *reason)
    {
        if (!m_name.isEmpty())
            return true;
        const QByteArray entry = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(m_handle.Fd());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = TemporaryName(path);
            if (::linkat(AT_FDCWD, entry.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        *reason = FileErrors::Text(errno);
        return false;
    }

    bool Replace(const QByteArray &path, QString *reason)
    {
        if (::rename(m_name.constData(), path.constData()) != 0) {
            *reason = FileErrors::Text(errno);
            return false;
        }
        m_name.clear();
        return true;
    }

    bool Close(QString *reason)
    {
        if (m_handle.Close() == 0 || errno == EINTR)
            return true;
        *reason = FileErrors::Text(errno);
        return false;
    }

private:
    FileHandle m_handle;
    QByteArray m_name; // the temporary name while the file has one
};

// Writes all of `data` to `fd`; the system's reason when that fails.
bool WriteAllTo(int fd, const char *data, qint64 size, QString *reason)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *reason = FileErrors::Text(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
    }
    return true;
}

QString LinkReason()
{
    return Sprachen::Pick(QStringLiteral("ein symbolischer Verweis"), QStringLiteral("a symbolic link"),
                          QStringLiteral("un lien symbolique"));
}

// The routine both writers share: `fill` writes the contents into the
// temporary file open at the descriptor and gives the reason of a failure.
Result WriteThrough(const QString &path, Links links, const std::function<bool(int fd, QString *reason)> &fill)
{
    Result result;
    if (path.isEmpty()) {
        result.reason = FileErrors::NoFileName();
        return result;
    }
    const QString target = links == Links::Follow ? FollowLinks(path) : path;
    const QByteArray name = QFile::encodeName(target);
    const ReplacedFile old = ReplacedFile::At(target);
    if (links == Links::Refuse && old.IsLink()) {
        result.reason = LinkReason();
        result.linkRefused = true;
        return result;
    }
    result.reason = old.Problem();
    if (result.reason.isEmpty() && old.There())
        result.reason = TemporaryNameProblem(target);
    if (!result.reason.isEmpty())
        return result;
    TemporaryFile file;
    if (!file.Open(name, old.There(), &result.reason) || !fill(file.Fd(), &result.reason) ||
        !file.Name(name, &result.reason))
        return result;
    // The owner, group, attributes and permissions of the file replaced,
    // given to the new one as they were.
    if (old.There())
        old.GiveTo(file.Fd());
    if (!SyncToDisk(file.Fd(), &result.reason) || !file.Close(&result.reason) ||
        !file.Replace(name, &result.reason))
        return result;
    result.ok = true;
    return result;
}

} // namespace

QString ReplaceProblem(const QString &path)
{
    return ReplacedFile::At(FollowLinks(path)).Problem();
}

QString FollowLinks(const QString &path)
{
    QString at = path;
    // As deep as the system itself follows links.
    constexpr int kDeepest = 40;
    for (int depth = 0; depth < kDeepest; ++depth) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), target, sizeof target);
        if (n <= 0 || n >= ssize_t(sizeof target))
            return at;
        const QString next = QFile::decodeName(QByteArray(target, n));
        at = QDir::cleanPath(QDir::isAbsolutePath(next) ? next : QFileInfo(at).path() + QLatin1Char('/') + next);
    }
    return at;
}

QString LinkRefusedMessage(const QString &path)
{
    return Sprachen::Pick(QStringLiteral("Die Datei \"%1\" ist ein symbolischer Verweis und wird nicht beschrieben."),
                          QStringLiteral("The file \"%1\" is a symbolic link and is not written."),
                          QStringLiteral("Le fichier \"%1\" est un lien symbolique et n'est pas écrit."))
        .arg(QDir::toNativeSeparators(path));
}

void UseUnnamedTemporaryFiles(bool use)
{
    g_unnamedTemporaryFiles = use;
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

Result WriteBytes(const QString &path, const QByteArray &bytes, Links links)
{
    return WriteThrough(path, links, [&bytes](int fd, QString *reason) {
        return WriteAllTo(fd, bytes.constData(), bytes.size(), reason);
    });
}

Result CopyBytes(const QString &source, const QString &path, Links links)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        Result result;
        result.reason = FileErrors::Translate(in.errorString());
        return result;
    }
    return WriteThrough(path, links, [&in](int fd, QString *reason) {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = in.read(chunk.data(), chunk.size());
            if (n < 0) {
                *reason = FileErrors::Translate(in.errorString());
                return false;
            }
            if (n == 0)
                return true;
            if (!WriteAllTo(fd, chunk.constData(), n, reason))
                return false;
        }
    });
}

QString MakeFolder(const QString &folder, Parents parents)
{
    const QString wanted = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The missing folders from the outermost in; mkdir's own error number
    // says why one cannot be made (a read-only file system, no permission,
    // no folder above it).
    QStringList missing;
    for (QString at = wanted; !QFileInfo::exists(at);) {
        missing.prepend(at);
        if (parents == Parents::MustExist)
            break;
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

bool Delete(const QString &path, QString *error)
{
    const ReplacedFile file = ReplacedFile::At(path);
    QString reason = file.IsLink() ? QString() : file.Problem();
    if (reason.isEmpty() && ::unlink(QFile::encodeName(path).constData()) != 0)
        reason = FileErrors::Text(errno);
    if (reason.isEmpty())
        return true;
    if (error)
        *error = Sprachen::Pick(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden (%2)."),
                                QStringLiteral("The file \"%1\" cannot be deleted (%2)."),
                                QStringLiteral("Le fichier \"%1\" ne peut pas être supprimé (%2)."))
                     .arg(QDir::toNativeSeparators(path), reason);
    return false;
}

bool Write(const QString &path, const QByteArray &bytes, QString *error, Links links)
{
    const Result result = WriteBytes(path, bytes, links);
    if (!result.ok && error)
        *error = result.linkRefused ? LinkRefusedMessage(path) : CannotWriteMessage(path, result.reason);
    return result.ok;
}

} // namespace SaveFile
