/*
 * Serialises the display elements' own records through ValueWriter and reads them back through
 * ValueReader. Each loader fills a local record and assigns it only after the last read, so a read
 * that throws leaves the record as it was. Sizes are clamped to 1..4000 or 1..255, font sizes to
 * 1..400 points, and style and flag bytes are masked. The numeric and hex loaders start from a
 * copy of the current record, so fields their stream lacks keep their values; the others start
 * from defaults.
 */
#include "frontpanel/displays/DisplayRecords.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include <algorithm>

namespace {

int Side(int v)
{
    return std::clamp(v, 1, 4000);
}

// Negative heights are points; a cell height in pixels counts as points at
// 96 dpi; 1 to 400 points.
int PointsOf(int height)
{
    // Widened: -INT_MIN has no int.
    const int64_t points = height < 0 ? -int64_t(height) : Num::RoundToInt(height * 72.0L / 96.0L);
    // A stored -12 gives 12 points; a positive 16 pixels gives round(16 × 72 / 96) = 12 points.
    return int(std::clamp<int64_t>(points, 1, 400));
}

} // namespace

void TNumDisplayRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawShortString(Font.Name, kFontNameCapacity);
    // Written negated, so the saved size reads back as points through PointsOf.
    w.WriteRawI16(int16_t(-Font.Size));
    w.WriteRawU8(Font.Style);
    w.WriteRawU32(FontColor);
    w.WriteRawU32(Background);
    w.WriteRawU8(AutoRange ? 1 : 0);
    w.WriteRawShortString(Unit, 255);
    w.WriteRawU8(Format.Flags);
    w.WriteRawI16(int16_t(Format.Digits));
    w.WriteRawI16(int16_t(Format.Decimals));
    w.WriteRawI16(int16_t(Width));
    w.WriteRawI16(int16_t(Height));
    if (Release::WriteVersion() < 40)
        return;
    Format.SaveToStream(w);
    w.WriteInteger(Alignment);
}

void TNumDisplayRecord::LoadFromStream(ValueReader &r, int version)
{
    TNumDisplayRecord n = *this;
    n.Font.Name = r.ReadRawShortString(kFontNameCapacity);
    n.Font.Size = PointsOf(r.ReadRawI16());
    // Keeps only the four style bits bold, italic, underline and strike-out.
    n.Font.Style = r.ReadRawU8() & 0x0F;
    n.FontColor = r.ReadRawU32();
    n.Background = r.ReadRawU32();
    n.AutoRange = r.ReadRawU8() != 0;
    n.Unit = r.ReadRawShortString(255);
    n.Format.Flags = r.ReadRawU8() & 0x7F;
    n.VorKomma = std::clamp<int>(r.ReadRawI16(), 0, 12);
    n.NachKomma = std::clamp<int>(r.ReadRawI16(), 0, 12);
    // The digit counts seed the format; before release 40 the format comes only from these counts.
    n.Format.Digits = n.VorKomma;
    n.Format.Decimals = n.NachKomma;
    n.Width = Side(r.ReadRawI16());
    n.Height = Side(r.ReadRawI16());
    if (version >= 40) {
        n.Format.LoadFromStream(r);
        const int a = r.ReadInteger();
        // An alignment outside 0..2 is skipped, leaving the current value.
        if (a >= 0 && a <= 2)
            n.Alignment = a;
    }
    *this = n;
}

void TLedDigitsRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteInteger(Thickness);
    w.WriteInteger(Height);
    w.WriteInteger(Width);
    w.WriteInteger(int32_t(Inactive));
}

void TLedDigitsRecord::LoadFromStream(ValueReader &r)
{
    TLedDigitsRecord n;
    n.Thickness = std::clamp(r.ReadInteger(), 1, 255);
    n.Height = std::clamp(r.ReadInteger(), 1, 255);
    n.Width = std::clamp(r.ReadInteger(), 1, 255);
    n.Inactive = TColor(r.ReadInteger());
    *this = n;
}

void TSegmentRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteInteger(Width);
    w.WriteInteger(Height);
    w.WriteRawU32(On);
    w.WriteRawU32(Off);
}

void TSegmentRecord::LoadFromStream(ValueReader &r)
{
    TSegmentRecord n;
    n.Width = Side(r.ReadInteger());
    n.Height = Side(r.ReadInteger());
    n.On = r.ReadRawU32();
    n.Off = r.ReadRawU32();
    *this = n;
}

void THexRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawU32(Colour);
    w.WriteRawU32(Background);
    // Only the input element writes a start value and the decimal flag; the loader tests the same
    // Input flag, which must be set before loading.
    if (!Input)
        return;
    w.WriteInteger(StartValue);
    w.WriteBoolean(Decimal);
}

void THexRecord::LoadFromStream(ValueReader &r, int version)
{
    THexRecord n = *this;
    n.Colour = r.ReadRawU32();
    n.Background = r.ReadRawU32();
    if (Input) {
        n.StartValue = r.ReadInteger();
        // Records before version 3 have no decimal flag; Decimal keeps its current value.
        if (version >= 3)
            n.Decimal = r.ReadBoolean();
    }
    *this = n;
}

void TMemoRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteInteger(Width);
    w.WriteInteger(Height);
    w.WriteString(Font.Name);
    w.WriteInteger(-Font.Size);
    w.WriteRawU8(Font.Style);
    w.WriteRawU32(FontColor);
    w.WriteRawU32(Colour);
}

void TMemoRecord::LoadFromStream(ValueReader &r)
{
    TMemoRecord n;
    n.Width = Side(r.ReadInteger());
    n.Height = Side(r.ReadInteger());
    n.Font.Name = r.ReadString();
    // A 16-bit value in the record.
    n.Font.Size = PointsOf(int16_t(r.ReadInteger()));
    n.Font.Style = r.ReadRawU8() & 0x0F;
    n.FontColor = r.ReadRawU32();
    n.Colour = r.ReadRawU32();
    *this = n;
}
