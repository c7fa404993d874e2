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

// The reason for the error number `code` (errno).
QString Text(int code);

// The reason a file object gives (Qt's errorString(): the system's words,
// or Qt's own fixed words, in English or in the language of a Qt
// translation loaded), in the current language.
QString Translate(const QString &systemText);

// The save layer's own reasons.
QString ReadOnlyFile(); // an existing file that may not be written
QString NoFileName();
QString WritingCancelled();
QString UnknownError();

} // namespace FileErrors
