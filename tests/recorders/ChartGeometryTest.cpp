#include "recorders/ChartGeometry.h"
#include "recorders/PrintLayout.h"
#include <gtest/gtest.h>

using namespace ChartGeometry;

namespace {

struct RangeCase {
    const char *what;
    long double yMax, yMin, xMax, xMin;
    bool applied;
    ChartRange expected;
};

TEST(ChartRangeRule, ClampsSwapsIgnoresAndWidens)
{
    const ChartLimits limits;
    const RangeCase cases[] = {
        {"value span 0 is ignored", 1, 1, 10, 0, false, {}},
        {"x pair swapped", 5, 0, 0, 10, true, {0, 10, 0, 5}},
        {"value pair swapped", 0, 5, 10, 0, true, {0, 10, 0, 5}},
        // Clamping both ends to +-1e20 would leave a span the span rule ignores.
        {"values clamped, then the span rule", 1e25L, -1e25L, 1, 0, false, {}},
        {"x clamped to its limits", 1, 0, 1e34L, 0, false, {}}, // span 1e33 is above 1e15
        {"span below 1e-15 ignored", 1, 0, 1 + 1e-16L, 1, false, {}},
        {"span above 1e15 ignored", 1, 0, 2e15L, 0, false, {}},
        {"minimum span |100|/10000", 100.001L, 100, 1, 0, true, {0, 1, 100, 100.01L}},
        {"minimum span on x", 1, 0, 1000.01L, 1000, true, {1000, 1000.1L, 0, 1}},
        {"negative minimum", -99.9999L, -100, 1, 0, true, {0, 1, -100, -99.99L}},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ApplyRange(limits, c.yMax, c.yMin, c.xMax, c.xMin);
        ASSERT_EQ(r.has_value(), c.applied);
        if (!r)
            continue;
        EXPECT_NEAR(double(r->xMin), double(c.expected.xMin), 1e-12);
        EXPECT_NEAR(double(r->xMax), double(c.expected.xMax), 1e-12);
        EXPECT_DOUBLE_EQ(double(r->yMin), double(c.expected.yMin));
        EXPECT_DOUBLE_EQ(double(r->yMax), double(c.expected.yMax));
    }
    // Limits of a graph file clamp every end.
    const ChartLimits narrow{0, 100, -1, 1};
    EXPECT_EQ(ApplyRange(narrow, 5, -5, 200, -50), (ChartRange{0, 100, -1, 1}));
}

TEST(ChartMappings, CurveGridAndAxesOfOneRange)
{
    const ChartRange r{0, 10, 0, 100};
    // The curve maps one pixel left of the grid; both stay so.
    EXPECT_EQ(CurveXToPixel(r, 401, 0), -1);
    EXPECT_EQ(CurveXToPixel(r, 401, 10), 399);
    EXPECT_EQ(GridXToPixel(r, 401, 0), 0);
    EXPECT_EQ(GridXToPixel(r, 401, 10), 400);
    EXPECT_EQ(TimeAxisXToPixel(r, 401, 5), 199);
    EXPECT_EQ(CurveYToPixel(r, 101, 0), 100);
    EXPECT_EQ(CurveYToPixel(r, 101, 100), 0);
    EXPECT_EQ(GridYToPixel(r, 101, 50), 50);
    // The value axis is 25 pixels taller than the grid and starts 5 lower.
    EXPECT_EQ(ValueAxisYToPixel(r, 125, 100), 5);
    EXPECT_EQ(ValueAxisYToPixel(r, 125, 0), 105);
    // Back from pixels.
    EXPECT_DOUBLE_EQ(double(GridPixelToX(r, 401, 399)), 10.0);
    EXPECT_DOUBLE_EQ(double(GridPixelToY(r, 100, 100)), 0.0);
    EXPECT_DOUBLE_EQ(double(GridPixelToY(r, 100, 0)), 100.0);
    // Printing maps the full size times the scale.
    EXPECT_EQ(PrintX(r, 400, 2.0, 10), 800);
    EXPECT_EQ(PrintY(r, 100, 2.0, 0), 200);
    EXPECT_EQ(PrintValueAxisY(r, 125, 2.0, 100), 0);
}

TEST(ChartMappings, PositionsBeyondAPixelGetTheirMarks)
{
    const ChartRange r{0, 1e-9L, 0, 1e-9L};
    EXPECT_EQ(CurveXToPixel(r, 400, 1), kXOut);
    EXPECT_EQ(GridXToPixel(r, 400, -1), kXOut);
    EXPECT_EQ(TimeAxisXToPixel(r, 400, 1), kXOut);
    EXPECT_EQ(CurveYToPixel(r, 400, 1), kYOut);
    EXPECT_EQ(GridYToPixel(r, 400, -1), kYOut);
    EXPECT_EQ(ValueAxisYToPixel(r, 400, 1), kYOut);
    EXPECT_EQ(PrintX(r, 400, 1, 1), kPrintOut);
    EXPECT_EQ(PrintY(r, 400, 1, -1), kPrintOut);
}

struct StepCase {
    const char *what;
    int mode;
    long double xMin, xMax;
    int width;
    long double gridStep, axisStep;
};

TEST(ChartSteps, TimeAndNumberSteps)
{
    const StepCase cases[] = {
        // The axis reaches 2 s at 80 pixels; the grid halves it (above 40).
        {"0..10 s on 400 pixels", tmZeit, 0, 10, 400, 1, 2},
        {"an hour on 400 pixels", tmZeit, 0, 3600, 400, 300, 600},
        {"under a second", tmZeit, 0, 0.5L, 400, 0.1L, 0.1L},
        {"plain numbers 0..10", tmNone, 0, 10, 400, 2, 2},
        {"plain numbers 0..1000", tmNone, 0, 1000, 400, 200, 200},
        {"a year in clock time", tmUhrzeit, 0, 3.2e7L, 400, 2160000, 4320000},
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(c.what);
        const ChartRange r{c.xMin, c.xMax, 0, 1};
        EXPECT_NEAR(double(GridXStep(c.mode, r, c.width)), double(c.gridStep), double(c.gridStep) * 1e-9);
        EXPECT_NEAR(double(TimeAxisStep(c.mode, r, c.width)), double(c.axisStep), double(c.axisStep) * 1e-9);
    }
}

TEST(ChartSteps, ValueSteps)
{
    struct Case {
        long double yMin, yMax;
        int H;
        long double grid, axis;
    } cases[] = {
        {0, 10, 200, 2, 2},
        {-10, 10, 167, 5, 5},
        {0, 0.5L, 200, 0.1L, 0.1L},
        {0, 1e6L, 300, 100000, 100000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.yMax));
        const ChartRange r{0, 1, c.yMin, c.yMax};
        EXPECT_NEAR(double(GridYStep(r, c.H)), double(c.grid), double(c.grid) * 1e-9);
        EXPECT_NEAR(double(ValueAxisStep(r, c.H + 25)), double(c.axis), double(c.axis) * 1e-9);
    }
}

