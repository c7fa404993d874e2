// The slider dialog's range check and the position after OK. The range is
// clamped to the slider's 16 bits before it is checked: a range typed
// beyond them can neither turn round nor collapse into one value.
#include "release3/elements/sliders/SliderRules30.h"
#include <gtest/gtest.h>

using namespace SliderRules30;

TEST(SliderRules30Test, TheRangeIsCheckedAsItIsStored)
{
    const struct {
        int max, min;
        SliderRules30::Range stored;
        bool accepted;
    } cases[] = {
        {100, 0, {0, 100}, true},
        {0, 0, {0, 0}, false},                          // Max = Min
        {-5, 5, {5, -5}, false},                        // Max below Min
        {999999, -999999, {-32768, 32767}, true},       // both clamped, still a range
        {40000, 35000, {32767, 32767}, false},          // would collapse into 32767
        {-40000, -35000 - 10000, {-32768, -32768}, false},
        {70000, 32767, {32767, 32767}, false},          // 70000 would have wrapped to 4464 in 16 bits
        {32767, -32768, {-32768, 32767}, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StoredRange(c.max, c.min), c.stored) << c.max << " " << c.min;
        EXPECT_EQ(RangeAccepted(c.max, c.min), c.accepted) << c.max << " " << c.min;
    }
}

TEST(SliderRules30Test, PositionAfterOk)
{
    const struct {
        SliderRules30::Range range;
        int typedDefault, oldStart;
        double kept;
        Position after;
    } cases[] = {
        // 0..100 at 80 narrowed to 0..50, start untouched: the value is clamped.
        {{0, 50}, 0, 0, 80, {false, 0, 50}},
        {{0, 100}, 0, 0, 80, {false, 0, 80}},
        // A new start value: the slider goes there.
        {{0, 100}, 30, 0, 80, {true, 30, 30}},
        // A start value outside the range is clamped first; clamped to the
        // old one it counts as untouched.
        {{10, 50}, 200, 50, 20, {false, 50, 20}},
        {{10, 50}, 200, 0, 20, {true, 50, 50}},
        {{-20, -10}, 0, 5, -30, {true, -10, -10}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AfterOk(c.range, c.typedDefault, c.oldStart, c.kept), c.after)
            << c.range.minWert << ".." << c.range.maxWert << " default " << c.typedDefault;
}
