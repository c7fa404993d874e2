#pragma once
#include "core/text/Extended.h"
#include <cstdint>
#include <optional>

// The arithmetic of the recorder chart: its ranges and their limits, the
// pixel mappings of the curves, the grid and both axes, the choice of grid
// and label steps, zooming and dragging the axes. Plain functions over value
// types, so every case is tested without a window.

enum TTimeMode : uint8_t { tmNone = 0, tmZeit = 1, tmUhrzeit = 2 };

// A visible range: x (or time) and value.
struct ChartRange {
    Extended xMin = -1.2L, xMax = 11.2L, yMin = -1.5L, yMax = 11.2L;
    Extended XSpan() const { return xMax - xMin; }
    Extended YSpan() const { return yMax - yMin; }
    bool operator==(const ChartRange &) const = default;
};

// The limits a range is clamped to (stored in graph files).
struct ChartLimits {
    Extended xLow = -1e33L, xHigh = 1e33L, yLow = -1e20L, yHigh = 1e20L;
    bool operator==(const ChartLimits &) const = default;
};

namespace ChartGeometry {

// Marks of positions beyond what a pixel can hold.
constexpr int32_t kXOut = 2147482646;
constexpr int32_t kYOut = 2147482647;
constexpr int32_t kPrintOut = 2147483647;

// The chart's range rule: clamp to the limits, swap reversed pairs, ignore a
// span below 1e-15 or above 1e15 (nullopt), raise a maximum to the minimum
// span |min|/10000. The grid, the axes and the curves all follow this rule,
// so grid lines, cursor values and comments agree with the curves.
std::optional<ChartRange> ApplyRange(const ChartLimits &limits, Extended yMax, Extended yMin,
                                     Extended xMax, Extended xMin);

// Pixel mappings; W and H are the sizes of the curve, grid or axis.
int32_t CurveXToPixel(const ChartRange &r, int W, Extended x);
int32_t CurveYToPixel(const ChartRange &r, int H, Extended y);
int32_t GridXToPixel(const ChartRange &r, int W, Extended x);
int32_t GridYToPixel(const ChartRange &r, int H, Extended y);
Extended GridPixelToX(const ChartRange &r, int W, int px);
Extended GridPixelToY(const ChartRange &r, int H, int py);
int32_t TimeAxisXToPixel(const ChartRange &r, int W, Extended x);
// The value axis spans the chart's full height, 25 pixels more than the grid.
int32_t ValueAxisYToPixel(const ChartRange &r, int H, Extended y);
// Printing: scaled mappings of the grid and curves, kPrintOut beyond range.
int32_t PrintX(const ChartRange &r, int W, double s, Extended x);
int32_t PrintY(const ChartRange &r, int H, double s, Extended y);
int32_t PrintValueAxisY(const ChartRange &r, int H, double s, Extended y);

// Steps of grid lines and axis labels for a range and a size in pixels.
Extended GridXStep(int timeMode, const ChartRange &r, int W);
Extended GridYStep(const ChartRange &r, int H);
Extended TimeAxisStep(int timeMode, const ChartRange &r, int W);
Extended ValueAxisStep(const ChartRange &r, int H);

// The first multiple of step not below lo.
Extended FirstMultiple(Extended lo, Extended step);

// Zoom of the value range around its centre: half / one and a half times.
ChartRange ZoomInY(const ChartRange &r);
ChartRange ZoomOutY(const ChartRange &r);

// One move of a drag on the value axis (dy pixels, grid height H): moves the
// range, or with shift stretches it.
ChartRange DragValueAxis(const ChartRange &r, int dy, int H, bool shift);
// One move on the time axis (dx pixels, grid width W); a stretch to a span
// outside 1e-6 .. 1e6 per pixel is refused (nullopt).
std::optional<ChartRange> DragTimeAxis(const ChartRange &r, int dx, int W, bool shift);

// The print scale of the preview's zoom slider: 10 at 0, 1 at 100, 0.1 at 200.
double SliderScale(int position);

} // namespace ChartGeometry
