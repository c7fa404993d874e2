/*
 * Updates and paints the three mouse-editing aids. Each Draw saves the painter, sets a cosmetic
 * difference-mode pen in a sheet palette colour, draws in device pixels through the sheet's
 * ToDevice and restores the painter. The DeviceArea and strip functions give the pixels that must
 * be repainted to take an aid away again.
 */
#include "core/sheet/Selector.h"
#include "core/text/Numbers.h"
#include "core/sheet/Platine.h"
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// Drawn inverted against what lies below, as the program always drew its
// aids: white over the light sheet comes out dark, over dark wires light.
void PrepareAidPen(QPainter &canvas, int paletteIndex, Qt::PenStyle style, int width)
{
    canvas.setCompositionMode(QPainter::CompositionMode_Difference);
    QPen pen(TPlatine::PaletteColor(paletteIndex), width, style, Qt::FlatCap, Qt::MiterJoin);
    // A cosmetic pen keeps its width in pixels whatever transform the painter has.
    pen.setCosmetic(true);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
}

int DevicePenWidth(const TPlatine &sheet, int sheetWidth)
{
    // Sheet units to pixels by the ratio of viewport to window extent, at least 1; a width of 2
    // with a viewport half the window extent gives 1 pixel.
    return std::max(1, Num::RoundToInt(Extended(sheetWidth) * sheet.ViewportExtent() / TPlatine::kWindowExtent));
}

} // namespace

// --- TSelector --------------------------------------------------------------------

void TSelector::Start(const QPoint &p)
{
    Anchor = p;
    Rect = {p.x(), p.y(), p.x(), p.y()};
    Active = true;
    Square = false;
    Centred = false;
}

void TSelector::MoveTo(const QPoint &p)
{
    if (!Active)
        return;
    QPoint corner = p;
    QPoint from = Anchor;
    if (Centred) {
        // The anchor is the centre: the opposite corner is the pointer mirrored about it, so
        // anchor (10, 10) and pointer (14, 13) give from (6, 7).
        from = 2 * Anchor - p;
    } else if (Square) {
        const int dx = p.x() - Anchor.x();
        const int dy = p.y() - Anchor.y();
        // The shorter side is lengthened to the longer: with dx 5 and dy 2 the corner moves down
        // 3; with dx 2 and dy 5 its x becomes anchor x plus 5.
        if (dy < dx)
            corner.ry() += dx - dy;
        else
            corner.rx() = Anchor.x() + dy;
    }
    Rect = {from.x(), from.y(), corner.x(), corner.y()};
}

void TSelector::Stop()
{
    Active = false;
}

TRect TSelector::NormalisedRect() const
{
    return {std::min(Rect.Left, Rect.Right), std::min(Rect.Top, Rect.Bottom), std::max(Rect.Left, Rect.Right),
            std::max(Rect.Top, Rect.Bottom)};
}

QRect TSelector::DeviceArea(const TPlatine &sheet) const
{
    const TRect r = NormalisedRect();
    // The same enlarged rectangle Draw uses, grown 2 pixels more on each side to take in the
    // dotted pen.
    return sheet.ToDevice(TRect{r.Left - 1, r.Top - 1, r.Right + 2, r.Bottom + 2}).adjusted(-2, -2, 2, 2);
}

void TSelector::Draw(QPainter &canvas, const TPlatine &sheet) const
{
    if (!Active)
        return;
    const TRect r = NormalisedRect();
    canvas.save();
    PrepareAidPen(canvas, 1, Qt::DotLine, 1);
    canvas.drawRect(sheet.ToDevice(TRect{r.Left - 1, r.Top - 1, r.Right + 2, r.Bottom + 2}));
    canvas.restore();
}

// --- TTempline --------------------------------------------------------------------

QRect TTempline::DeviceArea(const TPlatine &sheet) const
{
    // The line's box grown by the pen width in pixels plus 2, so a thick line at a slant is wholly
    // covered.
    const int w = DevicePenWidth(sheet, PenWidth) + 2;
    return QRect(sheet.ToDevice(From), sheet.ToDevice(To)).normalized().adjusted(-w, -w, w, w);
}

void TTempline::Draw(QPainter &canvas, const TPlatine &sheet) const
{
    if (!Shown)
        return;
    canvas.save();
    PrepareAidPen(canvas, 2, Qt::SolidLine, DevicePenWidth(sheet, PenWidth));
    canvas.drawLine(sheet.ToDevice(From), sheet.ToDevice(To));
    canvas.restore();
}

// --- TFadenKreuz ------------------------------------------------------------------

QRect TFadenKreuz::HorizontalArea(const TPlatine &sheet, const QRect &view) const
{
    const QPoint at = sheet.ToDevice(ShownAt);
    // A strip 3 pixels high centred on the line, from the left edge to the right edge of the view.
    return QRect(0, at.y() - 1, view.right() + 1, 3);
}

QRect TFadenKreuz::VerticalArea(const TPlatine &sheet, const QRect &view) const
{
    const QPoint at = sheet.ToDevice(ShownAt);
    return QRect(at.x() - 1, 0, 3, view.bottom() + 1);
}

void TFadenKreuz::Draw(QPainter &canvas, const TPlatine &sheet, const QRect &view) const
{
    if (!Shown)
        return;
    const QPoint at = sheet.ToDevice(ShownAt);
    canvas.save();
    PrepareAidPen(canvas, 1, Qt::SolidLine, 1);
    canvas.drawLine(0, at.y(), view.right(), at.y());
    // The vertical line leaves out the crossing point, which the horizontal
    // one has drawn already: inverted twice it would vanish.
    if (at.y() > 0)
        canvas.drawLine(at.x(), 0, at.x(), at.y() - 1);
    // The two guards skip an empty part when the crosshair lies on the top or bottom edge.
    if (at.y() < view.bottom())
        canvas.drawLine(at.x(), at.y() + 1, at.x(), view.bottom());
    canvas.restore();
}
