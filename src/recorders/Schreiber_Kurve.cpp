/*
 * Draws a TKurve's points on a screen area or a printed page and cuts segments to a rectangle with
 * ClipSegment. Screen drawing maps points to unrounded pixel positions, collects consecutive
 * segments inside an area widened by a margin into one polyline, and draws each segment that
 * leaves that area as a single clipped line. Printing maps points through ChartGeometry's print
 * functions, skips segments with an end marked kPrintOut, and clips the rest to ±1e5 inside a clip
 * rectangle for the chart area.
 */
#include "recorders/Schreiber_Kurve.h"
#include "core/text/Numbers.h"
#include <QPainter>
#include <QPen>
#include <QVarLengthArray>

namespace ChartGeometry {

bool ClipSegment(double &ax, double &ay, double &bx, double &by, double left, double top, double right,
                 double bottom)
{
    // Liang-Barsky: far-away points become points on the border, so a line
    // to a sample many screens away keeps its direction.
    const double dx = bx - ax, dy = by - ay;
    // t0 and t1 bound the kept part as fractions of a-b; an entering edge raises t0, a leaving
    // edge lowers t1.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge is dropped if it lies wholly outside that edge, else the
        // edge sets no bound.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        // Example: a(-10,5), b(10,5), left 0: p = -20, q = -10, t = 0.5, so a moves to (0,5).
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    // b's new end is computed before a moves, since both start from the original a.
    const double nbx = ax + t1 * dx, nby = ay + t1 * dy;
    ax += t0 * dx;
    ay += t0 * dy;
    bx = nbx;
    by = nby;
    return true;
}

} // namespace ChartGeometry

void TKurve::SetRange(Extended yMax, Extended yMin, Extended xMax, Extended xMin)
{
    Range = ChartRange{xMin, xMax, yMin, yMax};
}

void TKurve::DrawFrom(QPainter &p, int W, int H, size_t first) const
{
    // Needs at least two points from `first` on; e.g. first 5 needs 7 points.
    if (Points.size() < first + 2)
        return;
    QPen pen(Colors::ToQColor(Colour));
    pen.setWidth(PenWidth);
    p.setPen(pen);
    const double margin = 16 + PenWidth;
    // The area reaches 16 pixels plus the pen width past each side, so segments are cut beyond the
    // visible edge rather than at it.
    const double l = -margin, t = -margin, r = W + margin, b = H + margin;
    // Unrounded positions: a sample far outside is cut at the border instead
    // of being sent to the painter as a huge coordinate.
    const long double sx = (long double)(W - 1) / Range.XSpan();
    const long double sy = (long double)(H - 1) / Range.YSpan();
    // X maps xMin to -1 and xMin plus XSpan to W-2; Y maps yMin to H-1 and yMin plus YSpan to 0.
    auto X = [&](double x) { return double((x - Range.xMin) * sx) - 1; };
    auto Y = [&](double y) { return double(H - 1 - (y - Range.yMin) * sy); };
    QVarLengthArray<QPointF, 1024> run;
    auto flush = [&] {
        if (run.size() > 1)
            p.drawPolyline(run.constData(), int(run.size()));
        run.clear();
    };
    auto in = [&](double x, double y) { return x >= l && x <= r && y >= t && y <= b; };
    double px = X(Points[first].x), py = Y(Points[first].y);
    for (size_t i = first + 1; i < Points.size(); ++i) {
        const double nx = X(Points[i].x), ny = Y(Points[i].y);
        // Both ends inside: extend the polyline, opening it with the previous point when empty.
        if (in(px, py) && in(nx, ny)) {
            if (run.isEmpty())
                run.append(QPointF(std::round(px), std::round(py)));
            run.append(QPointF(std::round(nx), std::round(ny)));
        } else {
            // Otherwise the run so far is drawn, then this segment alone after clipping; a segment
            // wholly outside draws nothing.
            flush();
            double ax = px, ay = py, bx = nx, by = ny;
            if (ChartGeometry::ClipSegment(ax, ay, bx, by, l, t, r, b))
                p.drawLine(QPointF(std::round(ax), std::round(ay)), QPointF(std::round(bx), std::round(by)));
        }
        px = nx;
        py = ny;
    }
    flush();
}

void TKurve::Paint(QPainter &p, int W, int H) const
{
    DrawFrom(p, W, H, 0);
}

void TKurve::DrawLast(QPainter &p, int W, int H, int n) const
{
    // n segments need n+1 points; e.g. 10 points and n 3 start at index 6, while n 0 gives a start
    // DrawFrom draws nothing from.
    if (n < 0 || Points.size() < size_t(n) + 1)
        return;
    DrawFrom(p, W, H, Points.size() - size_t(n) - 1);
}

void TKurve::PrintTo(QPainter &p, int W, int H, double x0, bool blackWhite, double y0, double s) const
{
    if (Points.size() < 2)
        return;
    p.save();
    // Origin and clip size are rounded after scaling; the clip size is the difference of the
    // rounded ends.
    const int X0 = Num::RoundToInt(x0 * s), Y0 = Num::RoundToInt(y0 * s);
    p.translate(X0, Y0);
    p.setClipRect(QRect(0, 0, Num::RoundToInt((x0 + W) * s) - X0, Num::RoundToInt((y0 + H) * s) - Y0));
    QPen pen(blackWhite ? QColor(Qt::black) : Colors::ToQColor(Colour));
    // One wider than the screen pen, then scaled: PenWidth 0 at s 4 gives 4.
    pen.setWidth(Num::RoundToInt((PenWidth + 1) * s));
    p.setPen(pen);
    using ChartGeometry::kPrintOut;
    int32_t px = ChartGeometry::PrintX(Range, W, s, Points[0].x);
    int32_t py = ChartGeometry::PrintY(Range, H, s, Points[0].y);
    for (size_t i = 1; i < Points.size(); ++i) {
        const int32_t nx = ChartGeometry::PrintX(Range, W, s, Points[i].x);
        const int32_t ny = ChartGeometry::PrintY(Range, H, s, Points[i].y);
        // A segment with an end flagged kPrintOut is skipped; the next one still starts from the
        // new point.
        if (px != kPrintOut && py != kPrintOut && nx != kPrintOut && ny != kPrintOut) {
            double ax = px, ay = py, bx = nx, by = ny;
            if (ChartGeometry::ClipSegment(ax, ay, bx, by, -1e5, -1e5, 1e5, 1e5))
                p.drawLine(QPointF(ax, ay), QPointF(bx, by));
        }
        px = nx;
        py = ny;
    }
    p.restore();
}
