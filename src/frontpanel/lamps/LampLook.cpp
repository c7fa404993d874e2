/*
 * Computes the plastic lamp's colour from its voltage, and the geometry of the turned LED control:
 * its size, four nested outlines, which border edges are shaded dark, and the plastic's brightness
 * falloff. Offset is the gap plus any shown border depths, and TurnedSize and Outlines both build
 * on it. Outlines takes the face points from Face, grows each ring outward with Grow along the
 * face's per-point directions, then turns all four rings about the control's centre. Angles are in
 * tenths of a degree.
 */
#include "frontpanel/lamps/LampLook.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cmath>

namespace LampLook {

long double ClampVoltage(long double v, long double rated)
{
    if (std::isnan(v))
        return 0;
    // A negative voltage lights the lamp the same as a positive one.
    v = std::fabs(v);
    if (v > 2 * rated)
        v = 2 * rated;
    return v;
}

TColor ColourAt(TColor base, long double v, long double rated)
{
    // Red is the low byte, then green, then blue.
    const int r = base & 0xFF, g = (base >> 8) & 0xFF, b = (base >> 16) & 0xFF;
    // This also catches NaN; the top byte of base is dropped.
    if (!(rated > 0))
        return base & 0xFFFFFF;
    auto channel = [](long double x) { return std::clamp(int(Num::Round(x)), 0, 255); };
    if (v <= rated) {
        long double f = v / rated;
        // Any fraction under one half becomes 0.3, so 40 % of rated shows 30 % brightness and 60 %
        // shows 60 %.
        if (f < 0.5L)
            f = 0.3L;
        return Colors::RGB(channel(r * f), channel(g * f), channel(b * f));
    }
    // Every channel gains the same k, which at twice rated equals the brightest channel's
    // headroom. Base (200, 50, 50) at 1.2 × rated adds 55 * 0.2 = 11, giving (211, 61, 61).
    const int h = std::min({255 - r, 255 - g, 255 - b});
    const long double k = h * (v - rated) / rated;
    return Colors::RGB(channel(r + k), channel(g + k), channel(b + k));
}

} // namespace LampLook

