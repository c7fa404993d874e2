/*
 * Wraps QPainter's font metrics so that text is placed by the top-left corner of its cell: Out
 * moves the baseline down by the font's ascent.
 */
#include "core/CanvasText.h"
#include <QFontMetrics>
#include <QPainter>

namespace CanvasText {

int Width(const QPainter &canvas, const QString &text)
{
    return canvas.fontMetrics().horizontalAdvance(text);
}

int Height(const QPainter &canvas)
{
    const QFontMetrics fm = canvas.fontMetrics();
    return fm.ascent() + fm.descent();
}

void Out(QPainter &canvas, int x, int y, const QString &text)
{
    canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
}

} // namespace CanvasText
