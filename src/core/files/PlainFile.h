#pragma once
#include "core/files/FileHandle.h"
#include <QByteArray>
#include <QString>

// Reading a file without ever waiting on what lies at its path. A named
// pipe opened for reading waits for a writer, and a device opened may act
// (a tape rewinds, a line hangs up): what lies there is looked at first on
// a descriptor that opens nothing (O_PATH, every link on the way followed
// as an open follows it), and only a plain file is opened, that very file
// (again through the descriptor, never by its name). Anything else is "not
// a plain file" (FileErrors::kNotPlainFile), a folder is EISDIR.
namespace PlainFile {

struct Reading {
    int error = 0;      // the system's error number, kNotPlainFile, kDeletedFile, or 0
    bool found = false; // a plain file lies there: a failure is its own
};

// Opens the plain file at `path` for reading; invalid, with the reason in
// `reading`, where it cannot.
FileHandle OpenForReading(const QByteArray &path, Reading *reading);

// The whole contents of the plain file at `path`, when they are at most
// `largest` bytes (EFBIG beyond). Nothing there (a link leading nowhere
// too) is ENOENT with `found` false; a file there that cannot be read has
// `found` true.
Reading ReadAll(const QString &path, qint64 largest, QByteArray *bytes);

// The message of every reader whose file cannot be read, in the current
// language: "The file "…" cannot be read (reason)." for the error number
// `error` (FileErrors::Text).
QString CannotReadMessage(const QString &path, int error);

} // namespace PlainFile
