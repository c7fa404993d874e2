// The bar dialogs' rules: limits that keep their order, the colour strip,
// the range check, the slowness steps, the LED bar's fit to its LEDs.
#include "release3/elements/leds/BarRules30.h"
#include <gtest/gtest.h>

using namespace BarRules30;

TEST(BarRules30Test, MovingALimitPushesTheOthers)
{
    const struct {
        Limits before;
        int which, position;
        Limits after;
    } cases[] = {
        {{30, 60, 90}, 0, 80, {80, 80, 90}},
        {{30, 60, 90}, 0, 95, {95, 95, 95}},
        {{30, 60, 90}, 2, 20, {20, 20, 20}},
        {{30, 60, 90}, 2, 50, {30, 50, 50}},
        {{30, 60, 90}, 1, 10, {10, 10, 90}},
        {{30, 60, 90}, 1, 95, {30, 95, 95}},
        {{30, 60, 90}, 1, 120, {30, 100, 100}},
        {{30, 60, 90}, 3, 10, {30, 60, 90}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MoveLimit(c.before, c.which, c.position), c.after) << c.which << " to " << c.position;
}

TEST(BarRules30Test, StripWidthsAndRangeAndSlowness)
{
    EXPECT_EQ(StripWidths({30, 60, 90}), (std::array<int, 4>{48, 48, 48, 16}));
    EXPECT_EQ(StripWidths({0, 0, 100}), (std::array<int, 4>{0, 0, 160, 0}));
    EXPECT_EQ(StripWidths({33, 66, 99}), (std::array<int, 4>{52, 52, 52, 1}));
    EXPECT_FALSE(RangeAccepted(5, 5.00005));
    EXPECT_FALSE(RangeAccepted(5, 4));
    EXPECT_TRUE(RangeAccepted(5, 5.001));
    EXPECT_EQ(StepsOfMilliseconds(230), 4);
    EXPECT_EQ(MillisecondsOfSteps(StepsOfMilliseconds(230)), 200);
}

// The LED bar's dialog shows the LED size the bar was fitted to, for every
// shape, direction, count and gap: the fit and its reading agree.
TEST(BarRules30Test, TheLedSizeOfAFittedBarIsTheSizeItWasFittedTo)
{
    EXPECT_EQ(BarRules30::FittedBar(0, 15, 10, 2, true), QSize(17, 10 * 17 - 2 + 2));
    EXPECT_EQ(BarRules30::FittedBar(1, 20, 4, 0, false), QSize(4 * 20 + 2, 12));
    for (int shape : {0, 1, 2})
        for (bool vertical : {true, false})
            for (int count : {1, 7, 32})
                for (int gap : {0, 3})
                    for (int size : {10, 15, 31, 50}) {
                        const QSize bar = BarRules30::FittedBar(shape, size, count, gap, vertical);
                        EXPECT_EQ(BarRules30::LedSizeOfBar(shape, bar, count, gap, vertical), size)
                            << shape << " " << vertical << " " << count << " " << gap;
                    }
}
