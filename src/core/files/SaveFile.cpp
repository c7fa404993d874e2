#include "core/files/SaveFile.h"
#include "core/files/CutShortSave.h"
#include "core/files/DiskSync.h"
#include "core/files/FileErrors.h"
#include "core/files/FileHandle.h"
#include "core/files/FileKind.h"
#include "core/files/InPlaceWrite.h"
#include "core/files/LinkTarget.h"
#include "core/files/ReplacedFile.h"
#include "core/files/SaveNotes.h"
#include "core/files/SaveSteps.h"
#include "core/files/TemporaryFile.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveFile {

namespace {

// A failed fsync after a successful write is what a full disk or a removed
// medium reports last; the rename must not happen then.
bool SyncToDisk(int fd, QString *reason)
{
    if (const int code = DiskSync::File(fd); code != 0) {
        *reason = FileErrors::Text(code);
        return false;
    }
    return true;
}

QString FolderNotMadeReason(const QString &folder, int code)
{
    return Sprachen::Pick(QStringLiteral("der Ordner \"%1\" kann nicht angelegt werden: %2"),
                          QStringLiteral("the folder \"%1\" cannot be created: %2"),
                          QStringLiteral("le dossier \"%1\" ne peut pas être créé : %2"))
        .arg(QFileInfo(folder).fileName(), FileErrors::Text(code));
}

// Why a save that could give the new file neither the old owner and group
// nor write the old file in place is refused.
QString OwnerWouldBeLostReason(const QString &reason)
{
    return Sprachen::Pick(
               QStringLiteral("Eigentümer und Gruppe blieben nicht erhalten, und der bisherige Inhalt kann "
                              "nicht gesichert werden: %1"),
               QStringLiteral("the owner and group would not be kept, and the previous contents cannot be kept "
                              "aside: %1"),
               QStringLiteral("le propriétaire et le groupe ne seraient pas conservés, et le contenu précédent ne "
                              "peut pas être mis de côté : %1"))
        .arg(reason);
}

// Why a save that could give the new file the old one's owner and group
// but not its ACL, and could not write the old file in place, is refused.
QString AclWouldBeLostReason(const QString &reason)
{
    return Sprachen::Pick(
               QStringLiteral("die Zugriffsrechteliste (ACL) bliebe nicht erhalten, und der bisherige Inhalt "
                              "kann nicht gesichert werden: %1"),
               QStringLiteral("the access control list (ACL) would not be kept, and the previous contents cannot "
                              "be kept aside: %1"),
               QStringLiteral("la liste de contrôle d'accès (ACL) ne serait pas conservée, et le contenu précédent "
                              "ne peut pas être mis de côté : %1"))
        .arg(reason);
}

// What a save tells after the new file took the old one's place, where the
// folder's sync or the file's close then failed for `reason`.
QString SavedButNote(const QString &path, const QString &reason)
{
    return Sprachen::Pick(
               QStringLiteral("Die Datei \"%1\" wurde gespeichert, doch danach meldet das System einen Fehler "
                              "(%2): nach einem Stromausfall kann sie ihren vorigen Inhalt haben."),
               QStringLiteral("The file \"%1\" was saved, but the system reported a fault afterwards (%2): after a "
                              "power cut it may hold its previous contents."),
               QStringLiteral("Le fichier \"%1\" a été sauvegardé, mais le système a signalé une erreur ensuite "
                              "(%2) : après une coupure de courant il peut avoir son contenu précédent."))
        .arg(QDir::toNativeSeparators(path), reason);
}

// `note` after `notes`, a line apart.
void AddNote(QString *notes, const QString &note)
{
    if (note.isEmpty())
        return;
    if (!notes->isEmpty())
        *notes += QLatin1Char('\n');
    *notes += note;
}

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

// Where a save writes: the folder, opened, and the file's name in it.
struct Place {
    FileHandle folder;
    QByteArray path; // the file's whole path
    QByteArray name;
};

// The place of `path`: the file a link there leads to where links are
// followed, else `path` itself. False with the reason the kernel gives.
bool Locate(const QString &path, Links links, Place *place, QString *reason)
{
    if (links == Links::Follow) {
        int error = 0;
        place->path = LinkTarget::Resolve(QFile::encodeName(path), &error);
        if (place->path.isEmpty()) {
            *reason = FileErrors::Text(error);
            return false;
        }
    } else {
        place->path = QFile::encodeName(path);
    }
    place->name = LinkTarget::NameOf(place->path);
    place->folder =
        FileHandle(::open(LinkTarget::FolderOf(place->path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!place->folder.Valid()) {
        *reason = FileErrors::Text(errno);
        return false;
    }
    return true;
}

// The name through which a writer reaches the temporary file `file` in the
// folder `folderPath`: its entry in the descriptor folder, or where there
// is none, its temporary name.
QString ScratchPath(const TemporaryFile &file, const QByteArray &folderPath)
{
    if (const QByteArray entry = FileKind::DescriptorEntry(file.Fd()); !entry.isEmpty())
        return QFile::decodeName(entry);
    return QFile::decodeName(folderPath + '/' + file.Name());
}

using Fill = std::function<bool(int fd, const QString &scratch, QString *reason)>;

// The steps of WriteThrough; what a save that goes through has to tell is
// added to `notes`.
Result WriteSteps(const QString &path, Links links, CutShortSave::Told told, const Fill &fill, QString *notes)
{
    Result result;
    if (path.isEmpty()) {
        result.reason = FileErrors::NoFileName();
        return result;
    }
    Place place;
    if (!Locate(path, links, &place, &result.reason))
        return result;
    const int folder = place.folder.Fd();
    const ReplacedFile old = ReplacedFile::At(folder, place.name, place.path);
    if (links == Links::Refuse && old.IsLink()) {
        result.reason = LinkReason();
        result.linkRefused = true;
        return result;
    }
    result.reason = old.Problem();
    if (!result.reason.isEmpty())
        return result;
    const std::vector<QByteArray> copies = TemporaryFile::RemoveLeftovers(folder);
    if (old.There())
        AddNote(notes, CutShortSave::SaveNote(path,
                                              CutShortSave::CopiesAmong(folder, LinkTarget::FolderOf(place.path),
                                                                        place.name, copies, &old.Status()),
                                              told));
    TemporaryFile file(folder);
    // Replacing a file, the new one is the saver's alone (0600) until it
    // has what the old one had; a new file has the mode any new file gets.
    if (!file.Open(old.There() ? 0600 : 0666, &result.reason) ||
        !fill(file.Fd(), ScratchPath(file, LinkTarget::FolderOf(place.path)), &result.reason))
        return result;
    SaveSteps::Reach(SaveSteps::Step::Filled, file.Fd());
    if (old.There()) {
        const ReplacedFile::Handover handover = old.GiveTo(file.Fd());
        if (!handover.failure.isEmpty()) {
            result.reason = handover.failure;
            return result;
        }
        // A new file that cannot have everything the old one had: the new
        // contents go into the old file, which keeps it all.
        const bool ownersKept = handover.ownerKept && handover.groupKept;
        if (!ownersKept || !handover.aclKept) {
            const InPlaceWrite::Outcome inPlace = InPlaceWrite::Write(old, folder, place.name, file.Fd());
            if (inPlace.begun) {
                result.reason = inPlace.reason;
                result.ok = result.reason.isEmpty();
                return result;
            }
            // Neither way keeps what the old file had: the users its ACL
            // named would lose their access without a word.
            result.reason =
                ownersKept ? AclWouldBeLostReason(inPlace.reason) : OwnerWouldBeLostReason(inPlace.reason);
            return result;
        }
    }
    if (!SyncToDisk(file.Fd(), &result.reason))
        return result;
    SaveSteps::Reach(SaveSteps::Step::Synced, file.Fd());
    QString afterwards;
    if (!file.Replace(place.name, &result.reason, &afterwards))
        return result;
    result.ok = true;
    if (!afterwards.isEmpty())
        AddNote(notes, SavedButNote(path, afterwards));
    return result;
}

// The routine every writer shares: `fill` writes the contents into the
// temporary file open at the descriptor (reached by name at the path it is
// given too) and gives the reason of a failure. Only a save that went
// through has a note.
Result WriteThrough(const QString &path, Links links, const Fill &fill,
                    CutShortSave::Told told = CutShortSave::Told::OnSave)
{
    QString notes;
    Result result = WriteSteps(path, links, told, fill, &notes);
    if (result.ok)
        result.note = SaveNotes::Note(notes);
    return result;
}

} // namespace

QString ReplaceProblem(const QString &path)
{
    QString refused;
    const QString target = FollowLinks(path, &refused);
    if (!refused.isEmpty())
        return refused;
    return ReplacedFile::At(target).Problem();
}

QString FollowLinks(const QString &path, QString *refused)
{
    int error = 0;
    const QByteArray target = LinkTarget::Resolve(QFile::encodeName(path), &error);
    if (!target.isEmpty())
        return QFile::decodeName(target);
    // A folder not there: the save itself then says so.
    if (refused && error != ENOENT)
        *refused = FileErrors::Text(error);
    return path;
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
    TemporaryFile::UseUnnamed(use);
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

Result WriteBytes(const QString &path, const QByteArray &bytes, Links links, CutShortSave::Told told)
{
    return WriteThrough(
        path, links,
        [&bytes](int fd, const QString &, QString *reason) {
            return WriteAllTo(fd, bytes.constData(), bytes.size(), reason);
        },
        told);
}

Result WriteVia(const QString &path, const std::function<bool(const QString &scratch, QString *reason)> &write,
                Links links)
{
    return WriteThrough(path, links,
                        [&write](int, const QString &scratch, QString *reason) { return write(scratch, reason); });
}

Result CopyBytes(const QString &source, const QString &path, Links links)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        Result result;
        result.reason = FileErrors::Translate(in.errorString());
        return result;
    }
    return WriteThrough(path, links, [&in](int fd, const QString &, QString *reason) {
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

QString FailureMessage(const QString &path, const Result &result)
{
    return result.linkRefused ? LinkRefusedMessage(path) : CannotWriteMessage(path, result.reason);
}

bool Write(const QString &path, const QByteArray &bytes, QString *error, Links links)
{
    // The note, if any, is told as the result goes.
    const Result result = WriteBytes(path, bytes, links);
    if (!result.ok && error)
        *error = FailureMessage(path, result);
    return result.ok;
}

} // namespace SaveFile
