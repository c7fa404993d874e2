/*
 * Saves and loads the own records of the single LEDs, the LED bar and the luminous bar. Each save
 * must emit its fields in exactly the order its loader reads them. Each loader reads into a local
 * record and assigns it only at the end, so a reader exception leaves the old values. The LED and
 * LED bar records depend on the release being written or the version read: release 40 added the
 * LED text and font and the bar gap. Older LED writes keep the legacy size instead. WriteZones and
 * ReadZones share one colour-and-limit layout between both bars.
 */
#include "frontpanel/leds/LedRecords.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/leds/LedLook.h"
#include <algorithm>

void TLedRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawU32(Farbe1);
    w.WriteRawU32(Frame);
    w.WriteRawU8(uint8_t(Stil));
    const int version = Release::WriteVersion();
    // Older records keep the LED's size here (their Stil and OldSize).
    w.WriteRawI16(version < 40 ? int16_t(OldSize) : int16_t(0));
    w.WriteRawU32(Farbe2);
    w.WriteRawU32(Farbe3);
    // Records for releases before 40 end here, matching the loader's version-40 test.
    if (version < 40)
        return;
    w.WriteString(Text);
    w.WriteString(FontName);
    // The font size is written negated; the loader takes the absolute value, so either sign reads
    // back.
    w.WriteInteger(-FontSize);
    w.WriteBoolean(Bold);
    w.WriteBoolean(Italic);
    w.WriteBoolean(Underline);
    w.WriteBoolean(StrikeOut);
    w.WriteInteger(int32_t(FontColor));
}

void TLedRecord::LoadFromStream(ValueReader &r, int version)
{
    // Starts from a copy of *this, so fields an old version lacks keep their current values:
    // colours 2 and 3 before version 3, text and font before 40.
    TLedRecord n = *this;
    n.Farbe1 = r.ReadRawU32();
    n.Frame = r.ReadRawU32();
    const int stil = r.ReadRawU8();
    n.OldSize = std::clamp<int>(r.ReadRawI16(), 0, 2000);
    if (version >= 3) {
        n.Farbe2 = r.ReadRawU32();
        n.Farbe3 = r.ReadRawU32();
    }
    if (version >= 40) {
        n.Text = r.ReadString();
        n.FontName = r.ReadString();
        // Widened: the height of a damaged record may be the one int
        // without a positive counterpart.
        const int64_t height = r.ReadInteger();
        n.FontSize = int(std::clamp<int64_t>(height < 0 ? -height : height, 1, 400));
        n.Bold = r.ReadBoolean();
        n.Italic = r.ReadBoolean();
        n.Underline = r.ReadBoolean();
        n.StrikeOut = r.ReadBoolean();
        n.FontColor = TColor(r.ReadInteger());
    }
    // An unknown figure becomes round (0).
    n.Stil = stil < LedLook::kFigureCount ? stil : 0;
    *this = n;
}

namespace {

// The bars' colour zones: colours 2, 3, 4 and 1, then the three limits.
void WriteZones(ValueWriter &w, const LedBarLevels::Zones &z)
{
    w.WriteRawU32(z.colour2);
    w.WriteRawU32(z.colour3);
    w.WriteRawU32(z.colour4);
    // Colour 1 comes last in the stream though it is first in Zones; ReadZones uses the same
    // order.
    w.WriteRawU32(z.colour1);
    w.WriteRawI16(int16_t(z.limit1));
    w.WriteRawI16(int16_t(z.limit2));
    w.WriteRawI16(int16_t(z.limit3));
}

LedBarLevels::Zones ReadZones(ValueReader &r)
{
    LedBarLevels::Zones z;
    z.colour2 = r.ReadRawU32();
    z.colour3 = r.ReadRawU32();
    z.colour4 = r.ReadRawU32();
    z.colour1 = r.ReadRawU32();
    z.limit1 = r.ReadRawI16();
    z.limit2 = r.ReadRawI16();
    z.limit3 = r.ReadRawI16();
    return z;
}

} // namespace

void TLedBarRecord::SaveToStream(ValueWriter &w) const
{
    WriteZones(w, Zones);
    w.WriteRawU8(uint8_t(Form));
    w.WriteRawI16(int16_t(Count));
    w.WriteRawU8(uint8_t(Mode));
    w.WriteRawU8(PeakHold ? 1 : 0);
    w.WriteRawI16(int16_t(Attack));
    w.WriteRawI16(int16_t(Decay));
    w.WriteRawU8(uint8_t(Orientation));
    // Two bytes written as zero; the loader skips them.
    w.WriteRawI16(0);
    w.WriteRawDouble(Von);
    w.WriteRawDouble(Bis);
    if (Release::WriteVersion() >= 40)
        w.WriteRawI16(int16_t(Gap));
}

void TLedBarRecord::LoadFromStream(ValueReader &r, int version)
{
    TLedBarRecord n;
    n.Zones = ReadZones(r);
    int form = r.ReadRawU8();
    n.Count = std::clamp<int>(r.ReadRawI16(), 3, 50);
    n.Mode = r.ReadRawU8() == 1 ? 1 : 0;
    n.PeakHold = r.ReadRawU8() != 0;
    n.Attack = std::max<int>(0, r.ReadRawI16());
    n.Decay = std::max<int>(0, r.ReadRawI16());
    const int orientation = r.ReadRawU8();
    n.Orientation = orientation <= 3 ? orientation : 0;
    r.Skip(2);
    n.Von = r.ReadRawDouble();
    n.Bis = r.ReadRawDouble();
    // Records before release 40 carry no gap: circles (form 0) get 2, other forms 0. Such records
    // also turn form 2 into 1; any form above 5 becomes 0.
    n.Gap = form == 0 ? 2 : 0;
    if (version >= 40)
        n.Gap = std::clamp<int>(r.ReadRawI16(), 0, 50);
    else if (form == 2)
        form = 1;
    n.Form = form <= 5 ? form : 0;
    *this = n;
}

void TLuminousBarRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteInteger(Width);
    w.WriteInteger(Height);
    WriteZones(w, Zones);
    w.WriteRawU8(uint8_t(Mode));
    w.WriteRawI16(int16_t(Attack));
    w.WriteRawI16(int16_t(Decay));
    w.WriteRawU8(uint8_t(Orientation));
    w.WriteRawDouble(Von);
    w.WriteRawDouble(Bis);
}

void TLuminousBarRecord::LoadFromStream(ValueReader &r)
{
    TLuminousBarRecord n;
    // The luminous bar has no version test, so every record carries all fields. The size is
    // limited to 1..4000 pixels.
    n.Width = std::clamp(r.ReadInteger(), 1, 4000);
    n.Height = std::clamp(r.ReadInteger(), 1, 4000);
    n.Zones = ReadZones(r);
    n.Mode = r.ReadRawU8() == 1 ? 1 : 0;
    n.Attack = std::max<int>(0, r.ReadRawI16());
    n.Decay = std::max<int>(0, r.ReadRawI16());
    const int orientation = r.ReadRawU8();
    n.Orientation = orientation <= 3 ? orientation : 0;
    n.Von = r.ReadRawDouble();
    n.Bis = r.ReadRawDouble();
    *this = n;
}
