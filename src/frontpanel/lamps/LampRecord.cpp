/*
 * Writes and reads the lamp element's own record field by field, in one fixed order that
 * SaveToStream and LoadFromStream must both keep. The loader clamps or replaces each out-of-range
 * value and builds a fresh record before copying it over *this.
 */
#include "frontpanel/lamps/LampRecord.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/lamps/LampLook.h"
#include <algorithm>
#include <cmath>

void TLampRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteInteger(Width);
    w.WriteInteger(Height);
    w.WriteRawU32(BaseColor);
    w.WriteRawU8(uint8_t(LedClass));
    w.WriteInteger(Angle);
    w.WriteInteger(OuterDepth);
    w.WriteRawU8(uint8_t(OuterStyle));
    w.WriteFloat(Rated);
}

void TLampRecord::LoadFromStream(ValueReader &r, int version)
{
    // Starting from a default record means Rated keeps its default 5 when it is absent (version 2
    // and below). If the reader throws, the final assignment is never reached, so *this stays
    // untouched.
    TLampRecord n;
    n.Width = std::clamp(r.ReadInteger(), 1, kMaxSide);
    n.Height = std::clamp(r.ReadInteger(), 1, kMaxSide);
    n.BaseColor = r.ReadRawU32();
    const int ledClass = r.ReadRawU8();
    // The class is read as an unsigned byte, so only values at or above kClassCount need
    // replacing; they become class 0.
    n.LedClass = ledClass < AgaloGeometry::kClassCount ? ledClass : 0;
    n.Angle = AgaloGeometry::NormaliseAngle(std::clamp(r.ReadInteger(), -3600, 3600));
    n.OuterDepth = std::clamp(r.ReadInteger(), 0, 100);
    const int style = r.ReadRawU8();
    n.OuterStyle = style <= 2 ? style : int(AgaloGeometry::iablsDown);
    if (version > 2) {
        // A non-finite rating (NaN or infinity) is dropped, keeping the default.
        const Extended rated = r.ReadFloat();
        if (std::isfinite(double(rated)))
            n.Rated = rated;
    }
    *this = n;
}
