#pragma once
#include "core/paint/Colors.h"
#include "core/files/PanelRecords.h"
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

class TPlatine;
class TIOBauteil;
class TMakro;
class ValueReader;
class ValueWriter;

// The sheet part of a value stream: Integer n, then n times the class name,
// the object's record and, for a component, its panel-element part. File
// streams (project, macro and library files) carry the print-settings
// trailer after the objects; memory streams (the clipboard, library picks,
// the property copy) never do.
//
// The sheet's operations over it are members of TPlatine:
//   WriteObjects(writer, selectedOnly, kind), ReadObjects(reader, version, kind),
//   ReadMacroPanel / WriteMacroPanel (a macro's record after its name),
//   CopySelection, PasteFromStream, CopyPicture, EditSelectedProperties.
enum class StreamKind { Memory, File };

namespace SheetStream {
// Format versions: 41 release 4.0, 3 release 3.0. Fields added by release
// 4.0 (the print trailer among them) are read from 40 on.
constexpr int kCurrentVersion = 41;
constexpr int kFirstRelease40Version = 40;
// The property copy reads with 255 so that every version test passes.
constexpr int kPropertyCopyVersion = 255;
// A paste needs at least a count and one class name.
constexpr int kMinPasteSize = 3;
// Deeper nesting is taken for a damaged stream (it would exhaust the stack).
constexpr int kMaxMacroDepth = 64;

// The progress texts of reading, by the current language.
QString ReadingText();

// Reads one whole sheet part into `sheet` (a sheet on its own, no host):
// the entry point of the fuzzed reader. Throws StreamError.
void ReadWholeStream(TPlatine &sheet, const QByteArray &bytes, int version, StreamKind kind);
} // namespace SheetStream

// The print settings stored with each sheet (the trailer of file streams).
struct TPrintSettings {
    QPoint PrintOffset;
    QPoint PreviewOffset;
    int PrintSizePosition = 120;
    double PrintScale = 0.5;
    QString PrintHeadline;
    bool PrintBlackWhite = true;
    bool PrintCentred = true;
    bool PrintBackground = false;
    int PrinterIndex = -1;
    int PrintOrientation = 0;
    QStringList PrintLines;
    // The PDF file the print set-up chose in place of a printer, kept for
    // the program run: files store no such choice.
    QString PrintFile;

    void Write(ValueWriter &writer) const;
    // Every count is checked against what the stream can still hold.
    void Read(ValueReader &reader);
    bool operator==(const TPrintSettings &) const = default;
};

// What a macro's record holds after its name besides the inner sheet: where
// its panel part lies on its parent page, and the page record of the panel
// part (its decorations and frame). Without a front panel the values read
// are kept here and written back unchanged.
struct TMacroPanelRecord {
    // Marker of the current layout; -1 (no page number) and a plain Left
    // (no marker at all) are read from older files.
    static constexpr int kMarker = -2;
    static constexpr int kMarkerWithoutPage = -1;

    // A page is as large as its elements reach, and this much more.
    static constexpr int kElementMargin = 12;

    int ZOrder = 0;
    bool Transparent = false;
    int Left = 32;
    int Top = 32;
    int Width = kElementMargin;
    int Height = kElementMargin;
    int PageNumber = 0;
    // The page record's frame (an element's defaults).
    TPanelPageFrame Page{.BackgroundFollowsPanel = false};

    bool operator==(const TMacroPanelRecord &) const = default;
};

// What the sheet stream needs of the front panel and the main window. The
// base class is the behaviour without a front panel: components are written
// without elements, a stream that carries an element record (of a component
// or on a macro's panel part) cannot be read, and inner sheets are plain
// sheets with the holding sheet's services. The front panel derives from it
// and installs itself in SheetServices::streams.
class SheetStreamServices {
public:
    virtual ~SheetStreamServices() = default;

    // After a component's record: the Boolean and, when it is true, the
    // element record (Integer Left, Integer Top, the element's record);
    // creates and links the element.
    virtual void ReadComponentElement(TPlatine &sheet, TIOBauteil &component, ValueReader &reader, int version);
    // Whether a component is written with an element record.
    virtual bool HasElement(const TIOBauteil &component) const;
    // The element record of a component for which HasElement is true (the
    // sheet has written the Boolean).
    virtual void WriteComponentElement(TPlatine &sheet, TIOBauteil &component, ValueWriter &writer);

    // The page record of a macro's panel part (its decorations, then the
    // frame when version >= 40), read after the inner sheet.
    virtual void ReadMacroPage(TMakro &macro, TMacroPanelRecord &record, ValueReader &reader, int version);
    virtual void WriteMacroPage(TMakro &macro, const TMacroPanelRecord &record, ValueWriter &writer);
    // The page record of the front panel's main page, after the root sheet
    // of a project file. Without a front panel: the frame alone, and a page
    // with decorations cannot be read.
    virtual void ReadMainPage(TPanelPageFrame &frame, ValueReader &reader, int version);
    virtual void WriteMainPage(const TPanelPageFrame &frame, ValueWriter &writer, int version);

    // A new inner sheet for a macro read on `holding`.
    virtual std::unique_ptr<TPlatine> CreateInnerSheet(TPlatine &holding);

    // Progress of reading on the root sheet: shown only for file streams.
    virtual void ProgressBegin(const QString &caption, bool show) {}
    virtual void ProgressStep(int percent) {}
    virtual void ProgressEnd() {}

    // The services without a front panel.
    static SheetStreamServices &Plain();
};
