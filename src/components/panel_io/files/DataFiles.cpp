#include "components/panel_io/files/DataFiles.h"
#include "core/files/FileErrors.h"
#include "core/files/FileKind.h"
#include "core/files/FileHandle.h"
#include "core/program/Release.h"
#include "core/program/Publics.h"
#include "core/files/SaveFile.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFiles {
namespace {

QString Canonical(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace

QString DataFolder()
{
    const QString program = WinPath::ToLocal(Publics::ProgramFolder());
    if (const QString existing = WinPath::FindExisting(WinPath::Join(program, QStringLiteral("Data")));
        !existing.isEmpty())
        return existing;
    return WinPath::Join(program, QStringLiteral("Data"));
}

namespace {

bool MadeFolder(const QString &folder, QString *reason)
{
    const QString problem = SaveFile::MakeFolder(folder);
    if (reason)
        *reason = problem;
    return problem.isEmpty();
}

} // namespace

bool EnsureDataFolder(QString *reason)
{
    return MadeFolder(DataFolder(), reason);
}

QString RecordingFolder()
{
    if (!Release::Behaviour().dataFilesInProgramFolder)
        return DataFolder();
    QString program = WinPath::ToLocal(Publics::ProgramFolder());
    while (program.size() > 1 && program.endsWith(QLatin1Char('/')))
        program.chop(1);
    return program;
}

bool EnsureRecordingFolder(QString *reason)
{
    return MadeFolder(RecordingFolder(), reason);
}

QString PlainName(const QString &stored)
{
    const QString name = Publics::ValidFileName(WinPath::FilePart(stored)).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString WritablePath(const QString &stored)
{
    const QString name = PlainName(stored);
    if (name.isEmpty())
        return {};
    const QString inData = WinPath::Join(DataFolder(), name);
    if (const QString found = WinPath::FindExisting(inData); !found.isEmpty())
        return found;
    const QString project = WinPath::ToLocal(Publics::ProjectFolder());
    if (!project.isEmpty())
        if (const QString found = WinPath::FindExisting(WinPath::Join(project, name)); !found.isEmpty())
            return found;
    return inData;
}

bool MayReplace(const QString &localPath)
{
    const QFileInfo info(localPath);
    // What lies there is left to the write, which refuses a link, a folder
    // or what is no plain file on what it opened, and says why.
    const QString folder = Canonical(info.absolutePath());
    if (folder.isEmpty())
        return false;
    const QString data = Canonical(DataFolder());
    const QString project = Publics::ProjectFolder().isEmpty() ? QString()
                                                               : Canonical(WinPath::ToLocal(Publics::ProjectFolder()));
    return folder == data || (!project.isEmpty() && folder == project);
}

bool AppendBytes(const QString &localPath, const QByteArray &bytes, QString *error)
{
    // Not following a link in the last place, and not waiting on a pipe. A
    // file that is there is opened as it is; only a missing one is made, so
    // that the mode looked at below is the one of the file this descriptor
    // writes, not of one looked up before another took its place.
    const QByteArray name = QFile::encodeName(localPath);
    // What is no plain file is not opened at all (a device may act when
    // opened): looked at first on a descriptor that opens nothing.
    if (const FileHandle place(::open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)); place.Valid()) {
        struct stat kind {};
        // A link is left to the open, which refuses it.
        if (::fstat(place.Fd(), &kind) == 0 && !S_ISLNK(kind.st_mode) && !FileKind::IsPlain(kind.st_mode)) {
            if (error)
                *error = SaveFile::CannotWriteMessage(localPath, FileErrors::Text(FileKind::Refusal(kind.st_mode)));
            return false;
        }
    }
    constexpr int kAppend = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    bool making = false; // the last open tried to make the file
    for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
        making = false;
        fd = ::open(name.constData(), kAppend);
        if (fd < 0 && errno == ENOENT) {
            making = true;
            fd = ::open(name.constData(), kAppend | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST)
                continue; // made by another in between: opened as it is
        }
        break;
    }
    if (fd < 0) {
        const int e = errno;
        // A file there that this user may not write is read-only for him, in
        // the words a save uses; a folder that takes no new file is named by
        // the system's reason.
        const bool readOnly = !making && (e == EACCES || e == EPERM);
        // A pipe that took its place in between (no reader: ENXIO) is no
        // plain file either.
        if (error)
            *error = e == ELOOP   ? SaveFile::LinkRefusedMessage(localPath)
                     : readOnly ? SaveFile::CannotWriteMessage(localPath, FileErrors::ReadOnlyFile())
                     : e == ENXIO ? SaveFile::CannotWriteMessage(localPath, FileErrors::NotPlainFile())
                                  : SaveFile::CannotWriteMessage(localPath, FileErrors::Text(e));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !FileKind::IsPlain(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = SaveFile::CannotWriteMessage(localPath, FileErrors::NotPlainFile());
        return false;
    }
    // A file read-only by its mode is so for every user, root too.
    if (!making && !SaveFile::ModeLetsWrite(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = SaveFile::CannotWriteMessage(localPath, FileErrors::ReadOnlyFile());
        return false;
    }
    qsizetype done = 0;
    int failure = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    // The part of the bytes that did go in comes out again, unless another
    // program appended in the meantime: a later append must not run on from
    // a cut line.
    struct stat after {};
    if (failure != 0 && done > 0 && ::fstat(fd, &after) == 0 && after.st_size == st.st_size + done)
        static_cast<void>(::ftruncate(fd, st.st_size));
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return true;
    if (error)
        *error = SaveFile::CannotWriteMessage(localPath, FileErrors::Text(failure));
    return false;
}

bool ReplaceFile(const QString &localPath, const QByteArray &bytes, QString *error)
{
    return SaveFile::Write(localPath, bytes, error, SaveFile::Links::Refuse);
}

} // namespace DataFiles
