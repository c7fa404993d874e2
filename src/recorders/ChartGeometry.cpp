/*
 * Maps chart values to pixel rows and columns and back, picks the steps of grid lines and axis
 * labels, and makes new ranges for zooming and dragging. ApplyRange produces the ChartRange the
 * other functions take, so any range that passes it has a span of at least 1e-15 to divide by. The
 * pixel mappings turn positions they cannot hold into marks through MarkOr or PrintMark. The step
 * functions measure each candidate step with the same mapping that draws it, so a step's pixel
 * distance is what appears on screen. No state is shared: each function works only on its
 * arguments.
 */
#include "recorders/ChartGeometry.h"
#include "core/text/Numbers.h"
#include <cmath>
#include <utility>

namespace ChartGeometry {

namespace {

constexpr long double kPixelLimit = 2147482647.0L;
constexpr int kMaxPasses = 21;
// Bounds every "while" over powers of ten: a span between 1e-15 and 1e15 needs
// at most 31 steps; ranges set without the span rule still end.
constexpr int kMaxDecades = 400;

// Returns mark when unrounded lies outside the open interval ±kPixelLimit; a NaN fails both
// comparisons and gets the mark too. Otherwise it rounds and adds offset, which the x mappings set
// to -1.
int32_t MarkOr(long double unrounded, int32_t mark, int32_t offset = 0)
{
    if (!(unrounded > -kPixelLimit && unrounded < kPixelLimit))
        return mark;
    return int32_t(Num::Round(unrounded)) + offset;
}

// Checks print coordinates against the full int32 range before the cast, so an out-of-range or NaN
// long double gives kPrintOut instead of being converted.
int32_t PrintMark(long double v)
{
    if (!(v > -2147483647.0L && v < 2147483647.0L))
        return kPrintOut;
    return int32_t(Num::Round(v));
}

bool SpanOk(Extended span)
{
    return span >= 1e-15L && span <= 1e15L;
}

// Pixel distance of one step from the start of the range.
template <typename Map>
long double Distance(Map map, Extended from, Extended step)
{
    return std::fabs((long double)map(from + step) - (long double)map(from));
}

// Divides by ten while d is below lo or above hi (at most 21 passes).
template <typename D>
void FitDecade(Extended &step, D d, long double lo, long double hi, bool inclusive)
{
    // Each pass moves the step one decade toward the window. With inclusive, a distance exactly on
    // lo or hi counts as outside but changes nothing, so the remaining passes repeat with no
    // effect. E.g. lo 50, hi 500 and 1000 pixels: one division gives 100 pixels and ends the loop.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const long double dist = d(step);
        const bool low = inclusive ? dist <= lo : dist < lo;
        const bool high = inclusive ? dist >= hi : dist > hi;
        if (!low && !high)
            break;
        if (dist < lo)
            step *= 10;
        else if (dist > hi)
            step /= 10;
    }
}

// The steps WalkLadder tries in order in the time modes, each larger than the one before.
constexpr Extended kLadder[] = {2, 5, 10, 30, 60, 120, 300, 600, 1800, 3600, 7200, 21600, 43200, 86400,
                                172800, 432000, 864000, 1728000, 2592000, 4320000, 8640000, 17280000,
                                43200000, 86400000, 172800000};
constexpr int kLadderSize = int(sizeof kLadder / sizeof kLadder[0]);

// Replaces step by ladder entries from the first one on, stopping at the first entry drawn at
// least 50 pixels apart or after count entries. Callers reach it with step at most 1, so every
// entry is a coarser step.
template <typename D>
void WalkLadder(Extended &step, D d, int count)
{
    for (int i = 0; i < count && d(step) < 50; ++i)
        step = kLadder[i];
}

} // namespace

// Clamping comes before swapping, so each value of a reversed pair is still clamped. The
// minimum-span raise comes after the span test, so it never turns a rejected range into an
// accepted one. E.g. xMin 1000, xMax 1000.01: the span 0.01 passes, then xMax becomes 1000.1; with
// xMin 0 the raise adds nothing.
std::optional<ChartRange> ApplyRange(const ChartLimits &limits, Extended yMax, Extended yMin, Extended xMax,
                                     Extended xMin)
{
    if (yMax > limits.yHigh)
        yMax = limits.yHigh;
    if (yMin < limits.yLow)
        yMin = limits.yLow;
    if (xMax > limits.xHigh)
        xMax = limits.xHigh;
    if (xMin < limits.xLow)
        xMin = limits.xLow;
    if (yMin > yMax)
        std::swap(yMin, yMax);
    if (xMin > xMax)
        std::swap(xMin, xMax);
    if (!SpanOk(std::fabs(xMax - xMin)) || !SpanOk(std::fabs(yMax - yMin)))
        return std::nullopt;
    if (xMax < xMin + std::fabs(xMin) / 10000)
        xMax = xMin + std::fabs(xMin) / 10000;
    if (yMax < yMin + std::fabs(yMin) / 10000)
        yMax = yMin + std::fabs(yMin) / 10000;
    return ChartRange{xMin, xMax, yMin, yMax};
}

