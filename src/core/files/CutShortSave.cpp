#include "core/files/CutShortSave.h"
#include "core/files/FileHandle.h"
#include "core/files/LinkTarget.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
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

// Whether the copy `entry` in `folder` is no cut-short save's: a living
// save keeps its copy locked while it writes. A copy this user cannot open
// is taken as left (told rather than kept quiet).
bool IsNoLeftCopy(int folder, const char *entry)
{
    // Anything but a plain file is no copy a save makes (and is not opened).
    struct stat there {};
    if (::fstatat(folder, entry, &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode))
        return true;
    const FileHandle copy(::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!copy.Valid())
        return false;
    struct stat status {};
    if (::fstat(copy.Fd(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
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

bool MayBeCopy(const char *entry)
{
    // Asked of every entry of a folder: no copy is made.
    if (entry[0] != '.')
        return false;
    const size_t size = std::strlen(entry);
    const size_t markSize = sizeof kCopyMark - 1;
    if (size < 2 + markSize + kLetters)
        return false;
    const char *letters = entry + size - kLetters;
    if (std::memcmp(letters - markSize, kCopyMark, markSize) != 0)
        return false;
    return std::all_of(letters, entry + size, IsLetterOrDigit);
}

bool IsCopyOf(const QByteArray &entry, const QByteArray &name)
{
    const QByteArray start = CopyName(name, {});
    return !name.isEmpty() && entry.size() == start.size() + kLetters && entry.startsWith(start) &&
           MayBeCopy(entry.constData());
}

QByteArray CopyAmong(int folder, const QByteArray &name, const std::vector<QByteArray> &entries)
{
    for (const QByteArray &entry : entries)
        if (IsCopyOf(entry, name) && !IsNoLeftCopy(folder, entry.constData()))
            return entry;
    return {};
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
    std::vector<QByteArray> entries;
    if (const int listing = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); listing >= 0) {
        if (DIR *all = ::fdopendir(listing)) {
            while (const dirent *entry = ::readdir(all))
                if (MayBeCopy(entry->d_name))
                    entries.emplace_back(entry->d_name);
            ::closedir(all);
        } else {
            ::close(listing);
        }
    }
    const QByteArray copy = CopyAmong(folder.Fd(), LinkTarget::NameOf(target), entries);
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
