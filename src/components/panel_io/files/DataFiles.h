#pragma once
#include "components/panel_io/RunMessages.h"
#include <QByteArray>
#include <QString>

// Where the recording and writing components put their files.
//
// A name or prefix from a project is outside input: a writer reduces it to
// a plain file name inside the program's "Data" folder (or beside the
// project when the file already lies there), so a project cannot make the
// program write or delete files elsewhere.
namespace DataFiles {

// The program's "Data" folder (no separator at the end).
QString DataFolder();
// Creates the "Data" folder when missing; false when that fails, with the
// reason in `reason` (the folder and the system's reason, in the current
// language).
bool EnsureDataFolder(QString *reason = nullptr);
// The folder of the data recorder's files and the sampler's default file:
// the "Data" folder, or, where the edition keeps them there, the program
// folder itself (no separator at the end); made when missing.
QString RecordingFolder();
bool EnsureRecordingFolder(QString *reason = nullptr);

// The file part of a stored name with the characters no file name may hold
// replaced; empty for names that are no file ("", ".", "..").
QString PlainName(const QString &stored);

// The local path a writer uses for a stored name: an existing file of that
// plain name in the "Data" folder, else one in the project folder, else the
// plain name in the "Data" folder. Empty when the name is no file name.
QString WritablePath(const QString &stored);

// True for a path directly inside the "Data" folder or the project folder,
// whatever lies there: the write decides on what it opened, refusing a
// symbolic link, a folder or what is no plain file (a named pipe, a device,
// a socket) with the reason.
bool MayReplace(const QString &localPath);

// Appends to a file (created when missing), flushed and checked. False, with
// the reason in the current language, when it fails; what was there before
// stays, and a part of the bytes that went in before the failure is taken
// out again. Whole files go through ReplaceFile; appending a line or a byte to a
// file that other programs may be reading cannot replace the file each time.
// A symbolic link, or anything but a plain file, is refused: a link in the
// folder would carry the bytes to a file anywhere, and what is no plain file
// (FileErrors::NotPlainFile) is not even opened.
bool AppendBytes(const QString &localPath, const QByteArray &bytes, QString *error);

// Writes a whole file through the save routine; a symbolic link in its
// place is refused with a message (SaveFile::LinkRefusedMessage), never
// written through, decided on what the write opened.
bool ReplaceFile(const QString &localPath, const QByteArray &bytes, QString *error);

} // namespace DataFiles
