/*
 * Checks that ClampPinCounts brings pin counts of a frequency counter back inside given bounds
 * while keeping the pins that remain, with their inversion.
 */
#include "components/logic/BT_FreqCount.h"
#include "components/logic/PinCounts.h"
#include <gtest/gtest.h>

TEST(ClampPinCounts, RemadeSideKeepsTheInversionOfTheRemainingPinsAndCountsInRangeKeepTheirPins)
{
    TBTFreqCount bt;
    bt.SetInputCount(3); // as a damaged record leaves it
    bt.Input(0).Inverted = true;
    bt.Input(2).Inverted = true;
    bt.SetOutputCount(0);
    ClampPinCounts(bt, 1, 1, 1, 1);
    ASSERT_EQ(bt.InputCount, 1);
    ASSERT_EQ(int(bt.Inputs.size()), 1);
    EXPECT_TRUE(bt.Input(0).Inverted);
    ASSERT_EQ(bt.OutputCount, 1);
    EXPECT_FALSE(bt.Output(0).Inverted);

    const TBauteilPin *kept = &bt.Input(0);
    // Counts already inside the wider bounds keep the very same pin object rather than a remade
    // one.
    ClampPinCounts(bt, 1, 4, 0, 2);
    EXPECT_EQ(&bt.Input(0), kept);
    EXPECT_EQ(bt.OutputCount, 1);
}