// E.g. default range -1.2 .. 11.2 (span 12.4) and W 125: x 0 gives 1.2 * 124 / 12.4 = 12, and the
// offset -1 makes it column 11.
int32_t CurveXToPixel(const ChartRange &r, int W, Extended x)
{
    return MarkOr((x - r.xMin) * (W - 1) / r.XSpan(), kXOut, -1);
}

// Rows grow downward, so yMax maps to row 0 and yMin to row H - 1. E.g. 0 .. 10 with H 101: y 10
// gives 0, y 0 gives 100.
int32_t CurveYToPixel(const ChartRange &r, int H, Extended y)
{
    return MarkOr(H - 1 - (y - r.yMin) * (H - 1) / r.YSpan(), kYOut);
}

int32_t GridXToPixel(const ChartRange &r, int W, Extended x)
{
    return MarkOr((W - 1) / r.XSpan() * (x - r.xMin) + 1, kXOut, -1);
}

int32_t GridYToPixel(const ChartRange &r, int H, Extended y)
{
    return MarkOr(H - 1 - (H - 1) / r.YSpan() * (y - r.yMin), kYOut);
}

Extended GridPixelToX(const ChartRange &r, int W, int px)
{
    return r.xMin + r.XSpan() * (px + 1) / (W - 1);
}

Extended GridPixelToY(const ChartRange &r, int H, int py)
{
    return r.yMin - r.YSpan() * (py - H) / H;
}

int32_t TimeAxisXToPixel(const ChartRange &r, int W, Extended x)
{
    return MarkOr((x - r.xMin) * (W - 1) / r.XSpan(), kXOut, -1);
}

// The H - 25 scale and the +5 put yMax at row 5 and yMin at row H - 20. E.g. H 125 and 0 .. 10: y
// 0 gives 105, y 10 gives 5.
int32_t ValueAxisYToPixel(const ChartRange &r, int H, Extended y)
{
    return MarkOr(H - 25 - (y - r.yMin) * (H - 25) / r.YSpan() + 5, kYOut);
}

int32_t PrintX(const ChartRange &r, int W, double s, Extended x)
{
    return PrintMark(W * s / r.XSpan() * (x - r.xMin));
}

int32_t PrintY(const ChartRange &r, int H, double s, Extended y)
{
    return PrintMark(H * s - H * s / r.YSpan() * (y - r.yMin));
}

int32_t PrintValueAxisY(const ChartRange &r, int H, double s, Extended y)
{
    return PrintMark((H - 25) * s - (y - r.yMin) * (H - 25) * s / r.YSpan());
}

Extended FirstMultiple(Extended lo, Extended step)
{
    // A step that is zero, negative or NaN returns lo unchanged instead of being divided by. E.g.
    // lo -2.3, step 0.5: ceil(-4.6) = -4, giving -2.
    if (!(step > 0))
        return lo;
    return std::ceil(lo / step) * step;
}

Extended GridXStep(int timeMode, const ChartRange &r, int W)
{
    const Extended span = r.XSpan();
    auto d = [&](Extended step) {
        return Distance([&](Extended x) { return GridXToPixel(r, W, x); }, r.xMin, step);
    };
    // Starts from 1 and moves a decade at a time to the first power of ten above the span, or,
    // when 1 already covers the span, to the first one below it; FitDecade and the /5 and /2 steps
    // then refine it. E.g. span 12.4, W 125, no time mode: 1 becomes 100 (1000 px), FitDecade
    // gives 10 (100 px), and 100 > 80 halves it to 5.
    Extended step = 1;
    int guard = 0;
    if (timeMode == tmNone) {
        if (step >= span) {
            while (step >= span && guard++ < kMaxDecades)
                step /= 10;
        } else {
            while (!(step > span) && guard++ < kMaxDecades)
                step *= 10;
        }
        FitDecade(step, d, 50, 500, false);
        if (d(step) > 200)
            step /= 5;
        if (d(step) > 80)
            step /= 2;
        return step;
    }
    // In the time modes a span of at most 1 goes by decades as above, but with the looser limits
    // 250 and 100. A larger span is coarsened from 1 and then grown along the ladder until the
    // lines sit at least 50 pixels apart, and a result over 40 pixels is halved.
    if (step >= span) {
        while (step >= span && guard++ < kMaxDecades)
            step /= 10;
        FitDecade(step, d, 50, 500, false);
        if (d(step) > 250)
            step /= 5;
        if (d(step) > 100)
            step /= 2;
        return step;
    }
    if (d(step) > 500)
        step /= 10;
    if (d(step) > 250)
        step /= 5;
    if (d(step) > 100)
        step /= 2;
    WalkLadder(step, d, kLadderSize);
    if (d(step) > 40)
        step /= 2;
    return step;
}

