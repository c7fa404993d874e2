#pragma once
#include "core/paint/Colors.h"
#include "recorders/ChartGeometry.h"
#include "recorders/YtRecording.h"
#include <QString>
#include <vector>

class QPainter;

// One curve of a recorder chart: its name, unit, colour and pen, its copy of
// the visible range and the points it draws, in order. The owning element
// keeps the samples and fills the curve with the points to draw (at most
// about one per pixel column of the visible range).
class TKurve {
public:
    QString Name = QStringLiteral("Kurve");
    QString Unit;
    TColor Colour = 255;
    int PenWidth = 0;
    ChartRange Range{-1.2L, 11.2L, -1.5L, 11.2L};
    std::vector<GrafPoint> Points;

    void SetRange(Extended yMax, Extended yMin, Extended xMax, Extended xMin);
    int32_t XToPixel(int W, Extended x) const { return ChartGeometry::CurveXToPixel(Range, W, x); }
    int32_t YToPixel(int H, Extended y) const { return ChartGeometry::CurveYToPixel(Range, H, y); }

    // Lines through all points on a W x H area; nothing with fewer than 2.
    void Paint(QPainter &p, int W, int H) const;
    // The last n segments only (after soft scrolling).
    void DrawLast(QPainter &p, int W, int H, int n) const;
    // Scaled by s at chart position (x0, y0); black when blackWhite.
    void PrintTo(QPainter &p, int W, int H, double x0, bool blackWhite, double y0, double s) const;

private:
    void DrawFrom(QPainter &p, int W, int H, size_t first) const;
};

namespace ChartGeometry {
// Cuts the segment a-b to the rectangle; false when nothing of it lies inside.
bool ClipSegment(double &ax, double &ay, double &bx, double &by, double left, double top, double right,
                 double bottom);
} // namespace ChartGeometry
