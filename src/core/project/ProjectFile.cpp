/*
 * Turns a sheet and its front panel records into the bytes of a project, macro or library file and
 * back, and moves such bytes to and from disk. Write and Read keep the same order: header, sheet
 * objects, page record, window record. A change to one must be mirrored in the other.
 * ReadWholeFile runs Read into objects of its own that are then dropped. SaveBytes and LoadBytes
 * wrap SaveFile and PlainFile and turn their failures into messages for the caller.
 */
#include "core/project/ProjectFile.h"
#include "core/files/FileErrors.h"
#include "core/files/PlainFile.h"
#include "core/files/SaveFile.h"
#include "core/program/MainState.h"
#include "core/files/PanelRecords.h"
#include "core/sheet/Platine.h"
#include "core/stream/ProjectHeader.h"
#include "core/sheet/SheetStream.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <QDir>
#include <cerrno>

namespace {

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QByteArray ProjectFile::Write(TPlatine &sheet, const std::function<void(ValueWriter &)> &writePage,
                              const TFrontPanelWindowRecord &window, int version, bool standAloneContainer)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    WriteProjectHeader(writer, version, standAloneContainer);
    sheet.WriteObjects(writer, false, StreamKind::File);
    writePage(writer);
    window.SaveToStream(writer, version);
    return bytes;
}

int ProjectFile::Read(const QByteArray &bytes, TPlatine &sheet, TPanelRecords &panel, bool standAloneContainer)
{
    ValueReader reader(bytes);
    const int version = ReadProjectHeader(reader, standAloneContainer);
    sheet.ReadObjects(reader, version, StreamKind::File);
    // The panel takes the records only when both are whole.
    TPanelRecords read = panel;
    // Both reads go into the copy. If either throws, the assignment below is skipped and panel
    // keeps its old records.
    sheet.StreamServices().ReadMainPage(read.MainPage, reader, version);
    read.Window.LoadFromStream(reader, version);
    panel = read;
    return version;
}

void ProjectFile::ReadWholeFile(const QByteArray &bytes, bool standAloneContainer)
{
    TPlatine sheet;
    TPanelRecords panel;
    Read(bytes, sheet, panel, standAloneContainer);
}

QByteArray ProjectFile::WriteLibrary(TPlatine &sheet, int version)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    WriteProjectHeader(writer, version, false);
    // WithoutElements is held true while withoutElements lives, which covers the write below, so
    // the objects go out without element records.
    MainState::ScopedFlag withoutElements(sheet.WithoutElements, true);
    sheet.WriteObjects(writer, false, StreamKind::File);
    return bytes;
}

bool ProjectFile::SaveBytes(const QString &path, const QByteArray &bytes, QString *error, QString *note,
                            CutShortSave::Told told)
{
    SaveFile::Result result = SaveFile::WriteBytes(path, bytes, SaveFile::Links::Follow, told);
    if (!result.ok && error)
        *error = SaveFile::FailureMessage(path, result);
    // Not taken, the note is told as the result goes (SaveNotes).
    if (note)
        *note = result.note.Take();
    return result.ok;
}

bool ProjectFile::LoadBytes(const QString &path, QByteArray *bytes, QString *error)
{
    // Never waiting on what lies there: a named pipe is not opened.
    const PlainFile::Reading reading = PlainFile::ReadAll(path, kMaxFileSize, bytes);
    if (reading.error == 0)
        return true;
    // Only an EFBIG for a file that was found gets the size message, for example a file above the
    // 256 MiB of kMaxFileSize. Any other error goes to PlainFile's general message.
    if (error && reading.error == EFBIG && reading.found)
        *error = Sprachen::Pick(QStringLiteral("Die Datei \"%1\" ist zu groß."),
                                QStringLiteral("The file \"%1\" is too large."),
                                QStringLiteral("Le fichier \"%1\" est trop grand."))
                     .arg(Shown(path));
    else if (error)
        *error = PlainFile::CannotReadMessage(path, reading.error);
    return false;
}
