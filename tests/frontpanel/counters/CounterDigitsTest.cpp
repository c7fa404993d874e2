/*
 * Checks the counter's digit helpers: wrapping a value into what a given number of digits can
 * show, working out which digit cells a change repaints, padding and placing the digits, and the
 * value after each hotkey action.
 */
#include "frontpanel/counters/CounterDigits.h"
#include <gtest/gtest.h>

using namespace CounterDigits;

TEST(CounterDigitsTest, WrapsAtBothEndsOfTheDigitRange)
{
    struct Case {
        int64_t value;
        int digits;
        int32_t count;
    } const cases[] = {{10000, 4, 0}, {-1, 4, 9999}, {12345, 4, 0}, {99, 2, 99}, {100, 2, 0},
                       {99999999, 8, 99999999}, {5, 1, 5}, {10, 1, 0}, {-7, 8, 99999999}};
    // A value past the maximum becomes 0 and a negative value becomes the maximum. For example,
    // 12345 on 4 digits gives 0, not 2345, and -7 on 8 digits gives 99999999.
    for (const Case &c : cases)
        EXPECT_EQ(Wrap(c.value, c.digits), c.count) << c.value << " " << c.digits;
    // The digit count is clamped to 1..8, so 0 acts as 1 and 9 acts as 8.
    EXPECT_EQ(MaxCount(0), 9); // digits are limited to 1..8
    EXPECT_EQ(MaxCount(9), 99999999);
}

TEST(CounterDigitsTest, AChangeRepaintsOnlyTheCellsWhoseDigitChanged)
{
    // Going from 0199 to 0200 changes cells 1, 2 and 3, and only those are listed. An empty old
    // text repaints everything, and equal texts repaint nothing.
    const Repaint r = ChangedCells(QStringLiteral("0199"), QStringLiteral("0200"), 4);
    EXPECT_FALSE(r.all);
    EXPECT_EQ(r.cells, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ChangedCells(QString(), QStringLiteral("0001"), 4).all);
    EXPECT_TRUE(ChangedCells(QStringLiteral("0005"), QStringLiteral("0005"), 4).cells.empty());
    EXPECT_EQ(PaddedText(42, 4), QStringLiteral("0042"));
    EXPECT_EQ(CellChar(QStringLiteral("42"), 4, 0), QLatin1Char('0'));
    EXPECT_EQ(CellChar(QStringLiteral("42"), 4, 3), QLatin1Char('2'));
    EXPECT_EQ(CellX(101, 4, 2), 50); // Round(50.5) = 50
}

TEST(CounterDigitsTest, HotkeyActions)
{
    // Action 0 keeps the value, 1 clears it and 2 loads the preset 3. Action 3 counts up, so 9999
    // wraps to 0, and action 4 counts down, so 0 wraps to 9999. The unknown action 9 keeps the
    // value.
    EXPECT_EQ(AfterAction(0, 17, 3, 4), 17);
    EXPECT_EQ(AfterAction(1, 17, 3, 4), 0);
    EXPECT_EQ(AfterAction(2, 17, 3, 4), 3);
    EXPECT_EQ(AfterAction(3, 9999, 3, 4), 0);
    EXPECT_EQ(AfterAction(4, 0, 3, 4), 9999);
    EXPECT_EQ(AfterAction(9, 17, 3, 4), 17);
}
