#pragma once
#include "core/files/CutShortSave.h"
#include "core/files/SaveNotes.h"
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// The one way the program writes a file. The bytes go to a temporary file in
// the target's folder, unbuffered, so every failed write (a full disk, a file
// size limit, a lost network share) is seen at once. Where the file system
// has unnamed files the temporary file has no name while it is written and
// while it takes on the replaced file's owner, group, extended attributes
// (its ACL among them) and mode, in steps that never grant anyone more than
// the end (ReplacedFile::GiveTo); then its data is flushed to the disk, and
// only then does it get a name and replace the old file, the one right after
// the other. A save killed before leaves nothing; killed between the two, it
// leaves a hidden temporary name (".zentrova-save-" and six letters), which
// a later save in that folder removes. Where the file system has no
// unnamed files the temporary file has that name from the start, and is the
// saver's alone (mode 0600) until it has what the old file had.
//
// A new file that cannot be given the old file's owner and group (a user
// who may write another user's file, an owner who left the file's group)
// is not used: the contents go into the old file itself, after a copy of
// its old contents that comes back where the write fails (InPlaceWrite), so
// that owner, group, mode, ACL, attributes and hard links stay. Where that
// cannot be done either, the save is refused with the reason; so is a save
// whose new file cannot be given the old one's ACL where the old file
// cannot be written in place (the users the ACL named would lose their
// access). Otherwise a save replaces the file: other hard links to the old
// file keep the old contents. On any failure the old file stays as it was
// and the temporary file is removed. Once the new file has taken the old
// one's place the folder is synced, so that the new name outlives a power
// cut; the save counts as done from that rename on.
//
// Only a plain file is replaced: a named pipe, a device or a socket at the
// path, or at the end of a link there (root saving "to" a link to
// /dev/null), is refused with FileErrors::NotPlainFile and stays as it was,
// and so is a path the system resolves to something that has no path (a
// pipe held by a descriptor: /dev/stdout). Nothing at the path is opened
// before its kind is known, so no save waits on a pipe.
//
// A file size limit (ulimit -f) refuses a write as a full disk does: the
// programs catch SIGXFSZ from their start (platform/SizeLimitSignal.h), so
// the write fails with "File too large" and the program lives on.
namespace SaveFile {

struct Result {
    bool ok = false;
    QString reason; // the system's reason for a failure, empty on success
    bool linkRefused = false; // refused: a symbolic link lies at the path
    // On success, what the user should still be told, in the current
    // language: an earlier save of the file was cut short and where the
    // whole copy it left lies (CutShortSave), or what failed after the new
    // file took its place (the folder's sync, the file's close). Told
    // through SaveNotes when the result goes, unless the caller takes it
    // (note.Take()) to show it himself.
    SaveNotes::Note note;
};

// What a save does with a symbolic link where the file is to go. A save
// the user asks for writes the file the link points to and keeps the link,
// as editors do; the kernel finds that file (FollowLinks). The files a run
// writes into the program's "Data" folder under names from a project refuse
// a link (decided on the descriptor of what lies there, so nothing is ever
// written through a link placed there later either).
enum class Links { Follow, Refuse };

// `told`: what tells again of the copies a cut-short save left beside the
// file (the note's last words); the save of a kind of file whose opens
// tell it too says so.
Result WriteBytes(const QString &path, const QByteArray &bytes, Links links = Links::Follow,
                  CutShortSave::Told told = CutShortSave::Told::OnSave);
// The same for the contents of the file `source`, read in pieces (a program
// is copied without holding it in memory).
Result CopyBytes(const QString &source, const QString &path, Links links = Links::Follow);
// The same for contents a writer puts into a file by its name (a print
// into a PDF file): `write` writes them into the file at `scratch`, the
// save's temporary file beside the target (so the room is needed on the
// target's disk alone, and once), and gives the reason of a failure (an
// empty reason: none known). The file at `scratch` is there until `write`
// returns.
Result WriteVia(const QString &path, const std::function<bool(const QString &scratch, QString *reason)> &write,
                Links links = Links::Follow);

// Writes all `size` bytes to a device opened unbuffered, writing again
// after a short write, so that a failure ends with the system's reason in
// the device's errorString() (a short write alone gives none). False when
// not all were written.
bool WriteAll(QIODevice &device, const char *data, qint64 size);

// The folder must exist: a save never makes folders on its own, so a
// mistyped path fails instead of growing a tree somewhere.
// WriteBytes with the program's message for a failure, in the current
// language: "The file "…" cannot be written (reason)." (nullptr: no message).
// A refused link gets LinkRefusedMessage.
bool Write(const QString &path, const QByteArray &bytes, QString *error, Links links = Links::Follow);

// Makes `folder` and (unless they must exist) the folders above it where
// missing. Empty when it is there, else the reason, in the current
// language, that names the folder and the system's reason why it cannot be
// made ("the folder "Settings" cannot be created: Read-only file system").
enum class Parents { Made, MustExist };
QString MakeFolder(const QString &folder, Parents parents = Parents::Made);

// Empty when files can be written into `folder` (made when missing), else
// the system's reason why not.
QString FolderWriteProblem(const QString &folder);

// Why the file a save of `path` would replace may not be replaced, in the
// current language; empty when there is no file there or it may be
// replaced (see ReplacedFile::Problem). A link at `path` is followed, as a
// save follows it; a link the kernel refuses to follow is the reason.
QString ReplaceProblem(const QString &path);

// The file a save through `path` writes: the file the kernel opens for
// `path`, every link on the way followed as an open follows it (".." in a
// link below a linked folder means the folder above the real one), by its
// absolute path without links; where the last link leads to a file not
// there yet, the file it would make. The link stays. Where the kernel
// refuses the way (a link in a sticky shared folder that another user
// owns, too many links, no right to search a folder), `refused` gets its
// reason in the current language and `path` comes back as it is; a folder
// that is not there is no refusal (the save itself then says so).
QString FollowLinks(const QString &path, QString *refused = nullptr);

// The message for a file that is not written because a symbolic link lies
// in its place.
QString LinkRefusedMessage(const QString &path);

// Whether a save may first write into a file without a name, which a save
// killed on the way leaves nothing of (on by default, where the file system
// has such files). Off, every save goes the way it goes on a file system
// without them: a named temporary file of the saver alone (mode 0600) until
// the replaced file's owner, group and mode are set on it.
void UseUnnamedTemporaryFiles(bool use);

// Deletes the file at `path` (where a symbolic link lies there, the link).
// A file read-only for the user by the rule a save keeps (ReplaceProblem)
// is not deleted either. False, with the message "The file "…" cannot be
// deleted (reason)." in the current language, when it stays.
bool Delete(const QString &path, QString *error);

// Whether a file of `mode` (st_mode) may be written at all: a file whose
// mode grants nobody the right to write is read-only for every user, root
// too. A save over it fails with FileErrors::ReadOnlyFile() and leaves it as
// it was; every other save keeps the replaced file's permissions.
bool ModeLetsWrite(unsigned mode);

// The message Write gives for `path` and `reason` (without a reason: the
// message alone).
QString CannotWriteMessage(const QString &path, const QString &reason);

// The message Write gives for the failed save `result` of `path`.
QString FailureMessage(const QString &path, const Result &result);

} // namespace SaveFile
