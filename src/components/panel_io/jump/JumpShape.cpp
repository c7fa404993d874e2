/*
 * Draws the arrow-shaped body that jumps and targets share, and narrows their bounds to it. Draw
 * paints the subclass's pin stubs first, then the filled pentagon over them, then the label
 * centred in it. Subclasses supply DrawPinStubs and can use DrawStubLine for each pin.
 */
#include "components/panel_io/jump/JumpShape.h"
#include "core/paint/CanvasText.h"
#include "core/text/Translator.h"
#include <QPainter>

namespace {

constexpr int kArrowInset = 20; // the empty strip above and below the arrow
constexpr int kTipLength = 15;

} // namespace

void TJumpShape::Draw(QPainter &canvas)
{
    canvas.save();
    DrawPinStubs(canvas);
    const int x1 = Body.Left;
    const int y1 = Body.Top;
    const int x2 = Body.Right;
    const int y2 = Body.Bottom;
    const int ym = (y1 + y2) / 2;
    // Mirrored, the arrow points the other way about the body's middle.
    const auto mx = [&](int x) { return Mirrored ? x1 + x2 - x : x; };
    const QPoint arrow[] = {{mx(x1), y1 + kArrowInset},
                            {mx(x2 - kTipLength), y1 + kArrowInset},
                            {mx(x2), ym},
                            {mx(x2 - kTipLength), y2 - kArrowInset},
                            {mx(x1), y2 - kArrowInset}};
    // The outline is red only when the shape is selected and not in black-and-white; otherwise it
    // is grey, 3 wide.
    canvas.setPen(QPen(Selected && !BlackAndWhite ? QColor(255, 0, 0) : QColor(128, 128, 128), 3));
    canvas.setBrush(QBrush(Colors::ToQColor(BodyColor1), Qt::SolidPattern));
    canvas.drawPolygon(arrow, 5);

    const CanvasFont &font = CanvasFont::Get(QStringLiteral("Arial"), 25);
    if (font.Legible(canvas)) {
        // The label is centred on the shaft only, leaving out the 15-wide tip. When mirrored, the
        // tip is on the left.
        const int left = Mirrored ? x1 + kTipLength : x1;
        const int right = Mirrored ? x2 : x2 - kTipLength;
        const QString text = GetLabel();
        canvas.setPen(QColor(0, 0, 0));
        font.Out(canvas, left + (right - left - font.Width(text)) / 2, ym - 12, text);
    }
    canvas.restore();
}

TRect TJumpShape::GetBounds() const
{
    TRect r = TGrundBT::GetBounds();
    // Example: a body from 0 to 100 gets bounds from 20 to 80, the arrow's own height.
    r.Top += kArrowInset;
    r.Bottom -= kArrowInset;
    return r;
}

void TJumpShape::DrawStubLine(QPainter &canvas, const TBauteilPin &pin, bool isInput) const
{
    QColor line = !pin.Connected ? QColor(192, 192, 192) : (Selected ? QColor(255, 0, 0) : QColor(0, 0, 0));
    if (BlackAndWhite)
        line = QColor(0, 0, 0);
    canvas.setPen(QPen(line, 3));
    const bool left = IsLeftSide(isInput);
    // The stub runs right from the pin point when the pin is on the left side, and left otherwise,
    // for the pin's length.
    canvas.drawLine(pin.X, pin.Y, left ? pin.X + pin.Length : pin.X - pin.Length, pin.Y);
}

QString TJumpShape::JumpCaption()
{
    return Translator::Translate(QStringLiteral("Sprung"));
}
