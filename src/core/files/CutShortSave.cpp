#include "core/files/CutShortSave.h"
#include "core/files/FileHandle.h"
#include "core/files/FileKind.h"
#include "core/files/LinkTarget.h"
#include "core/text/Sprachen.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace CutShortSave {

namespace {

constexpr char kCopyMark[] = ".backup-";
constexpr qsizetype kMarkSize = sizeof kCopyMark - 1;
constexpr int kLetters = 6;
constexpr int kHashDigits = 16;
// What a copy's short name holds besides the start of the file's name:
// ".", the mark, the digits, "-" and the letters.
constexpr qsizetype kShortFrame = 1 + kMarkSize + kHashDigits + 1 + kLetters;
// The name earlier versions gave the copy of a file whose name was too long.
constexpr char kLongNameCopy[] = ".zentrova-backup-";

bool IsLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool AllOf(const char *from, const char *to, bool (*test)(char))
{
    return std::all_of(from, to, test);
}

// Whether `entry` (`size` bytes) ends in six letters after `mark`.
bool EndsInLettersAfter(const char *entry, size_t size, const char *mark, size_t markSize)
{
    if (size < markSize + kLetters)
        return false;
    const char *letters = entry + size - kLetters;
    return std::memcmp(letters - markSize, mark, markSize) == 0 && AllOf(letters, entry + size, IsLetterOrDigit);
}

// ".NAME.backup-" and six letters.
bool HasWholeForm(const char *entry, size_t size)
{
    return entry[0] == '.' && size >= 2 + kMarkSize + kLetters &&
           EndsInLettersAfter(entry, size, kCopyMark, kMarkSize);
}

// ".HEAD.backup-", sixteen hex digits, "-" and six letters (HEAD may be
// empty).
bool HasShortForm(const char *entry, size_t size)
{
    if (entry[0] != '.' || size < size_t(kShortFrame) || !EndsInLettersAfter(entry, size, "-", 1))
        return false;
    const char *digits = entry + size - kLetters - 1 - kHashDigits;
    return AllOf(digits, digits + kHashDigits, IsHexDigit) && std::memcmp(digits - kMarkSize, kCopyMark, kMarkSize) == 0;
}

bool HasLongNameForm(const char *entry, size_t size)
{
    const size_t start = sizeof kLongNameCopy - 1;
    return size == start + kLetters && std::memcmp(entry, kLongNameCopy, start) == 0 &&
           AllOf(entry + start, entry + size, IsLetterOrDigit);
}

// The first digits of the name's SHA-256, which tie a short name to it.
QByteArray NameDigits(const QByteArray &name)
{
    return QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(kHashDigits);
}

// The whole form of the copy's name.
QByteArray WholeName(const QByteArray &name, const QByteArray &letters)
{
    return '.' + name + kCopyMark + letters;
}

// The start of `name`, at most `size` bytes of whole characters (UTF-8).
QByteArray Head(const QByteArray &name, qsizetype size)
{
    qsizetype cut = std::clamp<qsizetype>(size, 0, name.size());
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

// Whether the whole form of a copy of `name` is too long for the folder.
bool TooLongForWholeForm(const QByteArray &name, long longest)
{
    return longest > 0 && name.size() + 1 + kMarkSize + kLetters > longest;
}

// Whether the copy `entry` in `folder` is no cut-short save's: a living
// save keeps its copy locked while it writes. A copy this user cannot open
// is taken as left (told rather than kept quiet).
bool IsNoLeftCopy(int folder, const char *entry)
{
    // Anything but a plain file is no copy a save makes (and is not opened).
    struct stat there {};
    if (::fstatat(folder, entry, &there, AT_SYMLINK_NOFOLLOW) != 0 || !FileKind::IsPlain(there.st_mode))
        return true;
    const FileHandle copy(::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!copy.Valid())
        return false;
    struct stat status {};
    if (::fstat(copy.Fd(), &status) != 0 || !FileKind::IsPlain(status.st_mode))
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

QString UserName(uid_t uid)
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    QByteArray buffer(16384, Qt::Uninitialized);
    if (::getpwuid_r(uid, &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// The sentences every note ends with: whose the copy is (where the file's
// owner is another) and what to do with it.
QString CopyAdvice(const QString &owner)
{
    QString advice;
    if (!owner.isEmpty())
        advice = Sprachen::Pick(QStringLiteral(" Die Kopie gehört dem Benutzer \"%1\"."),
                                QStringLiteral(" The copy belongs to the user \"%1\"."),
                                QStringLiteral(" La copie appartient à l'utilisateur \"%1\"."))
                     .arg(owner);
    return advice + Sprachen::Pick(QStringLiteral(" Ist die Datei geprüft, kann die Kopie gelöscht werden; bis "
                                                  "dahin meldet jedes Speichern und Öffnen der Datei dies."),
                                   QStringLiteral(" Once the file is checked, the copy may be deleted; until then "
                                                  "every save and open of the file tells this."),
                                   QStringLiteral(" Une fois le fichier vérifié, la copie peut être supprimée ; "
                                                  "jusque-là, chaque sauvegarde et chaque ouverture du fichier le "
                                                  "signale."));
}

// A left copy beside a file: its whole path and its owner where that is
// not the file's.
struct Left {
    QString path;
    QString owner;
};

Left FindBeside(const QString &path)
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
    const QByteArray name = LinkTarget::NameOf(target);
    const QByteArray copy = CopyAmong(folder.Fd(), name, entries);
    if (copy.isEmpty())
        return {};
    struct stat file {};
    const bool fileThere = ::fstatat(folder.Fd(), name.constData(), &file, AT_SYMLINK_NOFOLLOW) == 0;
    return {QDir(QFile::decodeName(folderPath)).filePath(QFile::decodeName(copy)),
            fileThere ? OtherOwner(folder.Fd(), copy, file) : QString()};
}

} // namespace

long NameLimit(int folder)
{
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    return longest > 0 ? longest : NAME_MAX;
}

QByteArray CopyName(const QByteArray &name, const QByteArray &letters, long longest)
{
    if (!TooLongForWholeForm(name, longest))
        return WholeName(name, letters);
    return '.' + Head(name, qsizetype(longest) - kShortFrame) + kCopyMark + NameDigits(name) + '-' + letters;
}

bool MayBeCopy(const char *entry)
{
    // Asked of every entry of a folder: no copy is made.
    if (entry[0] != '.')
        return false;
    const size_t size = std::strlen(entry);
    return HasWholeForm(entry, size) || HasShortForm(entry, size) || HasLongNameForm(entry, size);
}

bool IsCopyOf(const QByteArray &entry, const QByteArray &name, long longest)
{
    if (name.isEmpty() || entry.isEmpty())
        return false;
    const size_t size = size_t(entry.size());
    if (HasWholeForm(entry.constData(), size) && entry.size() == name.size() + 1 + kMarkSize + kLetters &&
        entry.startsWith(WholeName(name, {})))
        return true;
    if (HasShortForm(entry.constData(), size)) {
        const qsizetype head = entry.size() - kShortFrame;
        return head <= name.size() && std::memcmp(entry.constData() + 1, name.constData(), size_t(head)) == 0 &&
               entry.mid(1 + head + kMarkSize, kHashDigits) == NameDigits(name);
    }
    return HasLongNameForm(entry.constData(), size) && TooLongForWholeForm(name, longest);
}

QByteArray CopyAmong(int folder, const QByteArray &name, const std::vector<QByteArray> &entries)
{
    const long longest = NameLimit(folder);
    for (const QByteArray &entry : entries)
        if (IsCopyOf(entry, name, longest) && !IsNoLeftCopy(folder, entry.constData()))
            return entry;
    return {};
}

QString CopyBeside(const QString &path)
{
    return FindBeside(path).path;
}

QString OtherOwner(int folder, const QByteArray &copy, const struct stat &file)
{
    struct stat status {};
    if (::fstatat(folder, copy.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || status.st_uid == file.st_uid)
        return {};
    return UserName(status.st_uid);
}

QString SaveNote(const QString &path, const QString &copy, const QString &owner)
{
    return Sprachen::Pick(
               QStringLiteral("Ein früheres Speichern von \"%1\" wurde abgebrochen. Der ganze Inhalt, den die "
                              "Datei davor hatte, liegt weiter in \"%2\"."),
               QStringLiteral("An earlier save of \"%1\" was cut short. The whole contents the file had before "
                              "it are still kept in \"%2\"."),
               QStringLiteral("Une sauvegarde antérieure de \"%1\" a été interrompue. Le contenu complet que le "
                              "fichier avait avant elle est toujours conservé dans \"%2\"."))
               .arg(Shown(path), Shown(copy)) +
           CopyAdvice(owner);
}

QString OpenNote(const QString &path)
{
    const Left left = FindBeside(path);
    if (left.path.isEmpty())
        return {};
    return Sprachen::Pick(
               QStringLiteral("Ein früheres Speichern von \"%1\" wurde abgebrochen: die Datei kann Teile zweier "
                              "Fassungen enthalten. Der ganze Inhalt, den sie davor hatte, liegt in \"%2\"."),
               QStringLiteral("An earlier save of \"%1\" was cut short: the file may hold parts of two versions. "
                              "The whole contents it had before that save are kept in \"%2\"."),
               QStringLiteral("Une sauvegarde antérieure de \"%1\" a été interrompue : le fichier peut contenir "
                              "des parties de deux versions. Le contenu complet qu'il avait avant elle est "
                              "conservé dans \"%2\"."))
               .arg(Shown(path), Shown(left.path)) +
           CopyAdvice(left.owner);
}

} // namespace CutShortSave
