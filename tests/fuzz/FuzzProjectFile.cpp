// Whole project, macro and stand-alone container files: the prefix of the
// container (first input byte, bit 0), the header, the sheet part with its
// print trailer, the panel page record and the window record. What was read
// is written again.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/files/PanelRecords.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/stream/ValueStream.h"

void FuzzInit()
{
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const bool container = data[0] & 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    TPanelRecords panel;
    try {
        const int version = ProjectFile::Read(bytes, sheet, panel, container);
        ProjectFile::Write(
            sheet, [&](ValueWriter &writer) { PanelPageRecord::WriteElements(writer, panel.MainPage, version); },
            panel.Window, version, container);
    } catch (const StreamError &) {
    }
}
