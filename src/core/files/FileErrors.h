#pragma once
#include <QString>

// The system's reason for a failed file operation, in the current language.
// Every message about a file (or a device file) that could not be read,
// written or opened takes its reason from here. The reasons a save or a
// read can meet (not found, no permission, no space, a read-only file
// system, a folder where a file was meant, and their kin) have their own
// texts, and so have Qt's own fixed reasons; only an error number no file
// operation gives keeps the system's words.
namespace FileErrors {

// Not an error number of the system: what lies at a path is no plain
// file (a named pipe, a device, a socket, a pipe a descriptor holds), which
// no writer replaces and no reader opens. Text(kNotPlainFile) is
// NotPlainFile().
constexpr int kNotPlainFile = -1;
// Not an error number of the system either: the file was deleted while it
// was still held open (a path through the descriptor folder that leads to
// it), or while it was looked at. Text(kDeletedFile) is DeletedFile().
constexpr int kDeletedFile = -2;

// The reason for the error number `code` (errno, kNotPlainFile or
// kDeletedFile).
QString Text(int code);

// The reason a file object gives (Qt's errorString(): the system's words,
// or Qt's own fixed words, in English or in the language of a Qt
// translation loaded), in the current language.
QString Translate(const QString &systemText);

// The save layer's own reasons.
QString ReadOnlyFile(); // an existing file that may not be written
// What lies there is no plain file but a named pipe, a device or a socket:
// written over, it would be lost (a save would leave a plain file in its
// place, or /dev/null replaced), and opened, it could wait for ever.
QString NotPlainFile();
QString DeletedFile(); // the file was deleted
QString NoFileName();
QString WritingCancelled();
QString UnknownError();

} // namespace FileErrors
