// The sheet stream (clipboard, property copy and the sheet part of files).
// The first input byte chooses how the rest is read (bit 0: a file stream
// with its print trailers, else a memory stream; bits 1-2: format version 41,
// 3, 39 or 255); the rest is the stream. What was read is written again.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"

void FuzzInit()
{
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    static constexpr int kVersions[] = {SheetStream::kCurrentVersion, 3, 39, SheetStream::kPropertyCopyVersion};
    const StreamKind kind = (data[0] & 1) ? StreamKind::File : StreamKind::Memory;
    const int version = kVersions[(data[0] >> 1) & 3];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    try {
        SheetStream::ReadWholeStream(sheet, bytes, version, kind);
        QByteArray out;
        ValueWriter writer(out);
        sheet.WriteObjects(writer, false, kind);
    } catch (const StreamError &) {
    }
}
