#include "core/files/CutShortSave.h"
#include "core/files/FileHandle.h"
#include "core/files/LinkTarget.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CutShortSave {

namespace {

constexpr char kCopyMark[] = ".backup-";
constexpr int kLetters = 6;

bool IsLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether a living save holds the copy `entry` in `folder`: it keeps its
// copy locked while it writes. A copy this user cannot open is taken as
// left (told rather than kept quiet).
bool HeldByALivingSave(int folder, const char *entry)
{
    const FileHandle copy(::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!copy.Valid())
        return false;
    struct stat status {};
    if (::fstat(copy.Fd(), &status) != 0 || !S_ISREG(status.st_mode))
        return true; // no copy a save makes
    if (::flock(copy.Fd(), LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(copy.Fd(), LOCK_UN);
    return false;
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QByteArray CopyName(const QByteArray &name, const QByteArray &letters)
{
    return '.' + name + kCopyMark + letters;
}

bool IsCopyOf(const QByteArray &entry, const QByteArray &name)
{
    const QByteArray start = CopyName(name, {});
    if (name.isEmpty() || entry.size() != start.size() + kLetters || !entry.startsWith(start))
        return false;
    for (qsizetype at = start.size(); at < entry.size(); ++at)
        if (!IsLetterOrDigit(entry[at]))
            return false;
    return true;
}

QByteArray CopyIn(int folder, const QByteArray &name)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return {};
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return {};
    }
    QByteArray found;
    while (const dirent *entry = ::readdir(entries)) {
        if (IsCopyOf(entry->d_name, name) && !HeldByALivingSave(folder, entry->d_name)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(entries);
    return found;
}

QString CopyBeside(const QString &path)
{
    int error = 0;
    const QByteArray target = LinkTarget::Resolve(QFile::encodeName(path), &error);
    if (target.isEmpty())
        return {};
    const QByteArray folderPath = LinkTarget::FolderOf(target);
    const FileHandle folder(::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return {};
    const QByteArray copy = CopyIn(folder.Fd(), LinkTarget::NameOf(target));
    if (copy.isEmpty())
        return {};
    return QDir(QFile::decodeName(folderPath)).filePath(QFile::decodeName(copy));
}

QString SaveNote(const QString &path, const QString &copy)
{
    return Sprachen::Pick(
               QStringLiteral("Ein früheres Speichern von \"%1\" wurde abgebrochen. Der ganze Inhalt, den die "
                              "Datei davor hatte, liegt weiter in \"%2\"."),
               QStringLiteral("An earlier save of \"%1\" was cut short. The whole contents the file had before "
                              "it are still kept in \"%2\"."),
               QStringLiteral("Une sauvegarde antérieure de \"%1\" a été interrompue. Le contenu complet que le "
                              "fichier avait avant elle est toujours conservé dans \"%2\"."))
        .arg(Shown(path), Shown(copy));
}

QString OpenNote(const QString &path)
{
    const QString copy = CopyBeside(path);
    if (copy.isEmpty())
        return {};
    return Sprachen::Pick(
               QStringLiteral("Ein früheres Speichern von \"%1\" wurde abgebrochen: die Datei kann Teile zweier "
                              "Fassungen enthalten. Der ganze Inhalt, den sie davor hatte, liegt in \"%2\"."),
               QStringLiteral("An earlier save of \"%1\" was cut short: the file may hold parts of two versions. "
                              "The whole contents it had before that save are kept in \"%2\"."),
               QStringLiteral("Une sauvegarde antérieure de \"%1\" a été interrompue : le fichier peut contenir "
                              "des parties de deux versions. Le contenu complet qu'il avait avant elle est "
                              "conservé dans \"%2\"."))
        .arg(Shown(path), Shown(copy));
}

} // namespace CutShortSave
