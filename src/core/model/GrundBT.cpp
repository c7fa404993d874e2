/*
 * Draws the standard component symbol from cached pens and brushes, in this order: pins, live
 * levels, the gradient body with its outline, the designator, inversion circles and the live
 * markers, so each later step paints over the earlier ones. The helpers choose colours from
 * selection, connection, black-and-white mode and pin level. They read input levels through
 * InputLevelHigh, which follows a macro pin's MacroPinDriver instead of the pin's own driver. A
 * local keeper class restores the painter's pen and brush for the steps that components also call
 * from their own Draw.
 */
#include "core/model/GrundBT.h"
#include "core/paint/CanvasText.h"
#include "core/paint/Gradient_Fill.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include <QPainter>
#include <QPolygon>
#include <array>

namespace {

// Indexes the colour table in Rgb and the pen and brush caches; ColourCount sizes all three, so a
// new colour goes before it and needs its own entry in Rgb's table.
enum SymbolColour { Red, Black, Grey, Silver, Maroon, Green, White, ColourCount };

const QColor &Rgb(SymbolColour c)
{
    static const QColor table[ColourCount] = {QColor(255, 0, 0),     QColor(0, 0, 0),   QColor(128, 128, 128),
                                              QColor(192, 192, 192), QColor(128, 0, 0), QColor(0, 255, 0),
                                              QColor(255, 255, 255)};
    return table[c];
}

// The pens and brushes of the symbol, built once: a repaint of a large sheet
// sets them tens of thousands of times. Wide pens end round, so thick lines
// of a symbol join without gaps; width 0 is the thin text pen.
const QPen &SymbolPen(SymbolColour c, int width)
{
    // Only widths 0 to 3 are cached, so a caller must pass a width in that range; the drawing code
    // uses 0, 1, 2 and 3.
    constexpr int kWidths = 4;
    // A function-local static, built on first use; the language runs its initialiser once, even
    // when several threads draw.
    static const auto pens = [] {
        std::array<std::array<QPen, kWidths>, ColourCount> t;
        for (int colour = 0; colour < ColourCount; ++colour)
            for (int w = 0; w < kWidths; ++w)
                t[colour][w] = w == 0 ? QPen(Rgb(SymbolColour(colour)))
                                      : QPen(Rgb(SymbolColour(colour)), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        return t;
    }();
    return pens[c][width];
}

const QPen &TextPen(SymbolColour c)
{
    return SymbolPen(c, 0);
}

const QBrush &SolidBrush(SymbolColour c)
{
    // The same built-once cache as the pens, holding one solid brush per colour.
    static const auto brushes = [] {
        std::array<QBrush, ColourCount> t;
        for (int colour = 0; colour < ColourCount; ++colour)
            t[colour] = QBrush(Rgb(SymbolColour(colour)));
        return t;
    }();
    return brushes[c];
}

// Pin names and the designator: "ARIAL", height 26, italic.
const CanvasFont &LabelFont()
{
    // thread_local: each thread asks CanvasFont::Get once and keeps the returned reference, which
    // must stay valid as long as that thread draws.
    thread_local const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), 26, false, true);
    return font;
}

// Puts back the pen and brush a drawing step changed, for the steps that
// components also call from their own Draw. Much cheaper than a painter
// save and restore, which copies the whole state with its clip.
class PenAndBrushKeeper {
public:
    // Copies the pen and brush at construction, and the destructor sets them back, also when a
    // step returns early.
    explicit PenAndBrushKeeper(QPainter &canvas) : m_canvas(canvas), m_pen(canvas.pen()), m_brush(canvas.brush()) {}
    ~PenAndBrushKeeper()
    {
        m_canvas.setPen(m_pen);
        m_canvas.setBrush(m_brush);
    }
    PenAndBrushKeeper(const PenAndBrushKeeper &) = delete;
    PenAndBrushKeeper &operator=(const PenAndBrushKeeper &) = delete;

private:
    QPainter &m_canvas;
    QPen m_pen;
    QBrush m_brush;
};

} // namespace

