/*
 * Holds the knob's arithmetic: the mapping from step positions to values on a linear or
 * logarithmic curve, the mouse drag with its optional centre stop, where the dot and the scale
 * ticks fall, the ten painted knob pictures and their translated names, and the knob record.
 * TKnobRange keeps Position within 0..Steps in SetSteps, SetDigital and StepBy. SetWert finds a
 * position by walking through ValueAt, so it works the same on every curve. TPotiRecord reads its
 * later fields only from version 3 on.
 */
#include "frontpanel/knobs/KnobMath.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

// --- Range ----------------------------------------------------------------------------

double TKnobRange::ValueAt(int p) const
{
    // Characteristic 1 bends along 10^(p/s): p 0 gives 0 and p s gives s, but with s 200 and p 100
    // the curve is (3.162 - 1) * 200 / 9 ≈ 48, so the lower half of the travel covers under a
    // quarter of the range. Characteristic 2 mirrors this, giving ≈ 152 at p 100. Any other value
    // is linear.
    const double s = Steps;
    double curve = p;
    if (Characteristic == 1)
        curve = (std::pow(10.0, p / s) - 1) * s / 9;
    else if (Characteristic == 2)
        curve = s - (std::pow(10.0, (s - p) / s) - 1) * s / 9;
    // Divides by Steps; SetSteps and SetDigital never set it below 10.
    return Minimum + (Maximum - Minimum) / s * curve;
}

double TKnobRange::Value() const
{
    return ValueAt(Position);
}

void TKnobRange::SetWert(double x)
{
    // A zero-width range has no position to choose, and NaN fails every comparison, so both leave
    // Position as it is.
    if (std::abs(Minimum - Maximum) < 1e-6 || std::isnan(x))
        return;
    if (Minimum < Maximum) {
        // Walks up while the value is below x, then down while it is above x. With 0..100 and 200
        // steps, x 50.3 climbs to position 101 (50.5) and then steps back to 100 (50.0).
        x = std::clamp(x, Minimum, Maximum);
        while (ValueAt(Position) < x && Position < Steps)
            ++Position;
        while (ValueAt(Position) > x && Position > 0)
            --Position;
    } else {
        // On a falling range Minimum is the upper end, so the clamp takes the ends reversed and
        // the two walks run the other way round.
        x = std::clamp(x, Maximum, Minimum);
        while (x > ValueAt(Position) && Position > 0)
            --Position;
        while (x < ValueAt(Position) && Position < Steps)
            ++Position;
    }
}

void TKnobRange::SetSteps(int n)
{
    Steps = std::clamp(n, kMinSteps, kMaxSteps);
    // A smaller step count pulls Position back in, so it never points past the last step.
    Position = std::clamp(Position, 0, Steps);
}

bool TKnobRange::SetMinimum(double x)
{
    // A non-finite end, or one equal to the other end, returns false and leaves the field
    // unchanged.
    if (!std::isfinite(x) || std::abs(x - Maximum) < 1e-16)
        return false;
    Minimum = x;
    return true;
}

bool TKnobRange::SetMaximum(double x)
{
    if (!std::isfinite(x) || std::abs(x - Minimum) < 1e-16)
        return false;
    Maximum = x;
    return true;
}

void TKnobRange::SetDigital()
{
    Minimum = 0;
    Maximum = 255;
    // With Characteristic 0 this makes each position equal its own whole value, 0..255.
    Steps = 255;
    Position = std::clamp(Position, 0, Steps);
}

void TKnobRange::StepBy(int delta)
{
    Position = std::clamp(Position + delta, 0, Steps);
}

int TKnobDrag::Move(int position, int steps, int dx, int dy, bool detent)
{
    // While a detent hold is counting down, each move is swallowed and the position is kept.
    if (m_hold > 0) {
        --m_hold;
        return position;
    }
    int next = std::clamp(position + dx - dy, 0, steps);
    const int middle = steps / 2;
    // The stop fires only when a move reaches or crosses the middle from the other side. With 200
    // steps, position 95 and a move of +10 gives 105, which is cut to 100 and starts a hold. A
    // move that starts on the middle never fires, so the knob can leave it.
    if (detent && ((next >= middle && position < middle) || (next <= middle && position > middle))) {
        next = middle;
        m_hold = kDetentHold;
    }
    return next;
}

