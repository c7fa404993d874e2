// The fuzzed reader of sheet streams. The first input byte chooses how the
// rest is read (bit 0: a file stream with its print trailers, else a memory
// stream; bits 1-2: format version 41, 3, 39 or 255); the rest is the stream.
// Reading either succeeds or stops with StreamError: anything else (a crash,
// a sanitizer report, another exception, a hang) is a finding.
#include "FuzzSheetReader.h"
#include "components/logic/LogicClasses.h"
#include "components/panel_io/OutsideClasses.h"
#include "core/ClassRegistry.h"
#include "core/Platine.h"
#include "core/SheetStream.h"
#include "core/ValueStream.h"
#include <QGuiApplication>
#include <cstdlib>

namespace {

QGuiApplication *g_app = nullptr;

} // namespace

void FuzzSheetReaderInit()
{
    if (g_app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_sheet_reader";
    static char *argv[] = {name, nullptr};
    g_app = new QGuiApplication(argc, argv);
    RegisterCoreClasses();
    RegisterLogicClasses(ClassRegistry::Instance());
    RegisterOutsideClasses(ClassRegistry::Instance());
}

void FuzzSheetReaderRun(const uint8_t *data, size_t size)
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
        // What was read is written again without complaint.
        QByteArray out;
        ValueWriter writer(out);
        sheet.WriteObjects(writer, false, kind);
    } catch (const StreamError &) {
    }
}

#ifdef ZEN_LIBFUZZER
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSheetReaderInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSheetReaderRun(data, size);
    return 0;
}
#endif
