// The alarm time split into the dialog's fields and joined again.
#include "release3/elements/clocks/ClockRules30.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace ClockRules30;

TEST(ClockRules30Test, AlarmTimeAsHoursMinutesSeconds)
{
    const struct {
        double days;
        TimeOfDay time;
    } cases[] = {
        {0.0, {0, 0, 0}},
        {0.5, {12, 0, 0}},
        {(8 * 3600 + 30 * 60 + 15) / 86400.0, {8, 30, 15}},
        {(23 * 3600 + 59 * 60 + 59) / 86400.0, {23, 59, 59}},
        {2.25, {6, 0, 0}},            // a date part is dropped
        {(3600 + 0.4) / 86400.0, {1, 0, 0}}, // milliseconds too
        {std::nan(""), {0, 0, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Split(c.days), c.time) << c.days;
    }
    EXPECT_DOUBLE_EQ(Join({12, 0, 0}), 0.5);
    EXPECT_EQ(Split(Join({8, 30, 15})), (TimeOfDay{8, 30, 15}));
}
