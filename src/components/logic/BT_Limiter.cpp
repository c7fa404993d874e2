/*
 * Clamps an analogue input between two limits read from pins on each step and raises a flag output
 * for the limit that was crossed. Calculate reads all four inputs afresh each step, SimStart
 * resets the outputs before a run, and the pin-naming methods label the enum indices that
 * Calculate and SimStart address.
 */
#include "components/logic/BT_Limiter.h"
#include "components/logic/PinCounts.h"
#include "core/text/Sprachen.h"
#include <QPainter>
#include <cmath>

TBTLimiter::TBTLimiter()
{
    SetInputCount(4);
    SetOutputCount(3);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("LIM"));
    HelpId = 18450;
}

void TBTLimiter::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // The base class reads the pin counts first, and the clamp then acts on those loaded counts,
    // so the four inputs and three outputs that the enum indices address are present.
    ClampPinCounts(*this, 4, 4, 3, 3);
}

void TBTLimiter::Calculate()
{
    const bool enabled = ReadInputBit(EN);
    const Extended x = ReadInputValue(IN);
    const Extended hi = ReadInputValue(LiH);
    const Extended lo = ReadInputValue(LiL);
    // Example: EN HIGH, x = 7, lo = 0, hi = 5 gives clipHigh true and A = 5; with EN LOW both
    // flags stay false and x passes on unchanged.
    const bool clipHigh = enabled && x > hi;
    const bool clipLow = enabled && x < lo;
    // With the limits crossed and x outside both, the lower limit wins.
    Extended a = x;
    if (clipHigh)
        a = hi;
    if (clipLow)
        a = lo;
    if (std::isfinite(a))
        WriteOutputValue(A, a);
    WriteOutputBit(ClpH, clipHigh);
    WriteOutputBit(ClpL, clipLow);
}

void TBTLimiter::SimStart()
{
    WriteOutputBit(ClpL, false);
    WriteOutputBit(ClpH, false);
    WriteOutputValue(A, 0.0L);
}

void TBTLimiter::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("EN"), QStringLiteral("IN"), QStringLiteral("LiH"), QStringLiteral("LiL")});
}

void TBTLimiter::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("ClpL"), QStringLiteral("ClpH"), QStringLiteral("A")});
}

QString TBTLimiter::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Begrenzer\rLimiter"), QStringLiteral("Limiter"), QStringLiteral("Limiteur"));
}

void TBTLimiter::DrawSymbol(QPainter &canvas)
{
    const QPoint m = BodyCentre();
    const int xm = m.x();
    const int ym = m.y();
    canvas.save();
    canvas.setPen(QPen(QColor(0, 0, 0), 2));
    canvas.drawLine(xm - 40, ym - 14, xm + 40, ym - 14);
    canvas.drawLine(xm, ym - 54, xm, ym + 26);
    canvas.setPen(QPen(Ink(QColor(255, 0, 0)), 2));
    const QPoint characteristic[] = {{xm - 30, ym + 16}, {xm - 15, ym + 16}, {xm + 15, ym - 44}, {xm + 30, ym - 44}};
    canvas.drawPolyline(characteristic, 4);
    canvas.restore();
}
