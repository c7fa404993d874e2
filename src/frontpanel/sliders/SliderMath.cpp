/*
 * Maps slider pixel positions to values and back, steps the knob, holds it at the centre detent
 * while dragging, places scale ticks, and stores the slider record. TSliderGeometry::For sets the
 * Low..High span that TSliderScale and SliderScale::Ticks work over. Step goes through
 * PositionToValue and ValueToPosition, so a whole-value step lands on that value's pixel.
 */
#include "frontpanel/sliders/SliderMath.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cmath>

namespace {

double RoundHalfEven(double x)
{
    return double(Num::Round(x));
}

} // namespace

// Example: vertical, 32 x 160, inset 0 gives Low 9, High 151 (Span 142) and a 4-pixel track from
// (14, 3) to (17, 156).
TSliderGeometry TSliderGeometry::For(int width, int height, bool vertical, int inset)
{
    TSliderGeometry g;
    const int length = vertical ? height : width;
    const int across = vertical ? width : height;
    g.Low = inset + 9;
    g.High = length - inset - 9;
    const int a0 = across / 2 - 2, a1 = across / 2 + 1;
    const int l0 = inset + 3, l1 = length - inset - 4;
    g.Track = vertical ? QRect(QPoint(a0, l0), QPoint(a1, l1)) : QRect(QPoint(l0, a0), QPoint(l1, a1));
    return g;
}

double TSliderScale::PositionToValue(int p, const TSliderGeometry &g) const
{
    const double d = double(MaxWert) - MinWert;
    if (g.Span() <= 0 || d == 0)
        return MinWert;
    const double t = std::clamp(double(p - g.Low) / g.Span(), 0.0, 1.0);
    const double lin = d * t + MinWert;
    double v = lin;
    // With t the clamped fraction, curve 1 gives MinWert + d (10^t - 1) / 9 and curve 2 gives
    // MaxWert - d (10^(1-t) - 1) / 9. Both give MinWert at t 0 and MaxWert at t 1. Over 0..255 at
    // t 0.5, curve 1 gives 61.3 and curve 2 gives 193.7. Any other Characteristic stays linear.
    if (Characteristic == 1)
        v = d * (std::pow(10.0, (lin - MinWert) / d) - 1) / 9 + MinWert;
    else if (Characteristic == 2)
        v = MaxWert - d * (std::pow(10.0, 1 - (lin - MinWert) / d) - 1) / 9;
    return GanzWert ? RoundHalfEven(v) : v;
}

int TSliderScale::ValueToPosition(double x, const TSliderGeometry &g) const
{
    const double d = double(MaxWert) - MinWert;
    if (g.Span() <= 0 || d == 0 || std::isnan(x))
        return g.Low;
    if (GanzWert)
        x = RoundHalfEven(x);
    // Within the range, so the logarithms below see arguments of 1..10.
    x = std::clamp(x, std::min<double>(MinWert, MaxWert), std::max<double>(MinWert, MaxWert));
    // These are the inverses of PositionToValue's curves: x 61 over 0..255 with Low 9 and Span 142
    // becomes 127.2 on curve 1, and then position 80.
    if (Characteristic == 1)
        x = MinWert + d * std::log10(9 / d * (x - MinWert) + 1);
    else if (Characteristic == 2)
        x = d * (1 - std::log10(1 - (x - MaxWert) * 9 / d)) + MinWert;
    return Num::RoundToInt((x - MinWert) / d * g.Span() + g.Low);
}

int TSliderScale::Step(int position, int direction, const TSliderGeometry &g) const
{
    const double d = double(MaxWert) - MinWert;
    int next;
    // Span 142 over 0..100 steps one value, and over 0..255 one pixel. A negative d flips the
    // value change, so the knob still moves in direction along the track.
    if (GanzWert && std::abs(g.Span()) > std::abs(d)) {
        const double v = PositionToValue(position, g) + (d >= 0 ? direction : -direction);
        next = ValueToPosition(v, g);
    } else {
        next = position + direction;
    }
    return std::clamp(next, std::min(g.Low, g.High), std::max(g.Low, g.High));
}

