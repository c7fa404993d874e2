#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// A save that writes into the old file itself (InPlaceWrite) first keeps a
// whole copy of the old contents beside it, ".NAME.backup-" and six letters.
// A save cut short while it wrote (the program killed, the machine down)
// leaves that copy, and the file itself may hold a mix of new and old
// bytes: the copy is then the only whole one. It is never removed by a
// later save; the next save or open of the file tells the user where it
// lies. A copy a living save holds (locked) is no such copy.
namespace CutShortSave {

// The name of the copy of the file `name`'s contents, with `letters` to
// tell copies apart.
QByteArray CopyName(const QByteArray &name, const QByteArray &letters);

// Whether `entry` names a copy of the file `name` (CopyName with six
// letters or digits).
bool IsCopyOf(const QByteArray &entry, const QByteArray &name);

// Whether `entry` may name such a copy of some file (".", a name,
// ".backup-" and six letters or digits).
bool MayBeCopy(const char *entry);

// The name, among `entries` of the folder open at `folder`, of the copy a
// cut-short save of the file `name` left there; empty where there is none.
QByteArray CopyAmong(int folder, const QByteArray &name, const std::vector<QByteArray> &entries);

// The whole path of the copy a cut-short save left beside the file a save
// through `path` writes (a link there followed as a save follows it);
// empty where there is none.
QString CopyBeside(const QString &path);

// What a save of the file at `path` tells, in the current language, when
// the copy `copy` (a whole path) lies beside it.
QString SaveNote(const QString &path, const QString &copy);

// What an open of the file at `path` tells when a cut-short save left a
// copy beside it; empty where there is none.
QString OpenNote(const QString &path);

} // namespace CutShortSave
