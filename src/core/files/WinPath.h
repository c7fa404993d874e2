#pragma once
#include <QString>

// Stored paths use "\" and may carry a drive letter; on this system they are
// turned into local paths and found without regard to case.
namespace WinPath {

// Splits on both "\" and "/", drops a drive letter ("C:") and joins with "/".
// A path that was absolute on Windows stays absolute; a relative one stays
// relative.
QString ToLocal(const QString &storedPath);

// The existing file or folder whose path equals `path` (local or stored form)
// component by component without regard to case; an empty string when there
// is none. An exact match wins over a case-insensitive one.
QString FindExisting(const QString &path);

// The local path to read or write a stored or local path: the existing file
// or folder found by FindExisting, else the deepest existing folder found
// that way joined with the remaining components as given. So a file that
// does not exist yet is created beside its case-insensitive relatives
// ("settings/New.ini" becomes "Settings/New.ini" when "Settings" exists).
QString Resolve(const QString &path);

// True when FindExisting finds something.
bool Exists(const QString &path);

// The last component of a stored or local path ("Logo.bmp" of "C:\Bilder\Logo.bmp").
QString FilePart(const QString &path);

// Joins a folder and a name with exactly one separator between them.
QString Join(const QString &folder, const QString &name);

} // namespace WinPath
