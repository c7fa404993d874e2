/*
 * Converts durations between seconds and performance-counter counts, and draws component symbol
 * lines.
 */
#include "components/logic/DigitalSupport.h"
#include "core/text/Numbers.h"
#include <QPainter>
#include <QPolygon>

namespace digital {

int64_t SecondsToCounts(Extended seconds)
{
    return Num::Round(seconds * Extended(Clock::kPerformanceFrequency));
}

void DrawSymbolLine(QPainter &canvas, const QPoint &origin, std::initializer_list<QPoint> points)
{
    // Saving and restoring keeps the width-2 pen from reaching later drawing.
    canvas.save();
    QPen pen = canvas.pen();
    pen.setWidth(2);
    canvas.setPen(pen);
    QPolygon line;
    for (const QPoint &p : points)
        line << origin + p;
    canvas.drawPolyline(line);
    canvas.restore();
}

} // namespace digital
