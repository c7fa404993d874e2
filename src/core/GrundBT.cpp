/*
 * Draws a basic component symbol onto a sheet canvas in layers, so later parts cover earlier ones.
 * The order is: pin lines and names, optional live level lines, the gradient-filled body and its
 * frame, the designator, inversion circles, then optional state markers. Each helper saves and
 * restores the painter, and Draw brackets the whole symbol the same way, so pen, brush and font
 * changes stay local. Colours follow selection (red), connection (black or maroon against silver)
 * and BlackAndWhite. Input levels come from the driving pin, or from MacroPinDriver for a macro
 * pin, with 2.5 as the HIGH threshold.
 */
#include "core/GrundBT.h"
#include "core/CanvasText.h"
#include "core/Fonts.h"
#include "core/Gradient_Fill.h"
#include "core/MainState.h"
#include "core/Platine.h"
#include <QPainter>
#include <QPolygon>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);

// Wide pens end round, as the pens of the original drawing did.
QPen SymbolPen(const QColor &colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QFont SymbolFont(bool italic)
{
    return Fonts::WinFont(QStringLiteral("ARIAL"), 26, false, italic);
}

} // namespace

void TGrundBT::Draw(QPainter &canvas)
{
    canvas.save();
    canvas.setPen(SymbolPen(Selected ? kRed : kBlack, 3));
    // Pin names are drawn in italic; the font switches back to upright after the pins.
    canvas.setFont(SymbolFont(true));
    for (const auto &pin : Inputs)
        DrawPin(canvas, *pin, true);
    for (const auto &pin : Outputs)
        DrawPin(canvas, *pin, false);
    canvas.setFont(SymbolFont(false));

    // Level lines are drawn over the pin lines but before the body, so the body covers anything
    // that reaches under it.
    if (ShowLiveLevels)
        DrawPinLevels(canvas);

    // The body is filled before its frame, so the frame stays visible on top of the gradient.
    Gradient_Fill::FillGradient(canvas, Body, BodyColor1, BodyColor2, true, Gradient_Fill::GradientSwitch());
    canvas.setPen(SymbolPen(Selected ? kRed : kGrey, 3));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRectF(Body.Left, Body.Top, Body.Width(), Body.Height()));

    if (!Praefix.isEmpty()) {
        // The designator is cut to kMaxDesignatorLength, centred across the body and placed 30
        // units above its bottom. For example, a body 100 wide and text 40 wide give x = Left +
        // 30.
        const QString designator = Designator().left(kMaxDesignatorLength);
        canvas.setFont(SymbolFont(true));
        canvas.setPen(BlackAndWhite ? kBlack : kGrey);
        const int w = CanvasText::Width(canvas, designator);
        CanvasText::Out(canvas, Body.Left + (Body.Width() - w) / 2, Body.Bottom - 30, designator);
    }

    for (int i = 0; i < InputCount; ++i)
        DrawInversionMark(canvas, i, true);
    for (int i = 0; i < OutputCount; ++i)
        DrawInversionMark(canvas, i, false);

    if (ShowPinMarkers)
        DrawLiveState(canvas);
    canvas.restore();
}

int TGrundBT::BodyEdge(bool isInput) const
{
    return IsLeftSide(isInput) ? Body.Left : Body.Right;
}

void TGrundBT::DrawPin(QPainter &canvas, const TBauteilPin &pin, bool isInput)
{
    // An unconnected pin draws its line in silver even when selected; only its name turns red.
    QColor line = !pin.Connected ? kSilver : (Selected ? kRed : kBlack);
    QColor name = Selected ? kRed : (pin.Connected ? kMaroon : kSilver);
    if (BlackAndWhite)
        line = name = kBlack;

    canvas.save();
    canvas.setPen(SymbolPen(line, 3));
    const bool left = IsLeftSide(isInput);
    canvas.drawLine(pin.X, pin.Y, left ? pin.X + pin.Length : pin.X - pin.Length, pin.Y);
    canvas.setPen(name);
    canvas.setBackgroundMode(Qt::TransparentMode);
    // Names on the left end 6 units before the body, and names on the right start 6 units after
    // it. The text cell's top sits 26 units above the pin line.
    const int x = left ? Body.Left - 6 - CanvasText::Width(canvas, pin.Name) : Body.Right + 6;
    DrawPinName(canvas, x, pin.Y - 26, pin.Name);
    canvas.restore();
}

