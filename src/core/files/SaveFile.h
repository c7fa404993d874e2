#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <sys/stat.h>

// The one way the program writes a file. The bytes go to a temporary file in
// the target's folder, unbuffered, so every failed write (a full disk, a file
// size limit, a lost network share) is seen at once; the data is flushed to
// the disk and only then does the temporary file replace the old one. On any
// failure the old file stays as it was and the temporary file is removed.
namespace SaveFile {

struct Result {
    bool ok = false;
    QString reason; // the system's reason for a failure, empty on success
};

Result WriteBytes(const QString &path, const QByteArray &bytes);
// The same for the contents of the file `source`, read in pieces (a program
// is copied without holding it in memory).
Result CopyBytes(const QString &source, const QString &path);

// Writes all `size` bytes to a device opened unbuffered, writing again
// after a short write, so that a failure ends with the system's reason in
// the device's errorString() (a short write alone gives none). False when
// not all were written.
bool WriteAll(QIODevice &device, const char *data, qint64 size);

// The folder must exist: a save never makes folders on its own, so a
// mistyped path fails instead of growing a tree somewhere.
// WriteBytes with the program's message for a failure, in the current
// language: "The file "…" cannot be written (reason)." (nullptr: no message).
bool Write(const QString &path, const QByteArray &bytes, QString *error);

// Makes `folder` and the folders above it where missing. Empty when it is
// there, else the reason, in the current language, that names the folder
// and the system's reason why it cannot be made ("the folder "Settings"
// cannot be created: Read-only file system").
QString MakeFolder(const QString &folder);

// Empty when files can be written into `folder` (made when missing), else
// the system's reason why not.
QString FolderWriteProblem(const QString &folder);

// The file a new one is to replace, as found before writing.
struct Existing {
    bool there = false;
    struct stat status {};
};

// Why the file at `path` may not be replaced, in the current language;
// empty when there is no file there or it may be replaced. A file whose
// mode lets nobody write it is read-only for every user, root too; a file
// the user may not write is read-only for him. `existing` (when given)
// gets what was found at `path`, for KeepOwnerAndMode.
QString ReplaceProblem(const QString &path, Existing *existing = nullptr);

// Gives the new file open at `fd`, which is to replace the file whose
// status is `old`, that file's owner and group as far as the saver may set
// them (root both; a user the group when he belongs to it), then its
// permission bits without the set-user and set-group bits. Where the owner
// cannot be kept, the saver owns the new file: as its owner he keeps the
// rights the old mode gave him through its group or other bits, so that
// the next save is not refused. Where the file system keeps no owners or
// modes, the file keeps what it gets.
void KeepOwnerAndMode(int fd, const struct stat &old);

// Whether a file of `mode` (st_mode) may be written at all: a file whose
// mode grants nobody the right to write is read-only for every user, root
// too. A save over it fails with FileErrors::ReadOnlyFile() and leaves it as
// it was; every other save keeps the replaced file's permissions.
bool ModeLetsWrite(unsigned mode);

// The message Write gives for `path` and `reason` (without a reason: the
// message alone).
QString CannotWriteMessage(const QString &path, const QString &reason);

} // namespace SaveFile
