// The indicator elements' own records: the first input byte chooses the
// reader (bits 0-3: LED, LED bar, luminous bar, meter, counter, numeric
// display, LED digits, seven segments, HEX display, HEX selector, memo,
// plastic lamp) and the version (bits 4-6: 2, 3, 39, 40, 41, 255); the rest
// is the record. What a reader accepted is written again and read back to
// the same record.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/counters/CounterRecord.h"
#include "frontpanel/displays/DisplayRecords.h"
#include "frontpanel/lamps/LampRecord.h"
#include "frontpanel/leds/LedRecords.h"
#include "frontpanel/meters/MeterRecord.h"

namespace {

// Reads `bytes` of a version into a copy of `fresh`; what was accepted is
// written, read again as a current record and written again to the same
// bytes.
template <class Record, class Load>
void Check(const QByteArray &bytes, const Record &fresh, int version, Load load)
{
    Record r = fresh;
    try {
        ValueReader reader(bytes);
        load(r, reader, version);
    } catch (const StreamError &) {
        return;
    }
    QByteArray out;
    ValueWriter writer(out);
    r.SaveToStream(writer);
    Record back = fresh;
    ValueReader again(out);
    load(back, again, 41);
    // Compared as bytes: a record may hold a NaN.
    QByteArray twice;
    ValueWriter w2(twice);
    back.SaveToStream(w2);
    if (twice != out)
        __builtin_trap();
}

const auto kVersioned = [](auto &r, ValueReader &in, int version) { r.LoadFromStream(in, version); };
const auto kPlain = [](auto &r, ValueReader &in, int) { r.LoadFromStream(in); };

} // namespace

void FuzzInit()
{
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    static constexpr int kVersions[] = {2, 3, 39, 40, 41, 255, 41, 41};
    const int version = kVersions[(data[0] >> 4) & 7];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    THexRecord selector;
    selector.Input = true;
    switch (data[0] & 15) {
    case 0: Check(bytes, TLedRecord{}, version, kVersioned); break;
    case 1: Check(bytes, TLedBarRecord{}, version, kVersioned); break;
    case 2: Check(bytes, TLuminousBarRecord{}, version, kPlain); break;
    case 3: Check(bytes, TMeterRecord{}, version, kVersioned); break;
    case 4: Check(bytes, TCounterRecord{}, version, kVersioned); break;
    case 5: Check(bytes, TNumDisplayRecord{}, version, kVersioned); break;
    case 6: Check(bytes, TLedDigitsRecord{}, version, kPlain); break;
    case 7: Check(bytes, TSegmentRecord{}, version, kPlain); break;
    case 8: Check(bytes, THexRecord{}, version, kVersioned); break;
    case 9: Check(bytes, selector, version, kVersioned); break;
    case 10: Check(bytes, TMemoRecord{}, version, kPlain); break;
    default: Check(bytes, TLampRecord{}, version, kVersioned); break;
    }
}
