#pragma once
#include <QByteArray>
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
// It is never removed by a later save; the next save or open of the file
// tells the user where it lies, whose it is where the file's owner is
// another, and that it may be deleted once the file is checked. A copy a
// living save holds (locked) is no such copy. Copies earlier versions left
// for long names, ".zentrova-backup-" and six letters, are told for every
// file of the folder whose name was too long for the whole form.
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

// The name, among `entries` of the folder open at `folder`, of the copy a
// cut-short save of the file `name` left there; empty where there is none.
QByteArray CopyAmong(int folder, const QByteArray &name, const std::vector<QByteArray> &entries);

// The whole path of the copy a cut-short save left beside the file a save
// through `path` writes (a link there followed as a save follows it);
// empty where there is none.
QString CopyBeside(const QString &path);

// Whose the copy `copy` in the folder open at `folder` is, where that is
// not the owner of the file of status `file`: the user's name (or number);
// empty where the owner is the same or the copy cannot be looked at.
QString OtherOwner(int folder, const QByteArray &copy, const struct stat &file);

// What a save of the file at `path` tells, in the current language, when
// the copy `copy` (a whole path) lies beside it; `owner` where it is
// another user's (OtherOwner).
QString SaveNote(const QString &path, const QString &copy, const QString &owner = QString());

// What an open of the file at `path` tells when a cut-short save left a
// copy beside it; empty where there is none.
QString OpenNote(const QString &path);

} // namespace CutShortSave
