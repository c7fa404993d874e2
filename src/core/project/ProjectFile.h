#pragma once
#include "core/files/CutShortSave.h"
#include <QByteArray>
#include <QString>
#include <functional>

class TPlatine;
class ValueWriter;
struct TFrontPanelWindowRecord;
struct TPanelRecords;

// The container of project ("*.prj", "Backup.prj"), macro ("*.mak") and
// stand-alone ("comp.mod") files, in this order: the random prefix (stand-
// alone container only), the 5-byte header, the sheet part with its print
// trailer, the page record of the front panel page that belongs to the sheet,
// and the front panel window record. Library files ("*.bib") hold the header
// and the library form of a sheet (objects without element records).
namespace ProjectFile {

// Files larger than this are refused before they are read.
constexpr qint64 kMaxFileSize = qint64(256) * 1024 * 1024;

// Writes a project or macro file of `sheet`; `writePage` writes the page
// record of the page that belongs to the sheet.
QByteArray Write(TPlatine &sheet, const std::function<void(ValueWriter &)> &writePage,
                 const TFrontPanelWindowRecord &window, int version, bool standAloneContainer);

// Reads a project (or macro) file into `sheet` and `panel`, appending the
// objects; returns the file's format version. Throws StreamError on a broken
// file: whatever was read before the error stays in `sheet` and `panel` is
// left as it was, so the caller decides what remains.
int Read(const QByteArray &bytes, TPlatine &sheet, TPanelRecords &panel, bool standAloneContainer);

// The whole-file entry point of the reader: `bytes` read as a project into a
// sheet and panel of its own, which are dropped again. Throws StreamError.
void ReadWholeFile(const QByteArray &bytes, bool standAloneContainer = false);

// A library file: the header (never a prefix) and the objects of `sheet`
// without element records.
QByteArray WriteLibrary(TPlatine &sheet, int version);

// Writes through a temporary file in the same folder that replaces the old
// file only when everything was written. False, with the reason in the
// current language in `error`, when it failed; the old file is then
// untouched. On success `note` gets what the user should still be told
// (SaveFile::Result::note; empty where nothing), which the caller then
// shows; without `note` it is told through SaveNotes. `told`: whether the
// opens of this kind of file tell of a cut-short save's copies too (a
// project, a macro and a built program's container do; a library does not).
bool SaveBytes(const QString &path, const QByteArray &bytes, QString *error, QString *note = nullptr,
               CutShortSave::Told told = CutShortSave::Told::OnSave);
// Reads a whole file (at most kMaxFileSize bytes). False, with the reason in
// `error`, when it cannot be read.
bool LoadBytes(const QString &path, QByteArray *bytes, QString *error);

} // namespace ProjectFile
