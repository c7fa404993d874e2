/*
 * Implements the shared base for analogue blocks whose pins, prefix, help number and library names
 * come from a TAnalogDescription held by reference. The constructor sizes the pins from the
 * description's nullptr-ended name lists, loading a record forces the counts back to those sizes,
 * and the pin-naming methods read the same lists, so names and pins always line up. The drawing
 * helpers place shapes relative to the body centre, and the analog namespace holds value guards
 * for limits and non-finite numbers.
 */
#include "components/logic/AnalogComponent.h"
#include "components/logic/DigitalSupport.h"
#include "components/logic/PinCounts.h"
#include "core/text/Sprachen.h"
#include <QPainter>
#include <cmath>

namespace {

// Stops at the first nullptr or at the array size, whichever comes first; {"X", "Y", nullptr, ...}
// in a 7-slot array gives 2, and a full array gives 7.
template <size_t N>
int CountNames(const char *const (&names)[N])
{
    int n = 0;
    while (size_t(n) < N && names[n])
        ++n;
    return n;
}

// Uses the same stopping rule as CountNames, so the list is exactly as long as the pin count set
// from the same array.
template <size_t N>
QStringList NameList(const char *const (&names)[N])
{
    QStringList list;
    for (size_t i = 0; i < N && names[i]; ++i)
        list << QString::fromUtf8(names[i]);
    return list;
}

} // namespace

int TAnalogDescription::InputCount() const
{
    return CountNames(Inputs);
}

int TAnalogDescription::OutputCount() const
{
    return CountNames(Outputs);
}

TAnalogComponent::TAnalogComponent(const TAnalogDescription &description) : m_description(description)
{
    SetInputCount(description.InputCount());
    SetOutputCount(description.OutputCount());
    FrontClassName.clear();
    // A null prefix skips SetPraefix and leaves whatever prefix the base class set.
    if (description.Praefix)
        SetPraefix(QString::fromLatin1(description.Praefix));
    HasProperties = description.HasProperties;
    HelpId = description.HelpId;
}

void TAnalogComponent::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    const int inputs = m_description.InputCount();
    const int outputs = m_description.OutputCount();
    // Each count is passed as both bounds of the clamp, so the pins end up at the description's
    // counts whatever the record held.
    ClampPinCounts(*this, inputs, inputs, outputs, outputs);
}

void TAnalogComponent::NameInputPins()
{
    NamePins(Inputs, NameList(m_description.Inputs));
}

void TAnalogComponent::NameOutputPins()
{
    NamePins(Outputs, NameList(m_description.Outputs));
}

QString TAnalogComponent::BiboName() const
{
    const auto &names = m_description.BiboNames;
    // Index 0, 1, 2 is German, English, French, the order the description stores them in and the
    // order Pick takes them.
    return Sprachen::Pick(QString::fromUtf8(names[0]), QString::fromUtf8(names[1]), QString::fromUtf8(names[2]));
}

bool TAnalogComponent::WriteFiniteValue(int output, Extended x)
{
    if (!std::isfinite(x))
        return false;
    WriteOutputValue(output, x);
    return true;
}

void TAnalogComponent::DrawCurveInFrame(QPainter &canvas, std::initializer_list<QPoint> curve) const
{
    // The curve goes first, so the black frame stays on top wherever the two cross.
    DrawRedCurve(canvas, curve);
    DrawFrame(canvas);
}

void TAnalogComponent::DrawRedCurve(QPainter &canvas, std::initializer_list<QPoint> curve) const
{
    const QPoint m = BodyCentre();
    QPolygon line;
    for (const QPoint &p : curve)
        line << m + p;
    // save and restore keep the red pen from reaching anything drawn after this call.
    canvas.save();
    canvas.setPen(QPen(Ink(QColor(255, 0, 0)), 2));
    canvas.drawPolyline(line);
    canvas.restore();
}

void TAnalogComponent::DrawFrame(QPainter &canvas) const
{
    const QPoint m = BodyCentre();
    canvas.save();
    canvas.setPen(QPen(QColor(0, 0, 0), 2));
    canvas.setBrush(Qt::NoBrush);
    // QRect's two-corner form includes the bottom-right pixel, hence the (1, 1) taken off: the
    // rectangle runs from (-40, -54) to (+39, +25), 80 by 80 pixels.
    canvas.drawRect(QRect(m + QPoint(-40, -54), m + QPoint(40, 26) - QPoint(1, 1)));
    canvas.restore();
}

void TAnalogComponent::DrawLines(QPainter &canvas, std::initializer_list<QPoint> points) const
{
    digital::DrawSymbolLine(canvas, BodyCentre(), points);
}

namespace analog {

// Max is checked before min; with crossed limits, v = 5, min = 10, max = 3 becomes 3 and then 10.
Extended Limit(Extended v, Extended min, Extended max)
{
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return v;
}

Extended FiniteOr(Extended v, Extended fallback)
{
    return std::isfinite(v) ? v : fallback;
}

} // namespace analog