bool TSliderDrag::Move(int &c, int position, int middle, bool detent)
{
    if (m_hold > 0) {
        --m_hold;
        return false;
    }
    // A c exactly at middle meets both tests, so any position off the middle counts as a crossing.
    if (detent && ((c >= middle && position < middle) || (c <= middle && position > middle))) {
        c = middle;
        m_hold = kHold;
    }
    return true;
}

namespace SliderScale {

std::vector<Tick> Ticks(int characteristic, int divisions, int firstLong, int spacing, const TSliderGeometry &g,
                        bool vertical)
{
    std::vector<Tick> ticks;
    if (divisions < 1 || characteristic <= 0 || characteristic > 3)
        return ticks;
    const int n = divisions;
    // Linear ticks run from High at j 0 to Low at j n. Curves 2 and 3 space them by log10(9j/n +
    // 1), starting from one end or the other depending on vertical. Divisions 20 gives 21 ticks.
    const double e = g.Low - g.High;
    int since = 0;
    for (int j = 0; j <= n; ++j) {
        const double f = std::log10(9.0 * j / n + 1);
        double at = j * e / n + g.High;
        if (characteristic == 2)
            at = vertical ? e * f + g.High : g.Low - e * f;
        else if (characteristic == 3)
            at = vertical ? g.Low - e * f : e * f + g.High;
        const int number = j + 1;
        // From firstLong on, every spacing-th tick is long: firstLong 1 with spacing 2 makes ticks
        // 1, 3, 5 and so on long. A firstLong below 1 makes none.
        bool isLong = firstLong >= 1 && (number == firstLong || (number > firstLong && since + 1 >= spacing));
        since = isLong ? 0 : since + 1;
        ticks.push_back({Num::RoundToInt(at), isLong});
    }
    return ticks;
}

} // namespace SliderScale

void TSliderRecord::SaveToStream(ValueWriter &w) const
{
    w.WriteRawU32(SkalenFarbe);
    w.WriteRawU32(Background);
    w.WriteRawU8(GanzWert ? 1 : 0);
    w.WriteRawI16(MaxWert);
    w.WriteRawI16(MinWert);
    w.WriteRawU8(Senkrecht ? 1 : 0);
    w.WriteRawI16(Height);
    w.WriteRawI16(Width);
    w.WriteInteger(StartValue);
    w.WriteInteger(Characteristic);
    w.WriteInteger(ScaleCharacteristic);
    w.WriteInteger(Divisions);
    w.WriteInteger(FirstLong);
    w.WriteInteger(Spacing);
    w.WriteBoolean(Detent);
}

void TSliderRecord::LoadFromStream(ValueReader &r, int version)
{
    // Reads into a copy that is assigned at the end, so a read that throws leaves this record
    // unchanged. Before version 3, the six trailing fields keep their values.
    TSliderRecord n = *this;
    n.SkalenFarbe = r.ReadRawU32();
    n.Background = r.ReadRawU32();
    n.GanzWert = r.ReadRawU8() != 0;
    n.MaxWert = r.ReadRawI16();
    n.MinWert = r.ReadRawI16();
    n.Senkrecht = r.ReadRawU8() != 0;
    n.Height = r.ReadRawI16();
    n.Width = r.ReadRawI16();
    n.StartValue = r.ReadInteger();
    if (version >= 3) {
        n.Characteristic = r.ReadInteger();
        n.ScaleCharacteristic = r.ReadInteger();
        n.Divisions = r.ReadInteger();
        n.FirstLong = r.ReadInteger();
        n.Spacing = r.ReadInteger();
        n.Detent = r.ReadBoolean();
    }
    *this = n;
}
