/*
 * Writes the counter record as raw fields plus, from release 40, the digit colour; reading clamps
 * the digits to 1..8 and the sides to 1..4000.
 */
#include "frontpanel/counters/CounterRecord.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/counters/CounterDigits.h"
#include <algorithm>

void TCounterRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawI16(int16_t(Digits));
    w.WriteRawI32(StartValue);
    w.WriteRawI16(int16_t(Height));
    w.WriteRawI16(int16_t(Width));
    if (Release::WriteVersion() >= 40)
        w.WriteInteger(int32_t(DigitColor));
}

void TCounterRecord::LoadFromStream(ValueReader &r, int version)
{
    // A fresh record is filled and assigned last, so a throwing read changes nothing and an older
    // record gets the default colour.
    TCounterRecord n;
    n.Digits = CounterDigits::ClampDigits(r.ReadRawI16());
    n.StartValue = r.ReadRawI32();
    n.Height = std::clamp<int>(r.ReadRawI16(), 1, 4000);
    n.Width = std::clamp<int>(r.ReadRawI16(), 1, 4000);
    if (version >= 40)
        n.DigitColor = TColor(r.ReadInteger());
    *this = n;
}
