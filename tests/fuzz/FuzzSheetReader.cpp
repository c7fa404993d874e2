// The sheet stream (clipboard, property copy and the sheet part of files).
// The first input byte chooses how the rest is read (bit 0: a file stream
// with its print trailers, else a memory stream; bits 1-2: format version 41,
// 3, 39 or 255); the rest is the stream. What was read is written again.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"

void FuzzInit()
{
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    try {
        fuzzapp::ReadSheetStreamInput(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const StreamError &) {
    }
}
