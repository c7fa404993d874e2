/*
 * Gives the element classes shared stream helpers for sizes and shared painting of the inner area.
 * Sizes go out either as two raw 16-bit values or as two Integers, and each reader clamps what it
 * gets back. The painters work on InnerRect, the element's rect shrunk by its frame inset, and
 * leave the painter clipped or restored for the caller's own drawing.
 */
#include "frontpanel/widgets/ElementParts.h"
#include "core/paint/Gradient_Fill.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Element.h"
#include <QPainter>
#include <algorithm>

namespace ElementParts {

void WriteSize16(ValueWriter &w, const QSize &size)
{
    w.WriteRawI16(int16_t(size.width()));
    w.WriteRawI16(int16_t(size.height()));
}

QSize ReadSize16(ValueReader &r)
{
    // Read width first, then height, the order WriteSize16 uses; a stored -5 comes back as 0.
    const int w = r.ReadRawI16();
    const int h = r.ReadRawI16();
    return {std::max(0, w), std::max(0, h)};
}

void WriteSizeInt(ValueWriter &w, const QSize &size)
{
    w.WriteInteger(size.width());
    w.WriteInteger(size.height());
}

QSize ReadSizeInt(ValueReader &r)
{
    const int w = r.ReadInteger();
    const int h = r.ReadInteger();
    // Out-of-range values are pulled in, not rejected: -3 becomes 0 and 40000 becomes 32767.
    return {std::clamp(w, 0, 32767), std::clamp(h, 0, 32767)};
}

QRect InnerRect(const TFP_Element &e)
{
    const int i = e.FrameInset();
    // Example: inset 3 on a 50 x 20 element gives (3, 3, 44, 14); an inset wider than half the
    // element gives a zero size, never a negative one.
    return QRect(i, i, std::max(0, e.width() - 2 * i), std::max(0, e.height() - 2 * i));
}

void PaintClockFace(const TFP_Element &e, QPainter &p)
{
    const QRect inner = InnerRect(e);
    if (!e.GetBisteTransparent() && !e.BackgroundFollowsPanel) {
        const TColor bk = e.HintergrundFarbe();
        // TRect takes right and bottom as left plus width and top plus height.
        TRect r{inner.left(), inner.top(), inner.left() + inner.width(), inner.top() + inner.height()};
        Gradient_Fill::FillGradient(p, r, bk, Gradient_Fill::ScaleColor(bk, 0.92), true, true);
    }
    // The clip stays set after return, so whatever the caller draws next stays inside the frame.
    p.setClipRect(inner);
    p.setBackgroundMode(Qt::TransparentMode);
}

void PaintDottedFrame(const TFP_Element &e, QPainter &p, bool fill)
{
    // At run time a transparent element gets no frame at all; while edited it is always drawn.
    if (!e.userEdit && e.GetBisteTransparent())
        return;
    const QColor pen = e.userEdit ? QColor(Qt::black) : Colors::ToQColor(PanelGlobals::FrontPanelColor);
    p.save();
    p.setPen(QPen(pen, 1, Qt::DotLine));
    if (fill && !e.GetBisteTransparent())
        p.setBrush(Colors::ToQColor(e.InnerColor()));
    else
        p.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so the right and bottom edges of the one-pixel pen fall inside the inner
    // area.
    p.drawRect(InnerRect(e).adjusted(0, 0, -1, -1));
    p.restore();
}

} // namespace ElementParts
