#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <sys/stat.h>
#include <vector>

// A save that writes into the old file itself (InPlaceWrite) first keeps a
// whole copy of the old contents beside it, ".NAME.backup-" and six letters.
// Where that name would be longer than the folder takes (a name of more than
// 240 bytes), the copy is ".HEAD.backup-" with the start of the name (whole
// characters), the first 16 hex digits of the SHA-256 of the whole name, "-"
// and six letters: a name that still leads back to its file, and one no
// copy of another file can have. A save cut short while it wrote (the
// program killed, the machine down) leaves that copy, and the file itself
// may hold a mix of new and old bytes: the copy is then the only whole one.
// It is never removed by a later save; the next saves of the file (and the
// opens, for the kinds of file whose opens tell it) tell the user where
// each such copy lies, the newest first, since when, whose it is where the
// file's owner is another, and that it may be deleted once the file is
// checked: after two cut-short saves the newer copy may hold the mix the
// older one left. A copy a living save holds (locked) is no such copy.
// Copies earlier versions left for long names, ".zentrova-backup-" and six
// letters, are told for every file of the folder whose name was too long
// for the whole form, as belonging to one of them.
namespace CutShortSave {

// The longest name the folder open at `folder` takes.
long NameLimit(int folder);

// The name of the copy of the file `name`'s contents, with `letters` to
// tell copies apart, for a folder that takes names of at most `longest`
// bytes.
QByteArray CopyName(const QByteArray &name, const QByteArray &letters, long longest);

// Whether `entry` names a copy of the file `name` in a folder whose names
// are at most `longest` bytes long (CopyName with six letters or digits,
// or an earlier version's name of a copy of a long name).
bool IsCopyOf(const QByteArray &entry, const QByteArray &name, long longest);

// Whether `entry` may name such a copy of some file.
bool MayBeCopy(const char *entry);

// Where the note about the copies beside a file is told again until they
// are gone: at every save of the file, or, for the kinds of file whose
// opens tell it too (projects, macros, a built program's container), at
// every save and open of it.
enum class Told { OnSave, OnSaveAndOpen };

// A copy a cut-short save left beside a file.
struct LeftCopy {
    QString path;         // its whole path
    QDateTime made;       // when it was made: when the save that left it began
    QString owner;        // whose it is, where not the file's owner's
    bool ofALongName = false; // an earlier version's copy, of one of the
                              // folder's files whose name was too long
};

// The copies among `entries` of the folder open at `folder` (whose path is
// `folderPath`) that cut-short saves of the file `name` left there, the
// newest first (an earlier version's copies of long names after the
// others); `file` is the file's status where it is there (for the copies'
// owners), else nullptr.
std::vector<LeftCopy> CopiesAmong(int folder, const QByteArray &folderPath, const QByteArray &name,
                                  const std::vector<QByteArray> &entries, const struct stat *file);

// The copies cut-short saves left beside the file a save through `path`
// writes (a link there followed as a save follows it), the newest first.
std::vector<LeftCopy> CopiesBeside(const QString &path);

// The whole path of the newest of those copies; empty where there is none.
QString CopyBeside(const QString &path);

// Whose the copy `copy` in the folder open at `folder` is, where that is
// not the owner of the file of status `file`: the user's name (or number);
// empty where the owner is the same or the copy cannot be looked at.
QString OtherOwner(int folder, const QByteArray &copy, const struct stat &file);

// What a save of the file at `path` tells, in the current language, when
// `copies` (newest first) lie beside it: where each lies, since when and
// whose it is, which of them holds what, and that they may be deleted
// once the file is checked; `told`: what tells it again.
QString SaveNote(const QString &path, const std::vector<LeftCopy> &copies, Told told = Told::OnSave);

// What an open of the file at `path` tells when cut-short saves left
// copies beside it; empty where there are none.
QString OpenNote(const QString &path);

} // namespace CutShortSave