void TGrundBT::DrawPinName(QPainter &canvas, int x, int y, const QString &name)
{
    canvas.save();
    const QColor fontColour = canvas.pen().color();
    QString text = name;
    // A leading '/' is drawn as an overline above the rest of the name. On the left side, x moves
    // right by the width of '/', so the shortened name still ends where the full name was measured
    // to end.
    if (name.startsWith(QLatin1Char('/'))) {
        text = name.mid(1);
        if (x < Body.Left)
            x += CanvasText::Width(canvas, QStringLiteral("/"));
        canvas.setPen(SymbolPen(fontColour, 2));
        canvas.drawLine(x + 3, y - 1, x + CanvasText::Width(canvas, text) - 1, y - 1);
    } else if (name.startsWith(QLatin1Char('|'))) {
        text = name.mid(1);
        const int bar = CanvasText::Width(canvas, QStringLiteral("|"));
        int ax;
        if (x < Body.Left) {
            ax = x + bar + CanvasText::Width(canvas, text) - 7;
            x = x + bar - 12;
        } else {
            ax = x + 4;
            x += 12;
        }
        const int h = CanvasText::Height(canvas) - 16;
        canvas.setPen(SymbolPen(fontColour, 2));
        canvas.drawLine(ax + 3, y + 7, ax + 3, y + h + 7);
        canvas.setPen(SymbolPen(fontColour, 1));
        canvas.setBrush(fontColour);
        canvas.drawPolygon(QPolygon({QPoint(ax - 1, y + h + 5), QPoint(ax + 3, y + h + 9), QPoint(ax + 7, y + h + 5)}));
    }
    canvas.setPen(fontColour);
    CanvasText::Out(canvas, x, y, text);
    canvas.restore();
}

void TGrundBT::DrawInversionMark(QPainter &canvas, int index, bool isInput)
{
    const TBauteilPin &pin = isInput ? Input(index) : Output(index);
    if (!pin.Inverted)
        return;
    canvas.save();
    canvas.setPen(SymbolPen(kRed, 2));
    canvas.setBrush(kWhite);
    // The circle is centred on the body edge at the pin's height.
    canvas.drawEllipse(QPointF(BodyEdge(isInput), pin.Y), kInversionRadius, kInversionRadius);
    canvas.restore();
}

QBrush TGrundBT::CreateBodyBrush() const
{
    // Uses palette index 3 when a front-panel element is attached, otherwise index 2.
    return QBrush(TPlatine::PaletteColor(FrontElement ? 3 : 2));
}

void TGrundBT::DrawClockMark(QPainter &canvas, int inputIndex)
{
    const TBauteilPin &pin = Input(inputIndex);
    // The side is chosen from Mirrored directly, and the triangle's tip points 20 units into the
    // body with its ends 10 units above and below the pin.
    const int e = Mirrored ? Body.Right : Body.Left;
    const int tip = Mirrored ? -20 : 20;
    canvas.save();
    canvas.setPen(SymbolPen(Selected ? kRed : kBlack, 3));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPolyline(QPolygon({QPoint(e, pin.Y - 10), QPoint(e + tip, pin.Y), QPoint(e, pin.Y + 10)}));
    canvas.restore();
}

bool TGrundBT::IsMacroPin() const
{
    return ClassName() == QLatin1String("TBTPin");
}

bool TGrundBT::InputLevelHigh(const TBauteilPin &pin, bool running) const
{
    // While no simulation runs, every input draws as LOW.
    if (!running)
        return false;
    const TBauteilPin *driver = IsMacroPin() ? MacroPinDriver : pin.Driver;
    if (driver)
        return driver->Value >= 2.5L;
    // A macro pin without MacroPinDriver reads LOW instead.
    return !IsMacroPin(); // an open input reads HIGH
}

void TGrundBT::DrawPinLevels(QPainter &canvas)
{
    const bool running = MainState::SimulationRunning;
    for (const auto &pin : Inputs)
        DrawPinLevel(canvas, *pin, true, InputLevelHigh(*pin, running));
    for (const auto &pin : Outputs)
        DrawPinLevel(canvas, *pin, false, pin->Value >= 2.5L);
}

void TGrundBT::DrawPinLevel(QPainter &canvas, const TBauteilPin &pin, bool isInput, bool high)
{
    canvas.save();
    canvas.setPen(SymbolPen(high ? kRed : kBlack, 3));
    // The level line runs 40 units from the pin's outer end toward the body.
    const int towardsBody = IsLeftSide(isInput) ? 40 : -40;
    canvas.drawLine(pin.X, pin.Y, pin.X + towardsBody, pin.Y);
    canvas.restore();
}

void TGrundBT::DrawLiveState(QPainter &canvas)
{
    const bool running = MainState::SimulationRunning;
    for (const auto &pin : Inputs)
        DrawPinMarker(canvas, *pin, true, InputLevelHigh(*pin, running));
    for (const auto &pin : Outputs)
        DrawPinMarker(canvas, *pin, false, running && pin->Value >= 2.5L);
}

void TGrundBT::DrawPinMarker(QPainter &canvas, const TBauteilPin &pin, bool isInput, bool high)
{
    const int e = BodyEdge(isInput);
    // The triangle reaches 7 units either side of the body edge, with its tip pointing right, or
    // left when Mirrored.
    const int d = Mirrored ? -7 : 7;
    canvas.save();
    canvas.setPen(SymbolPen(high ? kGrey : kBlack, 1));
    canvas.setBrush(high ? kGreen : kSilver);
    canvas.drawPolygon(QPolygon({QPoint(e - d, pin.Y - d), QPoint(e + d, pin.Y), QPoint(e - d, pin.Y + d)}));
    canvas.restore();
}