// --- Geometry -------------------------------------------------------------------------------

namespace KnobGeometry {

QPoint DotPosition(int position, int steps, int w, int h, int inset)
{
    const double half = steps / 2.0;
    // The angle runs from -4.0 rad at position 0 through -1.6 at the middle to 0.8 at Steps; with
    // y pointing down, -1.6 is nearly straight up.
    const double phi = (position - half) / half * 2.4 - 1.6;
    return QPoint(Num::RoundToInt(std::cos(phi) * (w - inset) / 5 + w / 2.0),
                  Num::RoundToInt(std::sin(phi) * (h - inset) / 5 + h / 2.0));
}

int DotRadius(int w, int inset)
{
    // A 48-pixel knob with inset 2 gives 44 / 30 + 2 = 3; a knob smaller than the insets still
    // gets radius 2.
    return std::max(0, w - 2 * inset) / 30 + 2;
}

int RingWidth(int h, int inset)
{
    return std::max(0, h - 2 * inset) / 8;
}

std::vector<Tick> ScaleTicks(int characteristic, int divisions, int firstLong, int longStep, int h, int inset)
{
    std::vector<Tick> ticks;
    // Characteristics outside 1..3, or fewer than one division, give no ticks.
    if (characteristic <= 0 || characteristic > 3 || divisions < 1)
        return ticks;
    const int ring = RingWidth(h, inset);
    // With h 48 and inset 2: ring 5, e = 17, long ticks reach 22 and short ticks 19.
    const int e = Num::RoundToInt((h - 2 * inset) / 2.0 - ring);
    const int longR = ring + e;
    const int shortR = ring / 2 + e;
    // A tick at the start angle comes first, long only when FirstLong is 1; for characteristics 1
    // and 2, the loop's k 0 falls on the same angle.
    ticks.push_back({M_PI + 2.4, firstLong == 1 ? longR : shortR});
    const int n = divisions;
    int sinceLong = 0;
    for (int k = 0; k <= n; ++k) {
        // Characteristic 1 spaces the n + 1 ticks evenly over 4.8 rad. Characteristic 2 follows
        // log10(9k/n + 1), so the ticks crowd toward the end angle. Characteristic 3 starts from
        // the other end and turns the other way.
        const double f = std::log10(9.0 * k / n + 1);
        double g = M_PI + 2.4 - k * 4.8 / n;
        if (characteristic == 2)
            g = M_PI + 2.4 - f * 4.8;
        else if (characteristic == 3)
            g = M_PI - 2.4 + f * 4.8;
        // Ticks are numbered from 1. The tick numbered FirstLong is long, and after it a tick is
        // long once LongStep - 1 short ones have passed, so FirstLong 1 with LongStep 5 makes
        // ticks 1, 6 and 11 long. FirstLong 0 or less gives no long ticks.
        const int number = k + 1;
        bool isLong = number == firstLong;
        if (!isLong && firstLong > 0 && number > firstLong && sinceLong >= longStep - 1)
            isLong = true;
        sinceLong = isLong ? 0 : sinceLong + 1;
        ticks.push_back({g, isLong ? longR : shortR});
    }
    return ticks;
}

} // namespace KnobGeometry

// --- Pictures -------------------------------------------------------------------------------

