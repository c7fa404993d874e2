#include "core/program/Clock.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

TEST(Clock, SteadyClockIsInUseAndMonotonic)
{
    ASSERT_EQ(Clock::Installed(), nullptr);
    const Clock &clock = Clock::Current();
    int64_t last = clock.PerformanceCounter();
    uint32_t lastTick = clock.TickCount();
    for (int i = 0; i < 10000; ++i) {
        const int64_t now = clock.PerformanceCounter();
        EXPECT_GE(now, last);
        last = now;
    }
    // The tick count may wrap past 2^32 ms only once in 49 days.
    EXPECT_LT(uint32_t(clock.TickCount() - lastTick), 1000u);
}

TEST(Clock, SteadyClockCountsAtTenMegahertz)
{
    const SteadyClock clock;
    const uint32_t tickBefore = clock.TickCount();
    const int64_t counter = clock.PerformanceCounter();
    const uint32_t tick = clock.TickCount();
    // Both read the same source: the counter in ms lies between the tick
    // counts read before and after it, however long the reads took.
    const int64_t counterMs = counter / (Clock::kPerformanceFrequency / 1000);
    EXPECT_LE(uint32_t(uint32_t(counterMs) - tickBefore), uint32_t(tick - tickBefore))
        << counterMs << " ms between ticks " << tickBefore << " and " << tick;

    // A sleep lasts at least as long as asked: 20 ms are at least 200000 ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(clock.PerformanceCounter() - counter, 200'000);
    EXPECT_GE(uint32_t(clock.TickCount() - tick), 20u);
}

TEST(Clock, ManualClockMovesOnlyWhenTold)
{
    ManualClock clock;
    EXPECT_EQ(clock.PerformanceCounter(), 0);
    clock.AdvanceMs(1500);
    EXPECT_EQ(clock.PerformanceCounter(), 15'000'000);
    EXPECT_EQ(clock.TickCount(), 1500u);
    clock.Advance(9'999);
    EXPECT_EQ(clock.TickCount(), 1500u); // not yet a whole millisecond more
    clock.Advance(1);
    EXPECT_EQ(clock.TickCount(), 1501u);
    clock.Set(0);
    // Fractions of a second that are not exact in binary still give whole ticks.
    for (int k = 1; k <= 100; ++k) {
        clock.Set(0);
        clock.AdvanceSeconds(k * 1e-7);
        EXPECT_EQ(clock.PerformanceCounter(), k) << k;
    }
    clock.Set(0);
    clock.AdvanceSeconds(2.5);
    EXPECT_EQ(clock.PerformanceCounter(), 25'000'000);
}

TEST(Clock, ManualClockTickCountWrapsLikeWindows)
{
    ManualClock clock;
    clock.Set((int64_t(1) << 32) * 10'000 + 70'000); // 2^32 ms + 7 ms
    EXPECT_EQ(clock.TickCount(), 7u);
}

TEST(Clock, ScopedClockInstallsAndRestoresNested)
{
    ManualClock outer;
    outer.Set(111);
    ManualClock inner;
    inner.Set(222);
    {
        ScopedClock a(outer);
        EXPECT_EQ(&Clock::Current(), &outer);
        EXPECT_EQ(Clock::Current().PerformanceCounter(), 111);
        {
            ScopedClock b(inner);
            EXPECT_EQ(Clock::Current().PerformanceCounter(), 222);
        }
        EXPECT_EQ(&Clock::Current(), &outer);
        outer.AdvanceMs(1);
        EXPECT_EQ(Clock::Current().PerformanceCounter(), 10'111);
    }
    EXPECT_EQ(Clock::Installed(), nullptr);
    EXPECT_NE(dynamic_cast<const SteadyClock *>(&Clock::Current()), nullptr);
}
