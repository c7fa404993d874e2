#pragma once
#include <QString>

// The system's reason for a failed file operation, in the current language.
// Every message about a file (or a device file) that could not be read,
// written or opened takes its reason from here. The common reasons (not
// found, no permission, no space, a read-only file system, a folder where a
// file was meant, and their kin) have their own texts; any other keeps the
// system's words.
namespace FileErrors {

// The reason for the error number `code` (errno).
QString Text(int code);

// The reason a file object gives (Qt's errorString(), which holds the
// system's words), in the current language.
QString Translate(const QString &systemText);

} // namespace FileErrors