void TGrundBT::Draw(QPainter &canvas)
{
    // The caller gets its pen and brush back when Draw returns, although every step below changes
    // them.
    const PenAndBrushKeeper keep(canvas);
    for (const auto &pin : Inputs)
        DrawPin(canvas, *pin, true);
    for (const auto &pin : Outputs)
        DrawPin(canvas, *pin, false);

    // Each level line runs 40 units from the pin end toward the body, over the pin line just
    // drawn, and ends at the body edge.
    if (ShowLiveLevels)
        DrawPinLevels(canvas);

    // The fill comes after the pins and the outline after the fill, so the outline stays visible;
    // it is red only for a selected symbol in colour mode.
    Gradient_Fill::FillGradient(canvas, Body, BodyColor1, BodyColor2, true, Gradient_Fill::GradientSwitch());
    canvas.setPen(SymbolPen(Selected && !BlackAndWhite ? Red : Grey, 3));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRectF(Body.Left, Body.Top, Body.Width(), Body.Height()));

    const CanvasFont &font = LabelFont();
    // Without a prefix no designator is drawn; otherwise it is cut to kMaxDesignatorLength
    // characters and centred under the body. For example, a 100-wide body and a 40-wide text start
    // at Body.Left + 30, 30 units above the bottom edge.
    if (!Praefix.isEmpty() && font.Legible(canvas)) {
        const QString designator = Designator().left(kMaxDesignatorLength);
        canvas.setPen(TextPen(BlackAndWhite ? Black : Grey));
        const int w = font.Width(designator);
        font.Out(canvas, Body.Left + (Body.Width() - w) / 2, Body.Bottom - 30, designator);
    }

    // Inversion circles come after the body, so they sit on top of the fill and the outline at the
    // body edge.
    for (int i = 0; i < InputCount; ++i)
        DrawInversionMark(canvas, i, true);
    for (int i = 0; i < OutputCount; ++i)
        DrawInversionMark(canvas, i, false);

    if (ShowPinMarkers)
        DrawLiveState(canvas);
}

int TGrundBT::BodyEdge(bool isInput) const
{
    // Unmirrored, an input gives isInput != Mirrored as true and meets Body.Left, while an output
    // meets Body.Right; mirroring swaps the two.
    return IsLeftSide(isInput) ? Body.Left : Body.Right;
}

void TGrundBT::DrawPin(QPainter &canvas, const TBauteilPin &pin, bool isInput)
{
    // An unconnected pin has a silver line; selection turns the line of a connected pin and every
    // pin name red; otherwise the line is black and the name maroon, or silver when unconnected.
    // Black-and-white mode makes both black.
    SymbolColour line = !pin.Connected ? Silver : (Selected ? Red : Black);
    SymbolColour name = Selected ? Red : (pin.Connected ? Maroon : Silver);
    if (BlackAndWhite)
        line = name = Black;

    canvas.setPen(SymbolPen(line, 3));
    const bool left = IsLeftSide(isInput);
    // The pin line runs Length units from the pin end toward the body.
    canvas.drawLine(pin.X, pin.Y, left ? pin.X + pin.Length : pin.X - pin.Length, pin.Y);
    const CanvasFont &font = LabelFont();
    // The name is skipped when it is empty or too small to read, but the pin line above is always
    // drawn.
    if (pin.Name.isEmpty() || !font.Legible(canvas))
        return;
    canvas.setPen(TextPen(name));
    // A left-side name ends 6 units before the body edge and a right-side name starts 6 units
    // after it; y is raised by 26, the label font height.
    const int x = left ? Body.Left - 6 - font.Width(pin.Name) : Body.Right + 6;
    DrawPinName(canvas, x, pin.Y - 26, pin.Name);
}