TEST(ChartSteps, EndOnAnyRange)
{
    // Ranges set past the span rule (files, the element's own ranges) must
    // still end with a finite positive step.
    const ChartRange odd[] = {{0, 1e30L, 0, 1e30L}, {0, 1e-30L, 0, 1e-30L}, {5, 5, 5, 5}};
    for (const ChartRange &r : odd) {
        for (int mode : {tmNone, tmZeit, tmUhrzeit}) {
            EXPECT_TRUE(GridXStep(mode, r, 300) > 0);
            EXPECT_TRUE(TimeAxisStep(mode, r, 300) > 0);
        }
        EXPECT_TRUE(GridYStep(r, 300) > 0);
        EXPECT_TRUE(ValueAxisStep(r, 300) > 0);
    }
}

TEST(ChartZoom, ZoomAndDragTheAxes)
{
    const ChartRange r{0, 10, -10, 10};
    EXPECT_EQ(ZoomInY(r), (ChartRange{0, 10, -5, 5}));
    EXPECT_EQ(ZoomOutY(r), (ChartRange{0, 10, -15, 15}));
    // 10 pixels on a grid of 200: a tenth of the span.
    EXPECT_EQ(DragValueAxis(r, 10, 200, false), (ChartRange{0, 10, -9, 11}));
    EXPECT_EQ(DragValueAxis(r, 10, 200, true), (ChartRange{0, 10, -11, 11}));
    EXPECT_EQ(*DragTimeAxis(r, 40, 400, false), (ChartRange{-1, 9, -10, 10}));
    EXPECT_EQ(*DragTimeAxis(r, 40, 400, true), (ChartRange{1, 9, -10, 10}));
    // Stretching towards under 1e-6 per pixel is refused.
    const ChartRange tiny{0, 1e-3L, 0, 1};
    EXPECT_FALSE(DragTimeAxis(tiny, 199, 400, true).has_value());
    EXPECT_TRUE(DragTimeAxis(tiny, 100, 400, true).has_value());
}