Extended TimeAxisStep(int timeMode, const ChartRange &r, int W)
{
    const Extended span = r.XSpan();
    auto d = [&](Extended step) {
        return Distance([&](Extended x) { return TimeAxisXToPixel(r, W, x); }, r.xMin, step);
    };
    Extended step = 1;
    int guard = 0;
    // Without a time mode the decade search stops at the first power of ten above the span, or,
    // for a span of at most 1, at the first one below it; the result is then refined like the grid
    // step.
    if (timeMode == tmNone) {
        if (span > step) {
            while (span >= step && guard++ < kMaxDecades)
                step *= 10;
        } else {
            while (!(span > step) && guard++ < kMaxDecades)
                step /= 10;
        }
        FitDecade(step, d, 50, 500, false);
        if (d(step) > 200)
            step /= 5;
        if (d(step) > 80)
            step /= 2;
        return step;
    }
    // Spans above 1 use the ladder up to its next-to-last entry. If even that entry is under 50
    // pixels, the last entry is taken without being measured.
    if (span > 1) {
        if (d(step) > 500)
            step /= 10;
        if (d(step) > 250)
            step /= 5;
        if (d(step) > 100)
            step /= 2;
        WalkLadder(step, d, kLadderSize - 1);
        if (d(step) < 50)
            step = 172800000;
        return step;
    }
    // Spans of at most 1 drop by decades to just below the span, then FitDecade applies with the
    // looser limits 250 and 100.
    while (!(span > step) && guard++ < kMaxDecades)
        step /= 10;
    FitDecade(step, d, 50, 500, false);
    if (d(step) > 250)
        step /= 5;
    if (d(step) > 100)
        step /= 2;
    return step;
}

namespace {

// Shared by the grid and the value axis, each with its own mapping. With divideFirst (span at most
// 1) it drops decades until the step is below the span, otherwise it grows until it is above. The
// 20 .. 200 window is inclusive, and the /5 and /2 limits (100, 40) are tighter than those for x.
template <typename Map>
Extended YStep(const ChartRange &r, Map map, bool divideFirst)
{
    const Extended span = r.YSpan();
    auto d = [&](Extended step) { return Distance(map, r.yMin, step); };
    Extended step = 1;
    int guard = 0;
    if (divideFirst) {
        while (!(step < span) && guard++ < kMaxDecades)
            step /= 10;
    } else {
        while (!(step > span) && guard++ < kMaxDecades)
            step *= 10;
    }
    FitDecade(step, d, 20, 200, true);
    if (d(step) > 100)
        step /= 5;
    if (d(step) > 40)
        step /= 2;
    return step;
}

} // namespace

Extended GridYStep(const ChartRange &r, int H)
{
    return YStep(r, [&](Extended y) { return GridYToPixel(r, H, y); }, 1 >= r.YSpan());
}

Extended ValueAxisStep(const ChartRange &r, int H)
{
    return YStep(r, [&](Extended y) { return ValueAxisYToPixel(r, H, y); }, r.YSpan() <= 1);
}

// Moves each end halfway to the centre, e.g. 0 .. 10 becomes 2.5 .. 7.5; the x range is untouched.
ChartRange ZoomInY(const ChartRange &r)
{
    const Extended c = (r.yMax + r.yMin) / 2;
    ChartRange out = r;
    out.yMax = r.yMax - (r.yMax - c) / 2;
    out.yMin = r.yMin - (r.yMin - c) / 2;
    return out;
}

// Moves each end away from the centre by half its distance, e.g. 0 .. 10 becomes -2.5 .. 12.5.
ChartRange ZoomOutY(const ChartRange &r)
{
    const Extended c = (r.yMax + r.yMin) / 2;
    ChartRange out = r;
    out.yMax = r.yMax + (r.yMax - c) / 2;
    out.yMin = r.yMin + (r.yMin - c) / 2;
    return out;
}

ChartRange DragValueAxis(const ChartRange &r, int dy, int H, bool shift)
{
    // f is dy converted to value units at the grid's scale, with an H of 0 or less treated as 1.
    // Without shift both ends move by f; with shift yMax moves by +f and yMin by -f, so the span
    // changes by 2f. E.g. span 10, H 100, dy 5: f is 0.5.
    const Extended f = Extended(dy) * r.YSpan() / (H > 0 ? H : 1);
    ChartRange out = r;
    out.yMax = r.yMax + f;
    out.yMin = shift ? r.yMin - f : r.yMin + f;
    return out;
}

std::optional<ChartRange> DragTimeAxis(const ChartRange &r, int dx, int W, bool shift)
{
    const int w = W > 0 ? W : 1;
    // Without shift the range moves opposite to the drag; with shift both ends move inward by f.
    // E.g. 0 .. 100, W 100, dx 10: f is 10, giving 10 .. 90 at 0.8 per pixel, which is accepted.
    const Extended f = Extended(dx) * r.XSpan() / w;
    ChartRange out = r;
    if (!shift) {
        out.xMax = r.xMax - f;
        out.xMin = r.xMin - f;
        return out;
    }
    const Extended perPixel = std::fabs((r.xMax - f) - (r.xMin + f)) / w;
    if (!(perPixel > 1e-6L && perPixel < 1e6L))
        return std::nullopt;
    out.xMax = r.xMax - f;
    out.xMin = r.xMin + f;
    return out;
}

double SliderScale(int position)
{
    // E.g. position 50 gives 10^1.5 / 10, about 3.16.
    return std::pow(10.0, (200 - position) / 100.0) / 10.0;
}

} // namespace ChartGeometry
