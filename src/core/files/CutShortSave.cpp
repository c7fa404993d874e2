/*
 * Names, finds and reports the whole copies that an in-place save leaves beside a file. CopyName
 * builds a copy's name in the whole form, or in the short form when the folder's name limit is too
 * small for it. MayBeCopy filters a folder listing cheaply, and IsCopyOf ties each candidate to
 * one file's name. CopiesBeside resolves the path, opens its folder and lists candidates, then
 * CopiesAmong drops copies a running save holds locked, records each copy's path, time and owner,
 * and sorts them. Note turns that list into sentences in the current language for SaveNote and
 * OpenNote.
 */
#include "core/files/CutShortSave.h"
#include "core/files/FileHandle.h"
#include "core/files/FileKind.h"
#include "core/files/LinkTarget.h"
#include "core/text/Sprachen.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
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

// Both forms place this mark between the file's name and what follows; kMarkSize is its length
// without the terminating NUL, 8 bytes.
constexpr char kCopyMark[] = ".backup-";
constexpr qsizetype kMarkSize = sizeof kCopyMark - 1;
constexpr int kLetters = 6;
// With the 8-byte mark these make kShortFrame 1 + 8 + 16 + 1 + 6 = 32 bytes, so in a folder taking
// 255-byte names a short name keeps at most 223 bytes of the file's name.
constexpr int kHashDigits = 16;
// What a copy's short name holds besides the start of the file's name:
// ".", the mark, the digits, "-" and the letters.
constexpr qsizetype kShortFrame = 1 + kMarkSize + kHashDigits + 1 + kLetters;
// The name earlier versions gave the copy of a file whose name was too long.
constexpr char kLongNameCopy[] = ".zentrova-backup-";

// Only ASCII letters and digits count, so the test does not depend on the locale; every form's six
// trailing letters are checked with it.
bool IsLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Only lower-case hex digits are accepted, matching what toHex gives in NameDigits, so naming and
// matching agree.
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
    // Keeps the pointer arithmetic below inside the entry: with fewer bytes than mark plus letters
    // there is nothing before the letters to compare.
    if (size < markSize + kLetters)
        return false;
    const char *letters = entry + size - kLetters;
    return std::memcmp(letters - markSize, mark, markSize) == 0 && AllOf(letters, entry + size, IsLetterOrDigit);
}

// ".NAME.backup-" and six letters.
bool HasWholeForm(const char *entry, size_t size)
{
    // The minimum of 2 + 8 + 6 = 16 bytes demands at least one byte of name between the leading
    // dot and the mark.
    return entry[0] == '.' && size >= 2 + kMarkSize + kLetters &&
           EndsInLettersAfter(entry, size, kCopyMark, kMarkSize);
}

// ".HEAD.backup-", sixteen hex digits, "-" and six letters (HEAD may be
// empty).
bool HasShortForm(const char *entry, size_t size)
{
    // At least kShortFrame (32) bytes guarantees that the digits and the mark located below lie
    // after the leading dot; the head between them may be empty.
    if (entry[0] != '.' || size < size_t(kShortFrame) || !EndsInLettersAfter(entry, size, "-", 1))
        return false;
    // Walks back from the end past six letters and the "-": for a 40-byte entry the digits start
    // at byte 40 - 6 - 1 - 16 = 17, the mark is bytes 9 to 16, and the head is bytes 1 to 8.
    const char *digits = entry + size - kLetters - 1 - kHashDigits;
    return AllOf(digits, digits + kHashDigits, IsHexDigit) && std::memcmp(digits - kMarkSize, kCopyMark, kMarkSize) == 0;
}

// Exactly the fixed prefix plus six letters, 17 + 6 = 23 bytes, with nothing of the file's name in
// it; the prefix supplies the leading dot.
bool HasLongNameForm(const char *entry, size_t size)
{
    const size_t start = sizeof kLongNameCopy - 1;
    return size == start + kLetters && std::memcmp(entry, kLongNameCopy, start) == 0 &&
           AllOf(entry + start, entry + size, IsLetterOrDigit);
}