TEST(PrintScale, SliderAndPageFits)
{
    EXPECT_DOUBLE_EQ(SliderScale(0), 10);
    EXPECT_DOUBLE_EQ(SliderScale(100), 1);
    EXPECT_DOUBLE_EQ(SliderScale(200), 0.1);
    EXPECT_NEAR(SliderScale(120), 0.630957, 1e-6);
    // No comment lines: h = F + H; a wide page fits the height.
    const int h = PrintLayout::PrintedHeight(200, 12, 0);
    EXPECT_EQ(h, 212);
    EXPECT_DOUBLE_EQ(PrintLayout::PrinterScale(4000, 2120, 400, 200, h, 1.0), 10.0);
    // A tall page fits the width.
    EXPECT_DOUBLE_EQ(PrintLayout::PrinterScale(2000, 6000, 400, 200, h, 0.5), 2.5);
    EXPECT_EQ(PrintLayout::PrintedHeight(200, 12, 3), 200 + 12 + 24);
    EXPECT_DOUBLE_EQ(PrintLayout::PreviewScale(400, 800, 400, 200, h, 1.0), 1.0);
    EXPECT_EQ(PrintLayout::CentredOffset(400, 300, 2.0, 100, 50), QPoint(50, 50));
}

TEST(PrintScale, PaperInThePreview)
{
    // A landscape page in a tall window fills the width minus 10 and is centred vertically.
    EXPECT_EQ(PrintLayout::PaperRect(2970, 2100, 300, 600), QRect(5, 197, 290, 205));
    // A portrait page in a wide window fills the height.
    EXPECT_EQ(PrintLayout::PaperRect(2100, 2970, 800, 400), QRect(262, 5, 276, 390));
    // A portrait page in a narrow window falls back to the width.
    EXPECT_EQ(PrintLayout::PaperRect(2100, 2970, 100, 400), QRect(5, 136, 90, 127));
}

TEST(PrintScale, SheetScaleAndCentre)
{
    EXPECT_DOUBLE_EQ(PrintLayout::SheetScale(1000, 500, 2000, 2000, 1.0), 0.25);
    EXPECT_DOUBLE_EQ(PrintLayout::SheetScale(1000, 500, 2000, 2000, 10.0), 2.5);
    // Bounds 100..300 x 50..150 at s = 0.5 in a 400 x 200 box: centre (200, 100) in sheet units.
    EXPECT_EQ(PrintLayout::SheetCentredOffset(400, 200, 0.5, QRect(100, 50, 200, 100)), QPoint(200, 100));
}

} // namespace
