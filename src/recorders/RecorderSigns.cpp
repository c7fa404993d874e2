/*
 * Drawing helpers shared by the recorder component signs, plus a pin-count setter. SignPen and
 * DrawSignText pass their colour through the component's Ink, and DrawAxes paints two arrowed axes
 * offset from the given centre.
 */
#include "recorders/RecorderSigns.h"
#include "core/model/Iobt.h"
#include <QPainter>

namespace RecorderSigns {

QColor SignPen(const TIOBauteil &c)
{
    return c.Ink(c.IsSelected() ? QColor(Qt::red) : QColor(Qt::black));
}

void DrawAxes(QPainter &p, int cx, int cy, int length, const QColor &pen)
{
    p.setPen(QPen(pen, 3));
    // Pen width 3: the value axis at x = cx-26 from cy+34 up to cy-36, arrow at its top; the time
    // axis at y = cy+30 from cx-30 to cx-30+length.
    p.drawLine(cx - 26, cy + 34, cx - 26, cy - 36);
    p.drawLine(cx - 26, cy - 36, cx - 20, cy - 30);
    p.drawLine(cx - 26, cy - 36, cx - 32, cy - 30);
    const int end = cx - 30 + length;
    p.drawLine(cx - 30, cy + 30, end, cy + 30);
    p.drawLine(end, cy + 30, end - 6, cy + 36);
    p.drawLine(end, cy + 30, end - 6, cy + 24);
}

void DrawSignText(const TIOBauteil &c, QPainter &p, int x, int y, int height, const QString &text)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(height);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(c.Ink(QColor(128, 128, 128)));
    // drawText takes a baseline, so adding the ascent puts the text's top at y.
    p.drawText(x, y + QFontMetrics(f).ascent(), text);
}

void SetPinCounts(TIOBauteil &c, int inputs, int outputs)
{
    // Each setter runs only when its count differs, leaving unchanged pins alone.
    if (c.OutputCount != outputs)
        c.SetOutputCount(outputs);
    if (c.InputCount != inputs)
        c.SetInputCount(inputs);
}

} // namespace RecorderSigns