void TGrundBT::DrawPinName(QPainter &canvas, int x, int y, const QString &name)
{
    // The overline and arrow marks change the pen and brush, and components call this step from
    // their own Draw, so both are restored on return.
    const PenAndBrushKeeper keep(canvas);
    const CanvasFont &font = LabelFont();
    // The marks take the colour of the pen the caller set for the text.
    const QColor fontColour = canvas.pen().color();
    QString text = name;
    // A leading '/' is not printed; instead, a 2-unit overline is drawn just above y, across the
    // rest of the text. On the left side, x moves right by the width of the dropped '/', so the
    // shorter text still ends 6 units before the body.
    if (name.startsWith(QLatin1Char('/'))) {
        text = name.mid(1);
        if (x < Body.Left)
            x += font.Width(QStringLiteral("/"));
        canvas.setPen(QPen(fontColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        canvas.drawLine(x + 3, y - 1, x + font.Width(text) - 1, y - 1);
    } else if (name.startsWith(QLatin1Char('|'))) {
        text = name.mid(1);
        const int bar = font.Width(QStringLiteral("|"));
        int ax;
        if (x < Body.Left) {
            ax = x + bar + font.Width(text) - 7;
            x = x + bar - 12;
        } else {
            ax = x + 4;
            x += 12;
        }
        const int h = font.Height() - 16;
        canvas.setPen(QPen(fontColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        canvas.drawLine(ax + 3, y + 7, ax + 3, y + h + 7);
        canvas.setPen(QPen(fontColour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        canvas.setBrush(fontColour);
        canvas.drawPolygon(QPolygon({QPoint(ax - 1, y + h + 5), QPoint(ax + 3, y + h + 9), QPoint(ax + 7, y + h + 5)}));
        // The text is written with a plain pen of the same colour; the keeper puts the caller's
        // pen back afterwards.
        canvas.setPen(fontColour);
    }
    font.Out(canvas, x, y, text);
}

void TGrundBT::DrawInversionMark(QPainter &canvas, int index, bool isInput)
{
    // Input and Output index the pin blocks directly, so index must be below the matching pin
    // count.
    const TBauteilPin &pin = isInput ? Input(index) : Output(index);
    if (!pin.Inverted)
        return;
    canvas.setPen(SymbolPen(BlackAndWhite ? Black : Red, 2));
    canvas.setBrush(SolidBrush(White));
    // The circle has radius kInversionRadius, is centred on the body edge at the pin's height, and
    // is filled white over the outline beneath it.
    canvas.drawEllipse(QPointF(BodyEdge(isInput), pin.Y), kInversionRadius, kInversionRadius);
}

QBrush TGrundBT::CreateBodyBrush() const
{
    return QBrush(TPlatine::PaletteColor(FrontElement ? 3 : 2));
}

void TGrundBT::DrawClockMark(QPainter &canvas, int inputIndex)
{
    const TBauteilPin &pin = Input(inputIndex);
    // The wedge sits on the input side: on the left edge, unmirrored, pointing right. For example,
    // edge 300 and pin.Y 100 give (300,90), (320,100), (300,110); mirrored, it points left from
    // the right edge.
    const int e = Mirrored ? Body.Right : Body.Left;
    const int tip = Mirrored ? -20 : 20;
    const PenAndBrushKeeper keep(canvas);
    canvas.setPen(SymbolPen(Selected && !BlackAndWhite ? Red : Black, 3));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPolyline(QPolygon({QPoint(e, pin.Y - 10), QPoint(e + tip, pin.Y), QPoint(e, pin.Y + 10)}));
}

bool TGrundBT::IsMacroPin() const
{
    // Compares the most derived class's name, so only a class whose ClassName returns exactly
    // "TBTPin" counts.
    return ClassName() == QLatin1String("TBTPin");
}

bool TGrundBT::InputLevelHigh(const TBauteilPin &pin, bool running) const
{
    // Outside a run, every input shows LOW in the live picture.
    if (!running)
        return false;
    // A macro pin takes its level from MacroPinDriver rather than from the pin's driver; a driver
    // value of 2.5 or more shows HIGH.
    const TBauteilPin *driver = IsMacroPin() ? MacroPinDriver : pin.Driver;
    if (driver)
        return driver->Value >= 2.5L;
    // Inversion is not applied here, and an undriven macro pin shows LOW.
    return !IsMacroPin(); // an open input reads HIGH
}

void TGrundBT::DrawPinLevels(QPainter &canvas)
{
    // Read once, so every pin of one picture uses the same run state.
    const bool running = MainState::SimulationRunning;
    for (const auto &pin : Inputs)
        DrawPinLevel(canvas, *pin, true, InputLevelHigh(*pin, running));
    for (const auto &pin : Outputs)
        DrawPinLevel(canvas, *pin, false, pin->Value >= 2.5L);
}

void TGrundBT::DrawPinLevel(QPainter &canvas, const TBauteilPin &pin, bool isInput, bool high)
{
    canvas.setPen(SymbolPen(high && !BlackAndWhite ? Red : Black, 3));
    // Positive toward the right, so a left-side pin's line goes right and a right-side pin's line
    // goes left, 40 units in each case.
    const int towardsBody = IsLeftSide(isInput) ? 40 : -40;
    canvas.drawLine(pin.X, pin.Y, pin.X + towardsBody, pin.Y);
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
    // The tip lies 7 units from the edge, pointing right unmirrored and left mirrored; for
    // example, e = 300 and y = 100 give (293,93), (307,100), (293,107).
    const int d = Mirrored ? -7 : 7;
    canvas.setPen(SymbolPen(high && !BlackAndWhite ? Grey : Black, 1));
    // HIGH fills green and LOW silver; black-and-white mode passes the colour through Tone, while
    // colour mode uses the cached solid brush.
    canvas.setBrush(BlackAndWhite ? QBrush(Tone(Rgb(high ? Green : Silver))) : SolidBrush(high ? Green : Silver));
    canvas.drawPolygon(QPolygon({QPoint(e - d, pin.Y - d), QPoint(e + d, pin.Y), QPoint(e - d, pin.Y + d)}));
}
