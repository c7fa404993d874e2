/*
 * Computes where a meter's pointer and scale go. AngleOf maps a value onto the arc from
 * kStartAngle down to kEndAngle, and Pivot gives each layout's centre. ScalePoint and PointerTip
 * place points from that pivot at an angle. TickAngle and LongTicks drive the tick loop, and
 * InertiaTick moves the pointer toward its target. Layouts 0..3 pivot outside the box; 4..7 pivot
 * near a corner.
 */
#include "frontpanel/meters/MeterGeometry.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cmath>

namespace MeterGeometry {

namespace {
int Round(double x) { return Num::RoundToInt(x); }
int Trunc(double x) { return Num::TruncToInt(x); }
// Integer division toward zero, as the layouts are written.
int Div(int a, int b) { return a / b; }
} // namespace

std::optional<ValueAngle> AngleOf(double v, double l, double r, int characteristic)
{
    if (std::isnan(v))
        v = l;
    // The negated test also returns nullopt for a NaN end of the range.
    if (!(std::fabs(r - l) >= 1e-6))
        return std::nullopt;
    ValueAngle out;
    if (l < r) {
        v = v <= l ? l : (v >= r ? r : v);
        // t runs 0..1 from left to right. The linear case at t = 0.5 gives 5pi/4 - pi/4 = pi.
        // Logarithmic up uses log10(9t + 1), which reaches 1 at t = 1; t = 0.5 gives about 0.74 of
        // the sweep.
        const double t = (v - l) / (r - l);
        switch (characteristic) {
        case 1: out.angle = kStartAngle - std::log10(9 * t + 1) * kPi / 2; break;
        // Measures from the end angle by the distance to the right end, so equal value steps near
        // the right end turn the pointer further than near the left.
        case 2: out.angle = kEndAngle + std::log10(9 * ((r - v) / (r - l)) + 1) * kPi / 2; break;
        default: out.angle = kStartAngle - t * kPi / 2; break;
        }
    } else {
        v = v >= l ? l : (v <= r ? r : v);
        // For left > right the value is clamped to right..left and placed linearly, with left at
        // the start angle.
        out.angle = kEndAngle + (v - r) / (l - r) * kPi / 2;
    }
    out.value = v;
    return out;
}

double AspectRatio(int type)
{
    if (type == 0)
        return 5.0 / 3.0;
    if (type >= 4 && type <= 7)
        return 1.0;
    return -1.0;
}

int RadiusBase(int type, int w, int h)
{
    return type == 2 || type == 3 ? w : h;
}

QPoint Pivot(int type, int w, int h)
{
    switch (type) {
    case 0:
    // Types 0 and 1 pivot below the box at 1.5 h. Type 2 pivots left at -w/2 and type 3 right at
    // 1.5 w, both at mid-height.
    case 1: return {Div(w, 2), h + Div(h, 2)};
    case 2: return {Div(-w, 2), Div(h, 2)};
    case 3: return {w + Div(w, 2), Div(h, 2)};
    // Types 4..7 pivot one tenth in from the left or right side. They sit one eighth in from the
    // bottom (4, 5) or the top (6, 7), rounded.
    case 4: return {Round(w / 10.0), Round(h - 0.125 * h)};
    case 5: return {Round(w - w / 10.0), Round(h - 0.125 * h)};
    case 6: return {Round(w / 10.0), Round(0.125 * h)};
    default: return {Round(w - w / 10.0), Round(0.125 * h)};
    }
}

QPoint ScalePoint(int type, QPoint p, int w, int h, double a, double b)
{
    // s shifts the angle by pi/4 for types 4..7, which also use 0.6 of the radius. u maps the
    // sweep 3pi/4..5pi/4 to -0.5..0.5 for the straight scales of types 1..3.
    const double s = b - kPi / 4;
    const double u = (b - kPi) / (kPi / 2);
    const double a2 = 0.6 * a;
    switch (type) {
    case 0: return {p.x() + Trunc(a * std::sin(b)), p.y() + Trunc(a * std::cos(b))};
    case 1: return {p.x() - Round(u * 8 * w / 10.0), p.y() + Round(20 * h / 8.0) - Round(3 * a)};
    case 2: return {p.x() + Round(3 * a) - Round(20 * w / 8.0), p.y() - Round(8 * h / 10.0 * u)};
    case 3: return {p.x() + Round(20 * w / 8.0) - Round(3 * a), p.y() - Round(8 * h / 10.0 * u)};
    case 4: return {p.x() + Trunc(a2 * std::sin(s)), p.y() + Trunc(a2 * std::cos(s))};
    case 5: return {p.x() - Trunc(a2 * std::sin(s)), p.y() + Trunc(a2 * std::cos(s))};
    case 6: return {p.x() + Trunc(a2 * std::sin(s)), p.y() - Trunc(a2 * std::cos(s))};
    default: return {p.x() - Trunc(a2 * std::sin(s)), p.y() - Trunc(a2 * std::cos(s))};
    }
}

QPoint PointerTip(int type, QPoint p, int w, int h, double b)
{
    const double s = b - kPi / 4;
    const double u = (b - kPi) / (kPi / 2);
    // l0 = h + h/5.6 is the type-0 pointer length; l, 0.8 h rounded, serves types 4..7.
    const double l0 = h + h / 5.6;
    const double l = Round(8 * h / 10.0);
    switch (type) {
    case 0: return {p.x() + Trunc(l0 * std::sin(b)), p.y() + Trunc(l0 * std::cos(b))};
    // For types 1..3 the tip moves along a fixed line: y = h/3 for type 1, x = 2w/3 or w - 2w/3
    // for types 2 and 3. It moves by u times 0.8 of the side.
    case 1: return {p.x() - Round(u * 8 * w / 10.0), Round(h / 3.0)};
    case 2: return {Round(2 * w / 3.0), p.y() + Round(8 * h / 10.0 * u)};
    case 3: return {Round(w - 2 * w / 3.0), p.y() + Round(8 * h / 10.0 * u)};
    case 4: return {p.x() - Trunc(l * std::cos(s)), p.y() - Trunc(l * std::sin(s))};
    case 5: return {p.x() + Trunc(l * std::cos(s)), p.y() - Trunc(l * std::sin(s))};
    case 6: return {p.x() + Trunc(l * std::sin(s)), p.y() - Trunc(l * std::cos(s))};
    default: return {p.x() - Trunc(l * std::sin(s)), p.y() - Trunc(l * std::cos(s))};
    }
}

double TickAngle(int scaleCharacteristic, int type, int i, int n)
{
    const int divisions = std::max(1, n);
    // f runs from 0 at tick 0 to 1 at tick n, and n below 1 counts as 1 so nothing divides by
    // zero. Layouts 2..5 swap the two logarithmic directions. Linear example: n = 10, i = 5 gives
    // 5pi/4 - pi/4 = pi.
    const double f = std::log10(9.0 * i / divisions + 1);
    const bool mirrored = type >= 2 && type <= 5;
    switch (scaleCharacteristic) {
    case 1: return mirrored ? kEndAngle + f * kPi / 2 : kStartAngle - f * kPi / 2;
    case 2: return mirrored ? kStartAngle - f * kPi / 2 : kEndAngle + f * kPi / 2;
    default: return kStartAngle - i * (kPi / 2) / divisions;
    }
}

bool LongTicks::Next(int k)
{
    // A first major of 0 or less makes every tick short. Example: first 2, step 5 makes ticks 2, 7
    // and 12 long, since four short ticks must pass after each long one.
    if (m_first > 0 && k == m_first) {
        m_shortSince = 0;
        return true;
    }
    if (m_first > 0 && k > m_first && m_shortSince >= m_step - 1) {
        m_shortSince = 0;
        return true;
    }
    ++m_shortSince;
    return false;
}

double ClampAngle(double a)
{
    // Keeps an angle within the scale, between the end angle and the start angle.
    return std::clamp(a, kEndAngle, kStartAngle);
}

double InertiaTick(double pointer, double target, int inertia)
{
    // Passes a callback that does nothing, so only the final angle matters.
    return InertiaTick(pointer, target, inertia, [](double) {});
}

} // namespace MeterGeometry
