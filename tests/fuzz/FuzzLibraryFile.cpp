// Library files ("EXP_BIBO\*.bib") as the library panel reads them.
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
        fuzzapp::ReadLibraryInput(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const StreamError &) {
    }
}
