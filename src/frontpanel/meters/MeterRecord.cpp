/*
 * Saves and loads the pointer meter's record in one fixed field order. The fields up to the width
 * exist in every version; the colours, height, layout and characteristics come only from version
 * 3, and the loader marks their presence with HasLook. The loader fills a fresh record and assigns
 * it at the end, so a reader exception leaves *this as it was.
 */
#include "frontpanel/meters/MeterRecord.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/meters/MeterGeometry.h"
#include <algorithm>

void TMeterRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawDouble(Links);
    w.WriteRawDouble(Rechts);
    // The unit holds at most 255 characters and the caption at most kMaxCaption; the loader reads
    // both with the same limits.
    w.WriteRawShortString(Unit, 255);
    w.WriteRawShortString(Caption, kMaxCaption);
    w.WriteRawI16(int16_t(Inertia));
    w.WriteRawI16(int16_t(Divisions));
    w.WriteRawI16(int16_t(FirstMajor));
    w.WriteRawI16(int16_t(MajorStep));
    w.WriteRawU8(uint8_t(FarbStil));
    w.WriteRawI16(int16_t(Width));
    w.WriteRawU32(Scale);
    w.WriteRawU32(Pointer);
    w.WriteRawU32(Mirror);
    w.WriteRawU32(Dial);
    w.WriteInteger(Height);
    w.WriteInteger(MeterType);
    w.WriteInteger(PointerCharacteristic);
    w.WriteInteger(ScaleCharacteristic);
}

void TMeterRecord::LoadFromStream(ValueReader &r, int version)
{
    TMeterRecord n;
    n.Links = r.ReadRawDouble();
    n.Rechts = r.ReadRawDouble();
    n.Unit = r.ReadRawShortString(255);
    n.Caption = r.ReadRawShortString(kMaxCaption);
    // Values above 100 become 100, as the setters do.
    n.Inertia = std::min<int>(r.ReadRawI16(), 100);
    n.Divisions = std::min<int>(r.ReadRawI16(), 100);
    n.FirstMajor = std::min<int>(r.ReadRawI16(), 100);
    n.MajorStep = std::min<int>(r.ReadRawI16(), 100);
    const int style = r.ReadRawU8();
    // A colour style above 2 becomes 1.
    n.FarbStil = style <= 2 ? style : 1;
    n.Width = std::clamp<int>(r.ReadRawI16(), 1, 4000);
    if (version >= 3) {
        n.HasLook = true;
        n.Scale = r.ReadRawU32();
        n.Pointer = r.ReadRawU32();
        n.Mirror = r.ReadRawU32();
        n.Dial = r.ReadRawU32();
        n.Height = std::clamp(r.ReadInteger(), 1, 4000);
        const int type = r.ReadInteger();
        const int pointer = r.ReadInteger();
        const int scale = r.ReadInteger();
        // A layout outside 0..kTypeCount - 1 becomes 0. A pointer characteristic outside 0..2 or a
        // scale characteristic outside 0..3 becomes 0; 3 is allowed only for the scale.
        n.MeterType = type >= 0 && type < MeterGeometry::kTypeCount ? type : 0;
        n.PointerCharacteristic = pointer >= 0 && pointer <= 2 ? pointer : 0;
        n.ScaleCharacteristic = scale >= 0 && scale <= 3 ? scale : 0;
    }
    *this = n;
}
