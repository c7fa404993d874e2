#include "recorders/TimeBases.h"
#include "recorders/XYPlot.h"
#include "recorders/YtRecording.h"
#include <gtest/gtest.h>

namespace {

YtRecording Ramp(int n, double period)
{
    YtRecording rec;
    rec.SamplePeriod = period;
    for (int k = 0; k < n; ++k)
        rec.AddPoint(0, k * period, k);
    return rec;
}

TEST(YtRecording, AChannelIsFullAtSeventyTwoThousandSamples)
{
    YtRecording rec;
    for (int k = 0; k < YtRecording::kMaxSamples - 1; ++k)
        ASSERT_FALSE(rec.AddPoint(1, k * 0.001, 0));
    EXPECT_TRUE(rec.AddPoint(1, 71.999, 0));
    EXPECT_EQ(rec.LargestCount(), 72000);
    EXPECT_FALSE(rec.AddPoint(7, 0, 0)); // no such channel: ignored
    rec.Clear();
    EXPECT_EQ(rec.LargestCount(), 0);
}

TEST(YtRecording, VisibleSamplesAndDecimation)
{
    const YtRecording rec = Ramp(1000, 0.01);
    const ChartRange r{1, 5, 0, 1000};
    EXPECT_EQ(rec.FirstVisibleSample(r), 100);
    EXPECT_EQ(rec.LastVisibleSample(r), 500);
    // 400 samples on 100 pixels: every fourth one, plus one before and one after.
    const auto pts = rec.VisiblePoints(0, r, 100);
    ASSERT_EQ(pts.size(), 102u);
    EXPECT_EQ(pts.front().y, 99);
    EXPECT_EQ(pts[1].y, 104);
    EXPECT_EQ(pts[100].y, 500);
    EXPECT_EQ(pts.back().y, 504);
    // Fewer samples than pixels: every sample.
    const auto all = rec.VisiblePoints(0, r, 1000);
    EXPECT_EQ(all.size(), 402u);
    // From the first sample there is none before it.
    EXPECT_EQ(rec.VisiblePoints(0, ChartRange{0, 2, 0, 1}, 400).front().y, 0);
    // Nothing visible, one sample, an empty channel.
    EXPECT_TRUE(rec.VisiblePoints(0, ChartRange{20, 30, 0, 1}, 100).empty());
    EXPECT_TRUE(Ramp(1, 0.01).VisiblePoints(0, r, 100).empty());
    EXPECT_TRUE(rec.VisiblePoints(2, r, 100).empty());
}

TEST(YtRecording, FullBuffersStayNearOnePointPerColumn)
{
    YtRecording rec;
    rec.SamplePeriod = 0.001;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 72000; ++k)
            rec.AddPoint(c, k * 0.001, c);
    const ChartRange all{0, 72, 0, 4};
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(rec.VisiblePoints(c, all, 600).size(), 603u);
}

TEST(YtRecording, FollowingZoomingAndPaging)
{
    const YtRecording rec = Ramp(1000, 0.01);
    const ChartRange now{0, 1, -10, 10};
    // Without a window: one sample per pixel, the newest at the right edge.
    EXPECT_EQ(rec.FollowRange(now, 0, 200), (ChartRange{10 - 0.01 * 200, 10 - 0.01, -10, 10}));
    // With a window: the last window seconds.
    EXPECT_EQ(rec.FollowRange(now, 3, 200), (ChartRange{7, 10, -10, 10}));
    EXPECT_EQ(rec.AllDataRange(), (ChartRange{0, 9.99, 0, 999}));
    // A flat signal of 3.3 gets +-100000.
    YtRecording flat;
    flat.AddPoint(0, 0, 3.3);
    flat.AddPoint(0, 1, 3.3);
    EXPECT_EQ(flat.AllDataRange(), (ChartRange{0, 1, 3.3 - 100000, 3.3 + 100000}));
    // Paging keeps the span and resets the value range.
    EXPECT_EQ(YtPaging::PageForward(ChartRange{2, 5, 0, 1}, -10, 10), (ChartRange{5, 8, -10, 10}));
    EXPECT_EQ(YtPaging::PageBack(ChartRange{2, 5, 0, 1}, -10, 10), (ChartRange{-1, 2, -10, 10}));
}

TEST(TimeBases, TableAndOlderRecords)
{
    EXPECT_EQ(TimeBases::Period(0), 0.001);
    EXPECT_EQ(TimeBases::Period(6), 0.1);
    EXPECT_EQ(TimeBases::Period(19), 1800);
    EXPECT_EQ(TimeBases::Text(14), QStringLiteral("1 min"));
    EXPECT_EQ(TimeBases::Text(25), QStringLiteral("30 min"));
    EXPECT_EQ(TimeBases::FromRecord(3, 2), 9);
    EXPECT_EQ(TimeBases::FromRecord(3, 3), 3);
    EXPECT_EQ(TimeBases::FromRecord(-4, 41), 0);
}

TEST(XYPlot, OnePointPerColumn)
{
    XYPlot plot; // x from -10 to 10
    EXPECT_EQ(plot.SlotCount(), 0);
    EXPECT_EQ(plot.XToSlot(-10, 200), 0);
    EXPECT_EQ(plot.XToSlot(10, 200), 200);
    EXPECT_EQ(plot.XToSlot(10.01, 200), -1);
    EXPECT_DOUBLE_EQ(plot.SlotToX(100, 200), 0);

    // The first point creates the slots.
    EXPECT_TRUE(plot.SetPoint(1, 0, 200));
    EXPECT_EQ(plot.SlotCount(), 200);
    // Same column: the second replaces the first.
    EXPECT_TRUE(plot.SetPoint(2, 0.02, 200));
    ASSERT_EQ(plot.Curve().size(), 1u);
    EXPECT_EQ(plot.Curve()[0], (GrafPoint{0.02, 2}));
    // The same point again changes nothing (no repaint).
    EXPECT_FALSE(plot.SetPoint(2, 0.02, 200));
    // x high itself and points outside are not stored.
    EXPECT_FALSE(plot.SetPoint(5, 10, 200));
    EXPECT_FALSE(plot.SetPoint(5, -11, 200));
    // The curve joins the slots from left to right.
    plot.SetPoint(7, -5, 200);
    EXPECT_EQ(plot.Curve().front().x, -5);
    // A resized chart empties the plot at the next point.
    EXPECT_TRUE(plot.SetPoint(3, 1, 300));
    EXPECT_EQ(plot.SlotCount(), 300);
    EXPECT_EQ(plot.Curve().size(), 1u);
}

} // namespace
