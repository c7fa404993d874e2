/*
 * Checks the timers' clock arithmetic: stopwatch text from counter ticks, splitting a 64-bit tick
 * count into two 32-bit words and joining them again, when an alarm time of day falls due, and
 * conversions of day fractions and times to seconds. kMs turns milliseconds into counter ticks so
 * that the tables can be written in milliseconds.
 */
#include "core/program/Clock.h"
#include "frontpanel/timers/ClockArithmetic.h"
#include <gtest/gtest.h>

using namespace ClockArithmetic;

namespace {
constexpr int64_t kMs = Clock::kPerformanceFrequency / 1000;
}

TEST(StopwatchText, Table)
{
    struct Row {
        int64_t ticks;
        bool running;
        const char *text;
        bool limit;
    };
    // While running, the text keeps only tenths, so 345 shows as 300. From 99 hours on, the limit
    // flag is set and the hours widen to three digits. Negative counts read as zero.
    const Row rows[] = {
        {0, false, "00:00:00:000", false},
        {62345 * kMs, false, "00:01:02:345", false},
        {62345 * kMs, true, "00:01:02:300", false},
        {62345 * kMs + kMs - 1, false, "00:01:02:345", false}, // milliseconds cut, not rounded
        {(3600LL * 12 + 59) * 1000 * kMs, false, "12:00:59:000", false},
        {98LL * 3600 * 1000 * kMs + 3599999 * kMs, false, "98:59:59:999", false},
        {99LL * 3600 * 1000 * kMs, false, "99:00:00:000", true},
        {123LL * 3600 * 1000 * kMs, false, "123:00:00:000", true},
        {-5 * kMs, false, "00:00:00:000", false},
    };
    for (const Row &r : rows) {
        // The flag starts as the opposite of the expected value, which proves that StopwatchText
        // writes it.
        bool limit = !r.limit;
        EXPECT_EQ(StopwatchText(r.ticks, r.running, &limit), QLatin1String(r.text)) << r.ticks;
        EXPECT_EQ(limit, r.limit) << r.ticks;
    }
}

TEST(StopwatchText, StoredWordsRecombineWithAnUnsignedLowWord)
{
    // The values straddle the 32-bit boundaries, and -1 is included. The round trip only holds if
    // Combine treats the low word as unsigned.
    for (int64_t t : {int64_t(0), int64_t(0x7FFFFFFF), int64_t(0x80000000), int64_t(0x1FFFFFFFF),
                      int64_t(99LL * 3600 * Clock::kPerformanceFrequency), int64_t(-1)}) {
        EXPECT_EQ(Combine(HighWord(t), LowWord(t)), t) << t;
    }
    EXPECT_EQ(HighWord(0x180000000LL), 1);
    // 0x180000000 splits into high word 1 and a low word with its top bit set, which is negative
    // as an int32.
    EXPECT_EQ(LowWord(0x180000000LL), int32_t(0x80000000u));
}

TEST(AlarmDue, AcrossMidnightAndOnce)
{
    // The alarm is at 07:00:00, that is 25200 seconds.
    const int alarm = 7 * 3600;
    struct Row {
        int last, now;
        bool due;
    };
    const Row rows[] = {
        {6 * 3600, 6 * 3600 + 1, false},          // before
        {alarm - 1, alarm, true},                 // reached
        {alarm - 1, alarm + 30, true},            // passed since
        {alarm + 1, alarm + 2, false},            // already past at start: not at once
        {23 * 3600, 6 * 3600, false},             // midnight passed, alarm not yet
        {23 * 3600, alarm, true},                 // next day at the time
        {86399, 30, false},                       // day change only
    };
    // In these rows an alarm is due when its second was passed after the last check and up to and
    // including now. When now is smaller than last, the range wraps past midnight.
    for (const Row &r : rows)
        EXPECT_EQ(AlarmDue(r.last, alarm, r.now), r.due) << r.last << " " << r.now;
    // An alarm at 00:00:30 fires at the first check at or after it, across
    // the day change.
    EXPECT_TRUE(AlarmDue(86390, 30, 31));
    EXPECT_FALSE(AlarmDue(86390, 30, 29));
}

TEST(AlarmDue, DayFractionsAndSeconds)
{
    // Only the fraction of a day counts, so 1.5 gives noon. NaN gives 0, and the milliseconds of a
    // QTime are dropped.
    EXPECT_EQ(SecondsOfDay(DayFraction(13, 5, 7)), 13 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(SecondsOfDay(1.5), 12 * 3600);
    EXPECT_EQ(SecondsOfDay(std::nan("")), 0);
    EXPECT_EQ(SecondsOfDay(QTime(13, 5, 7, 250)), 13 * 3600 + 5 * 60 + 7);
}
