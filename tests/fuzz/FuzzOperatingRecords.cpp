// The operating elements' own records: the first input byte chooses the
// reader (bits 0-2: switch, knob, slider, joystick, thumbwheel) and the
// version (bits 3-5: 1, 2, 3, 40, 41, 255); the rest is the record. What a
// reader accepted is written again and read back to the same record.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/joystick/JoystickMath.h"
#include "frontpanel/knobs/KnobMath.h"
#include "frontpanel/sliders/SliderMath.h"
#include "frontpanel/switches/SwitchRecord.h"

namespace {

template <class Record, class Load>
void Check(const QByteArray &bytes, Load load)
{
    Record r;
    try {
        ValueReader reader(bytes);
        load(r, reader);
    } catch (const StreamError &) {
        return;
    }
    QByteArray out;
    ValueWriter writer(out);
    r.SaveToStream(writer);
    Record back;
    ValueReader again(out);
    load(back, again);
    // Compared as bytes: a knob record may hold a NaN.
    QByteArray twice;
    ValueWriter w2(twice);
    back.SaveToStream(w2);
    if (twice != out)
        __builtin_trap();
}

} // namespace

void FuzzInit()
{
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    static constexpr int kVersions[] = {1, 2, 3, 40, 41, 255, 41, 41};
    const int version = kVersions[(data[0] >> 3) & 7];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] & 7) {
    case 0: Check<TSchalterRecord>(bytes, [&](TSchalterRecord &r, ValueReader &in) { r.LoadFromStream(in, version); }); break;
    case 1: Check<TPotiRecord>(bytes, [&](TPotiRecord &r, ValueReader &in) { r.LoadFromStream(in, version); }); break;
    case 2: Check<TSliderRecord>(bytes, [&](TSliderRecord &r, ValueReader &in) { r.LoadFromStream(in, version); }); break;
    case 3: Check<TJoystickRecord>(bytes, [](TJoystickRecord &r, ValueReader &in) { r.LoadFromStream(in); }); break;
    default: Check<TRaendelRecord>(bytes, [](TRaendelRecord &r, ValueReader &in) { r.LoadFromStream(in); }); break;
    }
}
