/*
 * Maps the joystick's -100..100 values to pixels of its travel box and back, steps the
 * thumbwheel's ridge offset, and writes and reads the joystick and thumbwheel records. For builds
 * the box, and Centre, ToPixel, ToValue, Clamped and Detented all work from its four edges, so a
 * box with XHi below XLo still clamps and converts without failing.
 */
#include "frontpanel/joystick/JoystickMath.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cstdlib>

TJoystickGeometry TJoystickGeometry::For(int width, int height, int inset)
{
    TJoystickGeometry g;
    // The travel keeps 10 pixels inside the inset on each side; width 96 with inset 2 gives XLo 12
    // and XHi 84.
    g.XLo = inset + 10;
    g.YLo = inset + 10;
    g.XHi = width - inset - 10;
    g.YHi = height - inset - 10;
    return g;
}

QPoint TJoystickGeometry::Centre() const
{
    return QPoint(Num::RoundToInt(XLo + (XHi - XLo) * 0.5), Num::RoundToInt(YLo + (YHi - YLo) * 0.5));
}

QPoint TJoystickGeometry::ToPixel(int x, int y) const
{
    // Linear in both directions: with XLo 12 and XHi 84, x 0 gives 0.5 * 72 + 12 = 48, and x 100
    // gives 84.
    return QPoint(Num::RoundToInt((x + 100) / 200.0 * (XHi - XLo) + XLo),
                  Num::RoundToInt((y + 100) / 200.0 * (YHi - YLo) + YLo));
}

QPoint TJoystickGeometry::ToValue(QPoint p) const
{
    const QPoint c = Centre();
    // A pixel on the centre line reads exactly 0 whatever the rounding would give, and a
    // zero-width span reads 0 instead of dividing by zero.
    auto axis = [](int v, int lo, int hi, int centre) {
        if (v == centre || hi == lo)
            return 0;
        return Num::RoundToInt(double(v - lo) / (hi - lo) * 200 - 100);
    };
    return QPoint(axis(p.x(), XLo, XHi, c.x()), axis(p.y(), YLo, YHi, c.y()));
}

QPoint TJoystickGeometry::Clamped(QPoint p) const
{
    // min and max order the bounds, because std::clamp needs lo <= hi and the box inverts when the
    // control is narrower than 2 * inset + 20.
    return QPoint(std::clamp(p.x(), std::min(XLo, XHi), std::max(XLo, XHi)),
                  std::clamp(p.y(), std::min(YLo, YHi), std::max(YLo, YHi)));
}

QPoint TJoystickGeometry::Detented(QPoint p) const
{
    const QPoint c = Centre();
    // Each axis snaps on its own, so the knob can sit on one centre line and still move along the
    // other.
    if (std::abs(p.x() - c.x()) <= 5)
        p.setX(c.x());
    if (std::abs(p.y() - c.y()) <= 5)
        p.setY(c.y());
    return p;
}

void TRidges::Step(bool up, bool horizontal)
{
    // Forward counts 0, 1, 2, 3, 0; backward counts down to 1 and then wraps to kSpacing, so 1
    // goes to 4.
    const bool forward = up == horizontal;
    if (forward) {
        if (++Offset >= kSpacing)
            Offset = 0;
    } else {
        if (--Offset < 1)
            Offset = kSpacing;
    }
}

void TJoystickRecord::SaveToStream(ValueWriter &w) const
{
    // Height comes before width; the field order must match LoadFromStream.
    w.WriteRawI16(Height);
    w.WriteRawI16(Width);
    w.WriteInteger(StartX);
    w.WriteInteger(StartY);
    w.WriteBoolean(Detent);
    w.WriteBoolean(AutoReturn);
    w.WriteInteger(int32_t(KnobColor));
}

void TJoystickRecord::LoadFromStream(ValueReader &r)
{
    // Reads into a fresh record and assigns it to *this only after the last field has been read.
    TJoystickRecord n;
    n.Height = r.ReadRawI16();
    n.Width = r.ReadRawI16();
    n.StartX = r.ReadInteger();
    n.StartY = r.ReadInteger();
    n.Detent = r.ReadBoolean();
    n.AutoReturn = r.ReadBoolean();
    n.KnobColor = r.ReadInteger();
    *this = n;
}

void TRaendelRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawI16(Height);
    w.WriteRawI16(Width);
    w.WriteInteger(RidgeColor);
    w.WriteBoolean(Horizontal);
}

void TRaendelRecord::LoadFromStream(ValueReader &r)
{
    TRaendelRecord n;
    n.Height = r.ReadRawI16();
    n.Width = r.ReadRawI16();
    n.RidgeColor = r.ReadInteger();
    n.Horizontal = r.ReadBoolean();
    *this = n;
}
