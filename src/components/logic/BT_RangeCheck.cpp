/*
 * Compares X with the two bounds in each step and drives one output per region, with no state,
 * record fields or dialog of its own. The symbol draws a grey band crossed by a rising line in
 * blue, green and red, with arrows marking the band's edges.
 */
#include "components/logic/BT_RangeCheck.h"
#include "components/logic/PinCounts.h"
#include "core/text/Sprachen.h"
#include <QPainter>

TBTRangeCheck::TBTRangeCheck()
{
    SetInputCount(3);
    SetOutputCount(3);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("RGC"));
    HelpId = 18416;
}

void TBTRangeCheck::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 3, 3, 3, 3);
}

void TBTRangeCheck::Calculate()
{
    const Extended xh = ReadInputValue(XH);
    const Extended x = ReadInputValue(X);
    const Extended xl = ReadInputValue(XL);
    // With XL 0 and XH 10, X 10 sets OH and X 0 sets OK. If XL exceeds XH, OK is never HIGH, and a
    // value between the two bounds sets OH and OL together. A NaN on X leaves all three outputs
    // LOW.
    WriteOutputBit(OH, x >= xh);
    WriteOutputBit(OK, xl <= x && x < xh);
    WriteOutputBit(OL, x < xl);
}

void TBTRangeCheck::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("XH"), QStringLiteral("X"), QStringLiteral("XL")});
}

void TBTRangeCheck::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("OL"), QStringLiteral("OK"), QStringLiteral("OH")});
}

QString TBTRangeCheck::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Bereichsprüfung"), QStringLiteral("Range check"),
                          QStringLiteral("Testeur de limites"));
}

void TBTRangeCheck::DrawSymbol(QPainter &canvas)
{
    const QPoint m = BodyCentre();
    const int xm = m.x();
    const int ym = m.y();
    // save and restore keep the pen and brush changes below from reaching later drawing.
    canvas.save();
    // Subtracting (1, 1) makes the corner exclusive, so the band is exactly 60 by 20 pixels, from
    // ym - 14 to ym + 5.
    canvas.fillRect(QRect(QPoint(xm - 30, ym - 14), QPoint(xm + 30, ym + 6) - QPoint(1, 1)),
                    Tone(QColor(192, 192, 192)));

    // The value climbing through the band: blue below, green inside, red above.
    const QPoint low(xm - 28, ym + 24);
    const QPoint bandBottom(xm - 10, ym + 6);
    const QPoint bandTop(xm + 10, ym - 14);
    const QPoint high(xm + 28, ym - 32);
    canvas.setPen(QPen(Ink(QColor(0, 0, 255)), 2));
    canvas.drawLine(low, bandBottom);
    canvas.setPen(QPen(Ink(QColor(0, 128, 0)), 2));
    canvas.drawLine(bandBottom, bandTop);
    canvas.setPen(QPen(Ink(QColor(255, 0, 0)), 2));
    canvas.drawLine(bandTop, high);

    // Arrows onto the band's edges from above and below.
    canvas.setPen(QPen(QColor(0, 0, 0), 1));
    canvas.drawLine(xm, ym - 32, xm, ym - 14);
    canvas.drawLine(xm - 5, ym - 19, xm, ym - 14);
    canvas.drawLine(xm + 5, ym - 19, xm, ym - 14);
    canvas.drawLine(xm, ym + 24, xm, ym + 6);
    canvas.drawLine(xm - 5, ym + 11, xm, ym + 6);
    canvas.drawLine(xm + 5, ym + 11, xm, ym + 6);

    canvas.setPen(QPen(QColor(0, 0, 0), 2));
    canvas.setBrush(Qt::NoBrush);
    // The 60 by 60 frame, drawn without fill so that the band shows through.
    canvas.drawRect(QRect(QPoint(xm - 30, ym - 34), QPoint(xm + 30, ym + 26) - QPoint(1, 1)));
    canvas.restore();
}
