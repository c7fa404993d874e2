#include "components/logic/BT_FreqCount.h"
#include "DigitalTestSupport.h"
#include "LogicTestSupport.h"
#include "core/text/Sprachen.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>

using namespace digitaltest;

namespace {

TEST(FreqCount, Constants)
{
    CheckFacts({MakeBauteil<TBTFreqCount>(), "FC", 18510, {"CLK"}, {"f"}, false, false,
                {"Frequenzzähler", "Frequency\rcounter", "Compteur\rfréquence"}});
    auto fc = MakeBauteil<TBTFreqCount>();
    EXPECT_EQ(Record(*fc), ComponentRecord(1, 1, QStringLiteral("Frequenzzähler")));
}

class FreqCountTiming : public TimedTest {
protected:
    // Steps every `step` counts until `until` counts with the input level
    // `level(t)` (t in counts) and returns the output after each gate, as
    // (time in counts, value).
    std::vector<std::pair<int64_t, Extended>> Run(TBTFreqCount &fc, int64_t step, int64_t until,
                                                  const std::function<bool(int64_t)> &level)
    {
        std::vector<std::pair<int64_t, Extended>> gates;
        while (clock.PerformanceCounter() < until) {
            clock.Advance(step);
            const int64_t t = clock.PerformanceCounter();
            const int64_t gateBefore = fc.GateStart;
            drivers.Bit(fc, 0, level(t));
            fc.Calculate();
            if (fc.GateStart != gateBefore)
                gates.emplace_back(t, fc.Output(0).Value);
        }
        return gates;
    }

    // A square wave of `hz` that starts HIGH at `from` and stops LOW at `to`.
    static std::function<bool(int64_t)> Square(double hz, int64_t from = 0, int64_t to = INT64_MAX)
    {
        const int64_t period = std::llround(Clock::kPerformanceFrequency / hz);
        return [=](int64_t t) { return t >= from && t < to && (t - from) % period < period / 2; };
    }

    static constexpr int64_t kSecond = Clock::kPerformanceFrequency;
};

// Below 100 Hz the output is the frequency of the last period, weighted
// 0.9999 to 0.0001 with the value before; once per gate of one second.
TEST_F(FreqCountTiming, LowFrequencyFromThePeriod)
{
    clock.Set(kSecond); // the first edge measures from the counter's zero point
    auto fc = MakeBauteil<TBTFreqCount>();
    fc->SimStart();
    const auto gates = Run(*fc, 10'000, 6 * kSecond, Square(10, kSecond));
    ASSERT_EQ(gates.size(), 5u);
    EXPECT_EQ(gates[0].first, 2 * kSecond);
    for (const auto &[t, f] : gates)
        EXPECT_NEAR(double(f), 10.0, 1e-3) << t;

    // The first rising edge a new component sees measures from zero.
    clock.Set(5 * kSecond);
    auto fresh = MakeBauteil<TBTFreqCount>();
    fresh->SimStart();
    drivers.Bit(*fresh, 0, true);
    fresh->Calculate();
    EXPECT_NEAR(double(fresh->PeriodFrequency), 0.9999 / 5, 1e-9);
}

// Above 100 Hz the output is the number of rising edges in the gate.
TEST_F(FreqCountTiming, HighFrequencyByCounting)
{
    auto fc = MakeBauteil<TBTFreqCount>();
    fc->SimStart();
    const auto gates = Run(*fc, 2'500, 4 * kSecond, Square(1000));
    ASSERT_EQ(gates.size(), 4u);
    for (const auto &[t, f] : gates) {
        EXPECT_GE(f, 999.0L) << t;
        EXPECT_LE(f, 1001.0L) << t;
    }
}

// Until the first full gate the output reads 0.0; the gate closes in the
// first step after one second, not before.
TEST_F(FreqCountTiming, OutputOncePerGate)
{
    auto fc = MakeBauteil<TBTFreqCount>();
    fc->Output(0).Value = 3;
    fc->SimStart();
    EXPECT_EQ(fc->Output(0).Value, 0.0L);
    const auto gates = Run(*fc, 3'000'000, 2 * kSecond, Square(2));
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates[0].first, 12'000'000); // 1.2 s: the first step at or after 1 s
}

// A signal that stops falls to 0 once no edge has come for a gate time and
// one more period; a slow signal between its edges keeps its value.
TEST_F(FreqCountTiming, StoppedSignalFallsToZero)
{
    {
        clock.Set(0);
        auto fc = MakeBauteil<TBTFreqCount>();
        fc->SimStart();
        // 10 Hz until 3.05 s (last rising edge at 3.0 s).
        const auto gates = Run(*fc, 10'000, 7 * kSecond, Square(10, 0, 3 * kSecond + 500'000));
        ASSERT_EQ(gates.size(), 7u);
        EXPECT_NEAR(double(gates[2].second), 10.0, 1e-3); // 3 s
        EXPECT_NEAR(double(gates[3].second), 10.0, 1e-3); // 4 s: 1.0 s of silence
        EXPECT_EQ(gates[4].second, 0.0L);                 // 5 s: 2.0 s > 1.1 s
        EXPECT_EQ(gates[5].second, 0.0L);
        EXPECT_EQ(gates[6].second, 0.0L);
    }
    {
        clock.Set(0);
        auto fc = MakeBauteil<TBTFreqCount>();
        fc->SimStart();
        // 0.5 Hz: two seconds between edges, never more than a gate and a period.
        const auto gates = Run(*fc, 10'000, 9 * kSecond, Square(0.5, 1));
        for (size_t i = 2; i < gates.size(); ++i)
            EXPECT_NEAR(double(gates[i].second), 0.5, 1e-3) << i;
    }
    {
        clock.Set(0);
        auto fc = MakeBauteil<TBTFreqCount>();
        fc->SimStart();
        // 500 Hz that stops: the count falls to 0 at once.
        const auto gates = Run(*fc, 5'000, 4 * kSecond, Square(500, 0, 2 * kSecond));
        ASSERT_EQ(gates.size(), 4u);
        EXPECT_NEAR(double(gates[1].second), 500, 1);
        EXPECT_EQ(gates[2].second, 0.0L);
        EXPECT_EQ(gates[3].second, 0.0L);
    }
}

// Each run starts at 0; the last edge time and level carry over, so the
// first period of a run can span the pause.
TEST_F(FreqCountTiming, TwoRuns)
{
    auto fc = MakeBauteil<TBTFreqCount>();
    fc->SimStart();
    Run(*fc, 10'000, 2 * kSecond, Square(10));
    const int64_t lastEdge = fc->LastEdge;
    fc->SimStop();
    EXPECT_EQ(fc->Output(0).Value, 0.0L);
    EXPECT_EQ(fc->PeriodFrequency, 0.0L);
    clock.Set(lastEdge + 4 * kSecond);
    fc->SimStart();
    EXPECT_EQ(fc->LastEdge, lastEdge);
    drivers.Bit(*fc, 0, false);
    fc->Calculate();
    drivers.Bit(*fc, 0, true);
    fc->Calculate();
    EXPECT_NEAR(double(fc->PeriodFrequency), 0.9999 / 4, 1e-9);
}

} // namespace
