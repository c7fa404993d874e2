// Whole project, macro and stand-alone container files: the prefix of the
// container (first input byte, bit 0), the header, the sheet part with its
// print trailer, the panel page record and the window record. What was read
// is written again.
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
        fuzzapp::ReadProjectInput(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const StreamError &) {
    }
}
