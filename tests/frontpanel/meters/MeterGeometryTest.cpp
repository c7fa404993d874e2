// The meter's angles, layouts, ticks and inertia from the numbers of its
// description.
#include "frontpanel/meters/MeterGeometry.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace MeterGeometry;

// Each case lists the value, the left and right ends, the characteristic, the value after clamping
// and the needle angle. The scale spans pi/2 radians, so linear 50 on 0..100 sits at pi.
// Characteristic 1 at 10 is a tenth of the span: 1 + 9 * 0.1 = 1.9, which turns log10(1.9) * pi/2
// away from the start. Characteristic 2 mirrors that from the end. A reversed scale ignores the
// characteristic: 2.5 on 10..0 lies a quarter span from the end.
TEST(MeterGeometryTest, ValueToAngleOnLinearLogarithmicAndReversedScales)
{
    struct Case {
        double value, left, right;
        int characteristic;
        double clamped, angle;
    } const cases[] = {
        {50, 0, 100, 0, 50, kPi},
        {-5, 0, 100, 0, 0, kStartAngle},
        {150, 0, 100, 0, 100, kEndAngle},
        {10, 0, 100, 1, 10, kStartAngle - std::log10(1.9) * kPi / 2},
        {90, 0, 100, 2, 90, kEndAngle + std::log10(1.9) * kPi / 2},
        {2.5, 10, 0, 1, 2.5, kEndAngle + 0.25 * kPi / 2}, // reversed: always linear
        {20, 10, 0, 0, 10, kStartAngle},
        {std::nan(""), 0, 100, 0, 0, kStartAngle},
    };
    for (const Case &c : cases) {
        const auto a = AngleOf(c.value, c.left, c.right, c.characteristic);
        ASSERT_TRUE(a.has_value()) << c.value;
        EXPECT_DOUBLE_EQ(a->value, c.clamped) << c.value;
        EXPECT_NEAR(a->angle, c.angle, 1e-12) << c.value;
    }
    // log10(1.9) * pi / 2 is about 0.4379 rad.
    EXPECT_NEAR(kStartAngle - AngleOf(10, 0, 100, 1)->angle, 0.4379, 1e-4);
    // A span of only 1e-7 yields no angle at all.
    EXPECT_FALSE(AngleOf(5, 3, 3 + 1e-7, 0).has_value());
}

TEST(MeterGeometryTest, PivotsTipsAndRatiosOfTheLayouts)
{
    // For layout 0, x 79 is half the width 158 and y 141 is 1.5 times the height 94. Layouts 2 and
    // 3 put the pivot half a width outside the left and right edges.
    EXPECT_EQ(Pivot(0, 158, 94), QPoint(79, 141));
    EXPECT_EQ(Pivot(2, 101, 60), QPoint(-50, 30));
    EXPECT_EQ(Pivot(3, 101, 60), QPoint(151, 30));
    EXPECT_EQ(Pivot(4, 100, 100), QPoint(10, 88));  // Round(87.5) = 88
    EXPECT_EQ(Pivot(7, 100, 100), QPoint(90, 12));  // Round(12.5) = 12
    // Type 0 at pi: straight up from the pivot by H + H / 5.6.
    const QPoint p = Pivot(0, 158, 94);
    // The length is truncated to int, so 94 + 94 / 5.6 = 110.78 becomes 110.
    const QPoint tip = PointerTip(0, p, 158, 94, kPi);
    EXPECT_EQ(tip.x(), p.x());
    EXPECT_EQ(tip.y(), p.y() - int(94 + 94 / 5.6));
    EXPECT_DOUBLE_EQ(AspectRatio(0), 5.0 / 3.0);
    EXPECT_DOUBLE_EQ(AspectRatio(5), 1.0);
    EXPECT_DOUBLE_EQ(AspectRatio(2), -1.0);
    // Straight scale: the end value lies right of the start value.
    EXPECT_LT(ScalePoint(1, Pivot(1, 200, 60), 200, 60, 80, kStartAngle).x(),
              ScalePoint(1, Pivot(1, 200, 60), 200, 60, 80, kEndAngle).x());
}

TEST(MeterGeometryTest, LongTicksFromTheFirstMajorTickAndTheStep)
{
    // Collects the tick numbers from 1 to n + 1 that LongTicks reports as long.
    auto longOnes = [](int first, int step, int n) {
        std::vector<int> out;
        LongTicks t(first, step);
        for (int k = 1; k <= n + 1; ++k)
            if (t.Next(k))
                out.push_back(k);
        return out;
    };
    // Long ticks start at the first major tick and repeat every step. A first tick of 0 gives no
    // long ticks.
    EXPECT_EQ(longOnes(1, 5, 20), (std::vector<int>{1, 6, 11, 16, 21}));
    EXPECT_EQ(longOnes(3, 5, 20), (std::vector<int>{3, 8, 13, 18}));
    EXPECT_TRUE(longOnes(0, 5, 20).empty());
}

TEST(MeterGeometryTest, TickAnglesFollowTheScaleAndMirrorInTypesTwoToFive)
{
    // The ticks run from 0 to 20. With characteristic 1, tick 10 is halfway, 1 + 9 * 0.5 = 5.5,
    // which sits log10(5.5) quarter turns from the start. With 3 as the second argument the same
    // tick mirrors to the end.
    EXPECT_DOUBLE_EQ(TickAngle(0, 0, 0, 20), kStartAngle);
    EXPECT_DOUBLE_EQ(TickAngle(0, 0, 20, 20), kEndAngle);
    EXPECT_NEAR(TickAngle(1, 0, 10, 20), kStartAngle - std::log10(5.5) * kPi / 2, 1e-12);
    EXPECT_NEAR(TickAngle(1, 3, 10, 20), kEndAngle + std::log10(5.5) * kPi / 2, 1e-12);
}

TEST(MeterGeometryTest, InertiaMovesFiveSixthsOfTheDistanceOverTheInertia)
{
    // The start lies inside the scale, 0.2 rad from its end.
    const double start = kEndAngle + 0.2;
    // A 1.0 rad distance with inertia 10 moves 5/6 / 10, which is 5/60 rad, in one call.
    EXPECT_NEAR(InertiaTick(start, start + 1.0, 10) - start, 5.0 / 60, 1e-12);
    // Within 0.6 rad twice as fast.
    EXPECT_NEAR(InertiaTick(start, start + 0.3, 10) - start, 5 * 0.3 / 5 / 6, 1e-12);
    // Inertia 0 leaves the angle where it is.
    EXPECT_DOUBLE_EQ(InertiaTick(start, start + 0.3, 0), start);
    int draws = 0;
    // With inertia 4 the draw callback runs five times in one call.
    InertiaTick(start, start + 0.3, 4, [&](double) { ++draws; });
    EXPECT_EQ(draws, 5);
    // Never past the scale's ends.
    EXPECT_LE(InertiaTick(kStartAngle, kStartAngle + 0.5, 1), kStartAngle);
}