namespace KnobPictures {

namespace {
struct Look {
    const char *words[2];
    QColor colour;
    bool metal;
};
const Look kLooks[kCount] = {
    {{"Metallisch", "Silber"}, QColor(200, 200, 205), true}, {{"Plastik", "Grau"}, QColor(110, 110, 110), false},
    {{"Plastik", "Blau"}, QColor(30, 60, 170), false},       {{"Plastik", "Grün"}, QColor(20, 130, 40), false},
    {{"Plastik", "Rot"}, QColor(180, 20, 20), false},        {{"Plastik", "Gelb"}, QColor(220, 190, 20), false},
    {{"Metallisch", "Blau"}, QColor(90, 120, 220), true},    {{"Metallisch", "Grün"}, QColor(80, 180, 90), true},
    {{"Metallisch", "Rot"}, QColor(220, 80, 80), true},      {{"Metallisch", "Gelb"}, QColor(230, 210, 90), true},
};
} // namespace

QImage Picture(int index, int size)
{
    // An out-of-range index takes the nearest end of the table, and sizes below 4 are raised to 4.
    const Look &l = kLooks[std::clamp(index, 0, kCount - 1)];
    size = std::max(size, 4);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline inside the image.
    const QRectF r(0.5, 0.5, size - 1, size - 1);
    if (l.metal) {
        // Brushed metal: a conical sheen over the colour.
        QConicalGradient sheen(r.center(), 45);
        for (int i = 0; i <= 8; ++i)
            sheen.setColorAt(i / 8.0, i % 2 ? l.colour.darker(135) : l.colour.lighter(135));
        p.setPen(QPen(l.colour.darker(200), 1));
        p.setBrush(sheen);
    } else {
        // The highlight sits up and to the left of the centre by a sixth of the size.
        QRadialGradient glow(r.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
        glow.setColorAt(0, l.colour.lighter(170));
        glow.setColorAt(1, l.colour.darker(160));
        p.setPen(QPen(l.colour.darker(250), 1));
        p.setBrush(glow);
    }
    p.drawEllipse(r);
    // The cap in the middle.
    p.setBrush(l.metal ? l.colour : l.colour.darker(115));
    p.drawEllipse(r.center(), size * 0.3, size * 0.3);
    return image;
}

QString Name(int index)
{
    const Look &l = kLooks[std::clamp(index, 0, kCount - 1)];
    return Translator::Translate(QString::fromUtf8(l.words[0])) + QLatin1Char(' ') +
           Translator::Translate(QString::fromUtf8(l.words[1]));
}

} // namespace KnobPictures

// --- Record -----------------------------------------------------------------------------------

void TPotiRecord::SaveToStream(ValueWriter &w) const
{
    // The field order must match LoadFromStream; the first six fields are raw fixed-size values.
    w.WriteRawU32(DotColor);
    w.WriteRawDouble(Minimum);
    w.WriteRawDouble(Maximum);
    w.WriteRawI16(Steps);
    w.WriteRawU8(Characteristic);
    w.WriteRawDouble(StartValue);
    w.WriteInteger(Picture);
    w.WriteRawU32(ScaleColor);
    w.WriteInteger(ScaleCharacteristic);
    w.WriteInteger(Divisions);
    w.WriteInteger(FirstLong);
    w.WriteInteger(LongStep);
    w.WriteInteger(Width);
    w.WriteInteger(Height);
    w.WriteBoolean(Detent);
}

void TPotiRecord::LoadFromStream(ValueReader &r, int version)
{
    // Starts from a copy of *this, so fields missing from an older version keep their current
    // values; nothing is assigned until the last read.
    TPotiRecord n = *this;
    n.DotColor = r.ReadRawU32();
    n.Minimum = r.ReadRawDouble();
    n.Maximum = r.ReadRawDouble();
    n.Steps = r.ReadRawI16();
    n.Characteristic = r.ReadRawU8();
    n.StartValue = r.ReadRawDouble();
    if (version >= 3) {
        n.Picture = r.ReadInteger();
        n.ScaleColor = r.ReadRawU32();
        n.ScaleCharacteristic = r.ReadInteger();
        n.Divisions = r.ReadInteger();
        n.FirstLong = r.ReadInteger();
        n.LongStep = r.ReadInteger();
        n.Width = r.ReadInteger();
        n.Height = r.ReadInteger();
        n.Detent = r.ReadBoolean();
    }
    *this = n;
}
