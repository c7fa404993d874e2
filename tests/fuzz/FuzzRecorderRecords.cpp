// The records of the recorder elements and the table (after the element
// base record) the oscilloscope's and the logic analyser's settings and the pen
// plotter element's record, read in every version branch.
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "recorders/RecorderRecords.h"
#include "recorders/analyser/AnalyserRecording.h"
#include "recorders/plotter/PlotterPen.h"
#include "recorders/scope/ScopeSweep.h"
#include <QByteArray>

void FuzzInit()
{
}

namespace {
template <class Record>
void ReadAll(const QByteArray &bytes, int version)
{
    Record r;
    ValueReader in(bytes);
    try {
        r.Read(in, version);
    } catch (const StreamError &) {
        return;
    }
    // What was read writes a record that reads back to the same values.
    QByteArray out;
    ValueWriter w(out);
    r.Write(w);
    Record again;
    ValueReader back(out);
    again.Read(back, 41);
    QByteArray out2;
    ValueWriter w2(out2);
    again.Write(w2);
    if (out2 != out)
        __builtin_trap();
}
} // namespace

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size < 1)
        return;
    // The first byte picks the version branch, the rest is the record.
    static const int versions[] = {0, 1, 2, 3, 39, 40, 41};
    const int version = versions[data[0] % 7];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ReadAll<YtRecorderRecord>(bytes, version);
    ReadAll<XyRecorderRecord>(bytes, version);
    ReadAll<TableRecord>(bytes, version);
    ReadAll<TScopeSettings>(bytes, version);
    ReadAll<TAnalyserSettings>(bytes, version);
    ReadAll<TPlotterRecord>(bytes, version);
}