namespace AgaloGeometry {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

int Offset(const Look &l)
{
    int o = l.gap;
    if (l.innerStyle != iablsNone)
        o += l.innerDepth;
    if (l.outerStyle != iablsNone)
        o += l.outerDepth;
    return o;
}

int NormaliseAngle(int a)
{
    // Wraps by whole turns: 1900 becomes -1700, and -1800 becomes 1800.
    while (a > 1800)
        a -= 3600;
    while (a < -1799)
        a += 3600;
    return a;
}

bool Upright(int angle)
{
    const double t = angle * kPi / 1800;
    // True at multiples of 90°, with a small tolerance for floating-point error.
    return std::fabs(std::cos(t)) < 0.0001 || std::fabs(std::sin(t)) < 0.0001;
}

QSize TurnedSize(const Look &l)
{
    const double t = l.angle * kPi / 1800;
    const int o = Offset(l);
    // The bounding box of the offset-grown LED after rotation: at 900, a 22x12 LED with offset 2
    // gives 16x26.
    const double w0 = l.ledWidth + 2 * o, h0 = l.ledHeight + 2 * o;
    return QSize(int(Num::Round(std::fabs(std::cos(t) * w0) + std::fabs(std::sin(t) * h0))),
                 int(Num::Round(std::fabs(std::sin(t) * w0) + std::fabs(std::cos(t) * h0))));
}

namespace {

struct Ring {
    QPolygonF points;
    std::vector<QPointF> outward; // per point, the direction a ring moves it
};

Ring Face(const Look &l)
{
    const double o = Offset(l), w = l.ledWidth, h = l.ledHeight;
    const int wi = l.ledWidth, hi = l.ledHeight;
    Ring r;
    auto add = [&](double x, double y, double dx, double dy) {
        r.points << QPointF(x, y);
        r.outward.push_back(QPointF(dx, dy));
    };
    switch (l.ledClass) {
    case ialcRound: {
        const int k = std::max(1, std::max(wi, hi));
        // 2k points are placed around the ellipse, where k is the larger side, so bigger LEDs get
        // smoother outlines.
        for (int j = 0; j < 2 * k; ++j) {
            const double phi = j * kPi / k;
            add(o + w / 2 + std::sin(phi) * w / 2, o + h / 2 - std::cos(phi) * h / 2, std::sin(phi), -std::cos(phi));
        }
        break;
    }
    case ialcRomb:
        add(o + wi / 2, o, 0, -1);
        add(o + w, o + hi / 2, 1, 0);
        add(o + wi / 2, o + h, 0, 1);
        add(o, o + hi / 2, -1, 0);
        break;
    case ialcHalfCircle: {
        const int k = std::max(1, std::max(wi, hi));
        for (int i = 0; i < 2 * k; ++i) {
            // The arc runs from the top (phi 0) across the full width to the bottom (phi π). The
            // two left corners then close the flat side.
            const double phi = i * kPi / (2 * k - 1);
            add(o + std::sin(phi) * w, o + h / 2 - std::cos(phi) * h / 2, std::sin(phi), -std::cos(phi));
        }
        add(o, o + h, -1, 1);
        add(o, o, -1, -1);
        break;
    }
    case ialcTriangle:
        add(o + wi / 2, o, 0, -1);
        add(o + w, o + h, 1, 1);
        add(o, o + h, -1, 1);
        break;
    case ialcTrapezium:
        add(o + wi / 4, o, -0.5, -1);
        add(o + 3 * wi / 4, o, 0.5, -1);
        add(o + w, o + h, 1, 1);
        add(o, o + h, -1, 1);
        break;
    default:
        add(o, o, -1, -1);
        add(o + w, o, 1, -1);
        add(o + w, o + h, 1, 1);
        add(o, o + h, -1, 1);
        break;
    }
    return r;
}

QPolygonF Grow(const Ring &inner, int width, bool trapezium)
{
    QPolygonF out;
    for (int i = 0; i < inner.points.size(); ++i) {
        QPointF d = inner.outward[size_t(i)];
        // The trapezium's top corners move outward by an integer half.
        if (trapezium && i < 2)
            d.setX(d.x() < 0 ? -(width / 2) / double(std::max(1, width)) : (width / 2) / double(std::max(1, width)));
        out << inner.points[i] + d * width;
    }
    return out;
}

} // namespace

std::array<QPolygonF, 4> Outlines(const Look &l, QSize control)
{
    Ring face = Face(l);
    const bool trap = l.ledClass == ialcTrapezium;
    // Each ring grows from the previous ring's points but keeps the face's directions, so a hidden
    // border grows by 0 and repeats the ring inside it.
    Ring gap{Grow(face, l.gap, trap), face.outward};
    Ring inner{Grow(gap, l.innerStyle != iablsNone ? l.innerDepth : 0, trap), face.outward};
    Ring outer{Grow(inner, l.outerStyle != iablsNone ? l.outerDepth : 0, trap), face.outward};
    const double t = l.angle * kPi / 1800, c = std::cos(t), s = std::sin(t);
    const int o = Offset(l);
    const double w0 = l.ledWidth + 2 * o, h0 = l.ledHeight + 2 * o;
    // cx and cy put the centre of the rotated offset box on the control's centre; at angle 0, a
    // 26x16 box in a 30x20 control shifts by (2, 2).
    const double cx = control.width() / 2.0 - (c * w0 / 2 + s * h0 / 2);
    const double cy = control.height() / 2.0 - (-s * w0 / 2 + c * h0 / 2);
    std::array<QPolygonF, 4> all{face.points, gap.points, inner.points, outer.points};
    for (QPolygonF &p : all)
        for (QPointF &q : p)
            q = QPointF(cx + c * q.x() + s * q.y(), cy - s * q.x() + c * q.y());
    return all;
}

bool DarkEdge(QPointF a, QPointF b, int style)
{
    const int dx = int(Num::Round(b.x())) - int(Num::Round(a.x()));
    const int dy = int(Num::Round(a.y())) - int(Num::Round(b.y()));
    // dy is flipped so that upward is positive. A down style adds 180°, which reverses the shading
    // of an up border.
    int angle = style == iablsDown ? 1800 : 0;
    if (dx == 0) {
        angle += dy > 0 ? 900 : -900;
    } else {
        const double sum = std::abs(dx) + std::abs(dy);
        angle += int(Num::Round(std::atan2(dy / sum, dx / sum) * 1800 / kPi));
    }
    const double alpha = angle * kPi / 1800;
    // Dark edges have directions from about 135° through 315°, measured counterclockwise with the
    // angle already rounded to tenths.
    return (std::sin(alpha) > 0 && std::cos(alpha) <= -0.70710678) ||
           (std::sin(alpha) <= 0 && std::cos(alpha) <= 0.70710678);
}

int Brightness(int x, int y, int w, int h, int o, int depth)
{
    // The centre reads 255, and brightness falls with the Manhattan distance from it. For 30x30
    // with o 2 and depth 0, den is 26, so a pixel 13 away gives 255 - 45 = 210.
    const double q = std::min(h / 2.0 - o, w / 2.0 - o);
    const double d = q * depth / 20;
    const double den = w / 2.0 + h / 2.0 - 2 * o - 2 * d;
    if (!(den != 0))
        return 0;
    return int(Num::Round(255 - (std::fabs(x - w / 2.0) + std::fabs(y - h / 2.0)) * 90 / den));
}

} // namespace AgaloGeometry