// The first digits of the name's SHA-256, which tie a short name to it.
QByteArray NameDigits(const QByteArray &name)
{
    // Sixteen hex digits are the first eight bytes of the digest; CopyName and IsCopyOf both call
    // this, so a short name and its match use the same digits.
    return QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(kHashDigits);
}

// The whole form of the copy's name.
QByteArray WholeName(const QByteArray &name, const QByteArray &letters)
{
    // With empty letters this is the prefix that IsCopyOf compares whole-form entries against.
    return '.' + name + kCopyMark + letters;
}

// The start of `name`, at most `size` bytes of whole characters (UTF-8).
QByteArray Head(const QByteArray &name, qsizetype size)
{
    // Clamping keeps a negative or oversized request within the name; a request beyond the name's
    // size returns it whole.
    qsizetype cut = std::clamp<qsizetype>(size, 0, name.size());
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls at a character start:
    // for "aé" (61 C3 A9) with size 2, byte 2 is A9, so the cut becomes 1 and the head is "a".
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

// Whether the whole form of a copy of `name` is too long for the folder.
bool TooLongForWholeForm(const QByteArray &name, long longest)
{
    // The whole form adds 1 + 8 + 6 = 15 bytes, so with a limit of 255 a 240-byte name fits and a
    // 241-byte name does not; a limit of zero or less is never taken as too long.
    return longest > 0 && name.size() + 1 + kMarkSize + kLetters > longest;
}

// Whether the copy `entry` in `folder` is no cut-short save's: a living
// save keeps its copy locked while it writes. A copy this user cannot open
// is taken as left (told rather than kept quiet).
bool IsNoLeftCopy(int folder, const char *entry)
{
    // Anything but a plain file is no copy a save makes (and is not opened).
    struct stat there {};
    // Checked without following a link, so a link or other non-plain entry named like a copy is
    // dropped before anything opens it.
    if (::fstatat(folder, entry, &there, AT_SYMLINK_NOFOLLOW) != 0 || !FileKind::IsPlain(there.st_mode))
        return true;
    // Opened read-only only to ask for its lock; O_NOFOLLOW refuses a link that took the entry's
    // place since the check above.
    const FileHandle copy(::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A failed open (no permission, or the entry gone) counts as a left copy, so the user is told
    // of it rather than it being hidden.
    if (!copy.Valid())
        return false;
    struct stat status {};
    // The entry is checked again through the descriptor, since it may have changed between fstatat
    // and openat.
    if (::fstat(copy.Fd(), &status) != 0 || !FileKind::IsPlain(status.st_mode))
        return true;
    // A non-blocking shared lock fails with EWOULDBLOCK while another holds an exclusive lock, as
    // a save that is still writing does; that entry is skipped. Any other flock failure leaves it
    // counted as left.
    if (::flock(copy.Fd(), LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(copy.Fd(), LOCK_UN);
    // The shared lock taken only to test is released at once, so it does not hold up a save that
    // starts next.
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
    // The passwd record's strings are stored in this buffer; if the lookup fails or finds no
    // entry, including when the buffer is too small, the numeric uid is shown instead.
    QByteArray buffer(16384, Qt::Uninitialized);
    if (::getpwuid_r(uid, &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QByteArray JoinedPath(const QByteArray &folder, const QByteArray &name)
{
    // Keeps a folder path that already ends in a slash, such as "/", from getting a second one:
    // "/" and "x" give "/x".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// A copy as a note names it: its whole path, since when it lies there, and
// whose it is where the file's owner is another.
QString Item(const LeftCopy &copy)
{
    // Pick receives the German, English and French texts in that order and returns the one for the
    // current language; the date format follows that language.
    const QString made = copy.made.toString(Sprachen::Pick(QStringLiteral("dd.MM.yyyy HH:mm:ss"),
                                                            QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                                            QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // An empty owner means the copy has the same owner as the file, or that its owner could not be
    // learned, so the owner clause is left out.
    if (copy.owner.isEmpty())
        return Sprachen::Pick(QStringLiteral("\"%1\" (vom %2)"), QStringLiteral("\"%1\" (from %2)"),
                              QStringLiteral("\"%1\" (du %2)"))
            .arg(Shown(copy.path), made);
    return Sprachen::Pick(QStringLiteral("\"%1\" (vom %2, gehört dem Benutzer \"%3\")"),
                          QStringLiteral("\"%1\" (from %2, belongs to the user \"%3\")"),
                          QStringLiteral("\"%1\" (du %2, appartient à l'utilisateur \"%3\")"))
        .arg(Shown(copy.path), made, copy.owner);
}

// The one copy a cut-short save of the file left.
QString OneCopy(const QString &path, const LeftCopy &copy, bool opening)
{
    // On opening, the note warns that the file may be a mix; a save's note only says that the copy
    // is still kept.
    if (opening)
        return Sprachen::Pick(
                   QStringLiteral("Ein früheres Speichern von \"%1\" wurde abgebrochen: die Datei kann Teile zweier "
                                  "Fassungen enthalten. Der ganze Inhalt, den sie davor hatte, liegt in %2."),
                   QStringLiteral("An earlier save of \"%1\" was cut short: the file may hold parts of two "
                                  "versions. The whole contents it had before that save are kept in %2."),
                   QStringLiteral("Une sauvegarde antérieure de \"%1\" a été interrompue : le fichier peut "
                                  "contenir des parties de deux versions. Le contenu complet qu'il avait avant elle "
                                  "est conservé dans %2."))
            .arg(Shown(path), Item(copy));
    return Sprachen::Pick(QStringLiteral("Ein früheres Speichern von \"%1\" wurde abgebrochen. Der ganze Inhalt, den "
                                         "die Datei davor hatte, liegt weiter in %2."),
                          QStringLiteral("An earlier save of \"%1\" was cut short. The whole contents the file had "
                                         "before it are still kept in %2."),
                          QStringLiteral("Une sauvegarde antérieure de \"%1\" a été interrompue. Le contenu complet "
                                         "que le fichier avait avant elle est toujours conservé dans %2."))
        .arg(Shown(path), Item(copy));
}

// The copies several cut-short saves of the file left, the newest first:
// the newer ones may hold the mix an older one left.
QString SeveralCopies(const QString &path, const std::vector<LeftCopy> &copies, bool opening)
{
    // Items keep the order of the copies, so the newest is listed first, as the sentence says.
    QStringList items;
    for (const LeftCopy &copy : copies)
        items << Item(copy);
    // Counts only the copies passed in, which Note limits to this file's own copies, excluding
    // long-name ones.
    const QString count = QString::number(copies.size());
    const QString head =
        opening ? Sprachen::Pick(QStringLiteral("%1 frühere Speichervorgänge von \"%2\" wurden abgebrochen: die Datei "
                                                "kann Teile zweier Fassungen enthalten."),
                                 QStringLiteral("%1 earlier saves of \"%2\" were cut short: the file may hold parts of "
                                                "two versions."),
                                 QStringLiteral("%1 sauvegardes antérieures de \"%2\" ont été interrompues : le fichier "
                                                "peut contenir des parties de deux versions."))
                      .arg(count, Shown(path))
                : Sprachen::Pick(QStringLiteral("%1 frühere Speichervorgänge von \"%2\" wurden abgebrochen."),
                                 QStringLiteral("%1 earlier saves of \"%2\" were cut short."),
                                 QStringLiteral("%1 sauvegardes antérieures de \"%2\" ont été interrompues."))
                      .arg(count, Shown(path));
    // The head sentence gives the count, and this tail lists the copies and explains that only the
    // oldest is sure to be whole.
    return head + Sprachen::Pick(QStringLiteral(" Jeder ließ eine Kopie dessen zurück, was die Datei davor enthielt, "
                                                "die neueste zuerst: %1. Die älteste enthält den ganzen Inhalt, den die "
                                                "Datei vor dem ersten dieser Speichervorgänge hatte; eine neuere kann "
                                                "Teile zweier Fassungen enthalten, die ein früherer von ihnen "
                                                "hinterließ."),
                                 QStringLiteral(" Each left a copy of what the file held before it, the newest first: "
                                                "%1. The oldest holds the whole contents the file had before the first "
                                                "of these saves; a newer one may hold parts of two versions that an "
                                                "earlier of them left."),
                                 QStringLiteral(" Chacune a laissé une copie de ce que le fichier contenait avant elle, "
                                                "la plus récente d'abord : %1. La plus ancienne conserve le contenu "
                                                "complet que le fichier avait avant la première de ces sauvegardes ; "
                                                "une plus récente peut contenir des parties de deux versions laissées "
                                                "par une sauvegarde antérieure."))
                      .arg(items.join(QStringLiteral(", ")));
}

// A copy an earlier version left for a file with a long name: whose of the
// folder's long-named files it is cannot be known.
QString CopyOfSomeLongName(const QString &path, const LeftCopy &copy)
{
    // %1 is the file the note is about and %2 is the copy, because the copy could belong to any
    // long-named file in the folder.
    return Sprachen::Pick(
               QStringLiteral("Eine frühere Version des Programms hinterließ %2, als das Speichern einer Datei mit "
                              "langem Namen in diesem Ordner abgebrochen wurde: sie enthält den ganzen Inhalt, den "
                              "diese Datei davor hatte, und ist die Kopie von \"%1\" oder einer anderen Datei dieses "
                              "Ordners mit ebenso langem Namen; welcher, lässt sich nicht erkennen."),
               QStringLiteral("An earlier version of the program left %2 when a save of a file with a long name in "
                              "this folder was cut short: it holds the whole contents that file had before, and is "
                              "the copy of \"%1\" or of another file of this folder with a name as long; which one "
                              "cannot be known."),
               QStringLiteral("Une version antérieure du programme a laissé %2 lors d'une sauvegarde interrompue "
                              "d'un fichier au nom long de ce dossier : elle contient le contenu complet que ce "
                              "fichier avait avant, et est la copie de \"%1\" ou d'un autre fichier de ce dossier au "
                              "nom aussi long ; lequel, on ne peut pas le savoir."))
        .arg(Shown(path), Item(copy));
}

// The sentence every note ends with: what to do with the copies, and what
// tells this again until then.
QString CopyAdvice(size_t copies, Told told)
{
    // Singular or plural follows the total that Note passes in, which includes long-name copies.
    const QString mayGo =
        copies == 1 ? Sprachen::Pick(QStringLiteral(" Ist die Datei geprüft, kann die Kopie gelöscht werden; "),
                                     QStringLiteral(" Once the file is checked, the copy may be deleted; "),
                                     QStringLiteral(" Une fois le fichier vérifié, la copie peut être supprimée ; "))
                    : Sprachen::Pick(QStringLiteral(" Ist die Datei geprüft, können die Kopien gelöscht werden; "),
                                     QStringLiteral(" Once the file is checked, the copies may be deleted; "),
                                     QStringLiteral(" Une fois le fichier vérifié, les copies peuvent être "
                                                    "supprimées ; "));
    // The tail names what repeats the note, so it matches where Told says it is shown again.
    if (told == Told::OnSaveAndOpen)
        return mayGo + Sprachen::Pick(QStringLiteral("bis dahin meldet jedes Speichern und Öffnen der Datei dies."),
                                      QStringLiteral("until then every save and open of the file tells this."),
                                      QStringLiteral("jusque-là, chaque sauvegarde et chaque ouverture du fichier "
                                                     "le signale."));
    return mayGo + Sprachen::Pick(QStringLiteral("bis dahin meldet jedes Speichern der Datei dies."),
                                  QStringLiteral("until then every save of the file tells this."),
                                  QStringLiteral("jusque-là, chaque sauvegarde du fichier le signale."));
}

// What a save or an open of the file at `path` tells of `copies`.
QString Note(const QString &path, const std::vector<LeftCopy> &copies, bool opening, Told told)
{
    // No copies give an empty string, so callers can test for nothing to tell.
    if (copies.empty())
        return {};
    // This file's own copies share one sentence, and each long-name copy gets its own sentence
    // after them, following the order CopiesAmong sorts into.
    std::vector<LeftCopy> own;
    QStringList sentences;
    for (const LeftCopy &copy : copies)
        if (!copy.ofALongName)
            own.push_back(copy);
    if (own.size() == 1)
        sentences << OneCopy(path, own.front(), opening);
    else if (own.size() > 1)
        sentences << SeveralCopies(path, own, opening);
    for (const LeftCopy &copy : copies)
        if (copy.ofALongName)
            sentences << CopyOfSomeLongName(path, copy);
    // Sentences are joined with a space, and CopyAdvice supplies its own leading space; with only
    // long-name copies the note is just their sentences and the advice.
    return sentences.join(QLatin1Char(' ')) + CopyAdvice(copies.size(), told);
}

// The entries of the folder open at `folder` that may be copies.
std::vector<QByteArray> MaybeCopiesIn(int folder)
{
    std::vector<QByteArray> entries;
    // The folder descriptor may be opened with O_PATH, which cannot be listed, so "." is opened
    // again for reading; if that fails, the result has no entries.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return entries;
    // When fdopendir succeeds it owns `listing` and closedir closes it; when it fails, `listing`
    // is closed here.
    DIR *all = ::fdopendir(listing);
    if (!all) {
        ::close(listing);
        return entries;
    }
    // "." and ".." fail MayBeCopy because they are shorter than any form.
    while (const dirent *entry = ::readdir(all))
        if (MayBeCopy(entry->d_name))
            entries.emplace_back(entry->d_name);
    ::closedir(all);
    return entries;
}

} // namespace

long NameLimit(int folder)
{
    // fpathconf gives -1 on error or when there is no set limit; NAME_MAX is used in that case.
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    return longest > 0 ? longest : NAME_MAX;
}

QByteArray CopyName(const QByteArray &name, const QByteArray &letters, long longest)
{
    if (!TooLongForWholeForm(name, longest))
        return WholeName(name, letters);
    // For a 241-byte name with a limit of 255, the head is at most 255 - 32 = 223 bytes (fewer if
    // a character would be split), and the name comes to 255 bytes or less.
    return '.' + Head(name, qsizetype(longest) - kShortFrame) + kCopyMark + NameDigits(name) + '-' + letters;
}

bool MayBeCopy(const char *entry)
{
    // Asked of every entry of a folder: no copy is made.
    if (entry[0] != '.')
        return false;
    // strlen runs only after the first-byte test, since every entry of a folder passes through
    // here.
    const size_t size = std::strlen(entry);
    return HasWholeForm(entry, size) || HasShortForm(entry, size) || HasLongNameForm(entry, size);
}

bool IsCopyOf(const QByteArray &entry, const QByteArray &name, long longest)
{
    // Empty inputs are rejected here, so the form tests below can read entry[0].
    if (name.isEmpty() || entry.isEmpty())
        return false;
    const size_t size = size_t(entry.size());
    // Both the length and the prefix must match: ".a.txt.backup-Q1w2E3" is 20 bytes, 5 + 15, and
    // starts with ".a.txt.backup-", so it is a copy of "a.txt" but not of "a.tx".
    if (HasWholeForm(entry.constData(), size) && entry.size() == name.size() + 1 + kMarkSize + kLetters &&
        entry.startsWith(WholeName(name, {})))
        return true;
    if (HasShortForm(entry.constData(), size)) {
        // The head is the entry size minus 32: the bytes of the name kept. After the head matches
        // the name's start, the digits at 1 + head + 8 must equal this name's own, so another name
        // with the same head does not match.
        const qsizetype head = entry.size() - kShortFrame;
        return head <= name.size() && std::memcmp(entry.constData() + 1, name.constData(), size_t(head)) == 0 &&
               entry.mid(1 + head + kMarkSize, kHashDigits) == NameDigits(name);
    }
    // A long-name copy matches every file in the folder whose name is too long for the whole form.
    return HasLongNameForm(entry.constData(), size) && TooLongForWholeForm(name, longest);
}

std::vector<LeftCopy> CopiesAmong(int folder, const QByteArray &folderPath, const QByteArray &name,
                                  const std::vector<QByteArray> &entries, const struct stat *file)
{
    struct Found {
        LeftCopy copy;
        struct timespec made;
        QByteArray entry;
    };
    std::vector<Found> found;
    // Uses the folder's own limit, the same value CopyName received when the copy was named, so
    // both agree on which form applies.
    const long longest = NameLimit(folder);
    for (const QByteArray &entry : entries) {
        struct stat status {};
        // The pure name test runs first, then IsNoLeftCopy opens and locks the entry, and the last
        // fstatat reads the times; an entry that vanished in between is skipped.
        if (!IsCopyOf(entry, name, longest) || IsNoLeftCopy(folder, entry.constData()) ||
            ::fstatat(folder, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        Found each;
        each.copy.path = QFile::decodeName(JoinedPath(folderPath, entry));
        // Converts to milliseconds for display; the full timespec is kept in `made` for sorting,
        // so copies within one millisecond still order.
        each.copy.made = QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 +
                                                        status.st_mtim.tv_nsec / 1000000);
        // Without the file's status there is no owner to compare with, so the owner stays empty.
        each.copy.owner = file ? OtherOwner(folder, entry, *file) : QString();
        each.copy.ofALongName = HasLongNameForm(entry.constData(), size_t(entry.size()));
        each.made = status.st_mtim;
        each.entry = entry;
        found.push_back(std::move(each));
    }
    // The newest first; an earlier version's copies of long names last.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        // Returning b's flag puts a first exactly when only b is a long-name copy.
        if (a.copy.ofALongName != b.copy.ofALongName)
            return b.copy.ofALongName;
        if (a.made.tv_sec != b.made.tv_sec)
            return a.made.tv_sec > b.made.tv_sec;
        if (a.made.tv_nsec != b.made.tv_nsec)
            return a.made.tv_nsec > b.made.tv_nsec;
        // Equal times fall back to comparing the entries' bytes, so the order does not depend on
        // the listing order.
        return a.entry < b.entry;
    });
    std::vector<LeftCopy> copies;
    for (Found &each : found)
        copies.push_back(std::move(each.copy));
    return copies;
}

std::vector<LeftCopy> CopiesBeside(const QString &path)
{
    int error = 0;
    const QByteArray target = LinkTarget::Resolve(QFile::encodeName(path), &error);
    // When no target resolves there is no folder to look in, and no copies are reported.
    if (target.isEmpty())
        return {};
    const QByteArray folderPath = LinkTarget::FolderOf(target);
    // O_PATH is enough for the *at calls and fpathconf; MaybeCopiesIn opens the folder again to
    // list it.
    const FileHandle folder(::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return {};
    const QByteArray name = LinkTarget::NameOf(target);
    struct stat file {};
    // The file may be absent; then nullptr is passed and no copy gets an owner.
    const bool fileThere = ::fstatat(folder.Fd(), name.constData(), &file, AT_SYMLINK_NOFOLLOW) == 0;
    return CopiesAmong(folder.Fd(), folderPath, name, MaybeCopiesIn(folder.Fd()), fileThere ? &file : nullptr);
}

QString CopyBeside(const QString &path)
{
    const std::vector<LeftCopy> copies = CopiesBeside(path);
    // Because of the sort, the front is the newest own copy, or the first long-name copy when only
    // those exist.
    return copies.empty() ? QString() : copies.front().path;
}

QString OtherOwner(int folder, const QByteArray &copy, const struct stat &file)
{
    struct stat status {};
    // Gives an empty string when the copy has the file's owner or cannot be stat'ed.
    if (::fstatat(folder, copy.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || status.st_uid == file.st_uid)
        return {};
    return UserName(status.st_uid);
}

QString SaveNote(const QString &path, const std::vector<LeftCopy> &copies, Told told)
{
    return Note(path, copies, false, told);
}

QString OpenNote(const QString &path)
{
    // The open note always uses the advice that names both saves and opens.
    return Note(path, CopiesBeside(path), true, Told::OnSaveAndOpen);
}

} // namespace CutShortSave
