// The y(t) recorder dialog's recording time of each time base, and units
// cut to ten characters.
#include "release3/elements/recorders/RecorderRules30.h"
#include <gtest/gtest.h>

using namespace RecorderRules30;

TEST(RecorderRules30Test, RecordingTimeOfTheTimeBase)
{
    const struct {
        int index;
        Duration time;
    } cases[] = {
        {0, {0, 0, 1}},     // 1 ms: 72 s
        {3, {0, 0, 12}},    // "10ms": 720 s
        {9, {0, 20, 0}},    // 1 s
        {10, {1, 16, 0}},   // 2 s
        {13, {25, 0, 0}},   // 30 s
        {19, {1500, 0, 0}}, // 30 Min.
        {20, {0, 0, 0}},    // beyond the list
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecordingTime(c.index), c.time) << c.index;
    EXPECT_EQ(TimebaseItems().size(), 20);
    EXPECT_EQ(RecordingTimeText(10, 0), QStringLiteral("1 Tage, 16 Std., 0 Min."));
    EXPECT_EQ(RecordingTimeText(10, 1), QStringLiteral("1 days, 16 h, 0 m"));
    EXPECT_EQ(RecordingTimeText(10, 2), QStringLiteral("1 jours, 16 h, 0 m"));
}

TEST(RecorderRules30Test, UnitsKeepTheirFirstTenCharacters)
{
    EXPECT_EQ(StoredUnit(QStringLiteral("Kilowattstd")), QStringLiteral("Kilowattst"));
    EXPECT_EQ(StoredUnit(QStringLiteral("mV")), QStringLiteral("mV"));
    EXPECT_EQ(StoredUnit(QStringLiteral("12345678901234")).size(), 10);
}
