/*
 * Tests the four clock generators: two with a fixed setting (an interval in display ticks, or a
 * frequency) and two driven by their analog input. The tick clocks count RefreshDisplay calls, and
 * Calculate copies the resulting State to the output. The real-time clocks compare the installed
 * ManualClock with the due time of their next edge, which they store as Base. The tests cover
 * class constants, edge timing, behaviour across SimStop and a second SimStart, stream records
 * including damaged ones, hints and the property dialog.
 */
#include "components/logic/BT_Taktgeber.h"
#include "DigitalTestSupport.h"
#include "LogicTestSupport.h"
#include "core/text/Sprachen.h"
#include <gtest/gtest.h>
#include <vector>

using namespace digitaltest;
using testsupport::Bytes;

namespace {

TEST(ClockGenerators, Constants)
{
    // One row per class holds the generator, its prefix, help id, input count, dialog and
    // display-list flags, pin names and its library name for language indexes 0, 1 and 2.
    struct Expect {
        std::unique_ptr<TBTClock> clock;
        const char *praefix;
        int helpId;
        int inputs;
        bool properties;
        bool displayList;
        const char *in;
        const char *out;
        const char *names[3];
    };
    Expect expected[] = {
        {MakeBauteil<TBTTaktgeber>(), "G", 18270, 0, true, true, "", "",
         {"Taktgenerator\r0,1s...1000s", "Pulse generator\r0,1s...1000s", "Impulsion\r0,1s...1000s"}},
        {MakeBauteil<TBTHiTakt>(), "G", 18275, 0, true, false, "", "",
         {"Taktgenerator\r1Hz...1kHz", "Pulse generator\r1Hz...1kHz", "Impulsion\r1Hz...1kHz"}},
        {MakeBauteil<TBTTaktgeber_ES>(), "G", 18285, 1, false, true, "f", "CLK",
         {"Takt, einstellbar\r0,1s...1000s", "Pulse, adjustable\r0,1s...1000s",
          "Impulsion ajustable\r0,1s...1000s"}},
        {MakeBauteil<TBTVCO>(), "VCO", 18290, 1, false, false, "f", "CLK",
         {"Takt, einstellbar\r0.01Hz...1kHz", "Pulse, adjustable\r0.01Hz...1kHz",
          "Impulsion ajustable\r0.01Hz...1kHz"}},
    };
    for (const Expect &e : expected) {
        const TBTClock &c = *e.clock;
        SCOPED_TRACE(c.ClassName().toStdString());
        EXPECT_EQ(c.Praefix, QString::fromLatin1(e.praefix));
        EXPECT_EQ(c.HelpId, e.helpId);
        EXPECT_EQ(c.InputCount, e.inputs);
        EXPECT_EQ(c.OutputCount, 1);
        EXPECT_EQ(c.HasProperties, e.properties);
        EXPECT_EQ(c.OnDisplayList, e.displayList);
        EXPECT_TRUE(c.FrontClassName.isEmpty());
        // Only the input-driven clocks have an input pin, so Input(0) is read only for rows that
        // declare one.
        if (e.inputs) {
            EXPECT_EQ(c.Input(0).Name, QString::fromLatin1(e.in));
        }
        EXPECT_EQ(c.Output(0).Name, QString::fromLatin1(e.out));
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c.BiboName(), QString::fromUtf8(e.names[language]));
        }
        // Language index 0 is restored because the later tests in this file compare German texts
        // such as the record names and the dialog row names.
        Sprachen::SetLanguageIndex(0);
        EXPECT_FALSE(c.State);
    }
}

// The half period of the fixed tick clock is N display ticks.
TEST(ClockGenerators, TaktgeberTogglesEveryNTicks)
{
    for (int n : {1, 2, 3, 7}) {
        SCOPED_TRACE(n);
        auto g = MakeBauteil<TBTTaktgeber>();
        g->Interval = n;
        g->SimStart();
        std::vector<int> toggles;
        bool last = false;
        // Each tick first counts (RefreshDisplay) and then writes the output (Calculate), so the
        // output changes in the same tick as the state; for n = 3 the toggles fall on ticks 3, 6,
        // 9, 12, 15 and 18.
        for (int tick = 1; tick <= 6 * n; ++tick) {
            g->RefreshDisplay();
            g->Calculate();
            if (High(*g, 0) != last) {
                toggles.push_back(tick);
                last = !last;
            }
        }
        std::vector<int> expected;
        for (int k = 1; k <= 6; ++k)
            expected.push_back(k * n);
        EXPECT_EQ(toggles, expected);
    }
}

// The tick clocks keep their level between runs; the count starts over.
TEST(ClockGenerators, TaktgeberContinuesWithTheLevelOfTheLastRun)
{
    auto g = MakeBauteil<TBTTaktgeber>();
    g->Interval = 4;
    g->SimStart();
    for (int i = 0; i < 6; ++i)
        g->RefreshDisplay(); // toggled once, two ticks into the next half period
    g->Calculate();
    EXPECT_TRUE(High(*g, 0));
    // SimStop leaves State as it is and SimStart clears only Ticks, so the second run begins HIGH
    // and needs four fresh ticks, not the two left over from the first run, before it flips.
    g->SimStop();
    g->SimStart();
    EXPECT_EQ(g->Ticks, 0);
    g->Calculate();
    EXPECT_TRUE(High(*g, 0));
    for (int i = 0; i < 3; ++i)
        g->RefreshDisplay();
    EXPECT_TRUE(g->State);
    g->RefreshDisplay(); // four full ticks of the new run
    EXPECT_FALSE(g->State);
}

// An interval lowered during a run below the ticks already counted ends the
// half period on the next tick instead of freezing until the count wraps.
TEST(ClockGenerators, LoweredIntervalDoesNotFreeze)
{
    auto g = MakeBauteil<TBTTaktgeber>();
    g->Interval = 100;
    g->SimStart();
    for (int i = 0; i < 50; ++i)
        g->RefreshDisplay();
    // Fifty ticks are already counted, more than the new interval of 10, so the next tick ends the
    // half period at once, sets State HIGH and clears Ticks.
    g->Interval = 10;
    g->RefreshDisplay();
    EXPECT_TRUE(g->State);
    EXPECT_EQ(g->Ticks, 0);

    Drivers drivers;
    auto es = MakeBauteil<TBTTaktgeber_ES>();
    es->SimStart();
    drivers.Set(*es, 0, 5.0L);
    es->Calculate();
    for (int i = 0; i < 30; ++i)
        es->RefreshDisplay();
    // Input 5.0 gave an interval of 50 and 30 ticks are counted; Calculate must run after the
    // input drops to 1.0 so the interval of 10 is in place before the next tick.
    drivers.Set(*es, 0, 1.0L);
    es->Calculate();
    es->RefreshDisplay();
    EXPECT_TRUE(es->State);
}

TEST(ClockGenerators, TaktgeberESIntervalFromInput)
{
    struct Case {
        Extended input;
        bool open;
        int interval;
    };
    // The interval is the input in seconds times 10, rounded half to even and clamped to 1..10000,
    // as the cases expect: 0.25 gives 2.5 and rounds to 2, 0.35 gives 3.5 and rounds to 4, and
    // 999.9 gives 9999.
    const Case cases[] = {
        {0, true, 1},         // open input reads 0.0
        {1.0L, false, 10},    // 1 s period
        {0.25L, false, 2},    // 2.5 rounds half to even
        {0.35L, false, 4},    // 3.5 rounds half to even
        {0.04L, false, 1},    // below the shortest
        {-3, false, 1},
        {2000, false, 10000}, // above the longest
        {1000, false, 10000},
        {999.9L, false, 9999},
    };
    Drivers drivers;
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.input));
        auto es = MakeBauteil<TBTTaktgeber_ES>();
        if (c.open)
            Drivers::Open(*es, 0);
        else
            drivers.Set(*es, 0, c.input);
        es->Calculate();
        EXPECT_EQ(es->Interval, c.interval);
    }
}

// An input of 1.0 s gives a period of exactly 1.0 s: 20 ticks of 50 ms.
TEST(ClockGenerators, TaktgeberESPeriodMatchesItsInput)
{
    for (const auto &[seconds, halfTicks] : {std::pair{1.0L, 10}, std::pair{0.1L, 1}, std::pair{0.5L, 5}}) {
        SCOPED_TRACE(double(seconds));
        Drivers drivers;
        auto es = MakeBauteil<TBTTaktgeber_ES>();
        drivers.Set(*es, 0, seconds);
        es->SimStart();
        std::vector<int> toggles;
        bool last = es->State;
        // Here Calculate comes before RefreshDisplay and the test watches State, not the output;
        // with an input of 0.5 s the half period is 5 ticks, so State flips on ticks 5, 10, 15 and
        // 20.
        for (int tick = 1; tick <= 4 * halfTicks; ++tick) {
            es->Calculate();
            es->RefreshDisplay();
            if (es->State != last) {
                toggles.push_back(tick);
                last = es->State;
            }
        }
        EXPECT_EQ(toggles, (std::vector<int>{halfTicks, 2 * halfTicks, 3 * halfTicks, 4 * halfTicks}));
        // The output follows the state one step later.
        es->Calculate();
        EXPECT_EQ(High(*es, 0), es->State);
    }
}

// Times of the output edges of a real-time clock stepped every `step` counts.
template <class C>
std::vector<int64_t> EdgeTimes(C &c, ManualClock &clock, int64_t step, int64_t until)
{
    // Each pass advances the clock by one step and records the counter at the step where the
    // output changed, so an edge is timed at the step that saw it, not at its due time.
    std::vector<int64_t> times;
    bool last = High(c, 0);
    while (clock.PerformanceCounter() < until) {
        clock.Advance(step);
        c.Calculate();
        if (High(c, 0) != last) {
            times.push_back(clock.PerformanceCounter());
            last = !last;
        }
    }
    return times;
}

using RealTimeClocks = TimedTest;

TEST_F(RealTimeClocks, HiTaktAtOneHertzFirstEdgeAfterHalfASecond)
{
    auto g = MakeBauteil<TBTHiTakt>();
    g->Frequency = 1;
    // Starting the clock at 123456 and presetting the output to 5 shows that SimStart takes the
    // current counter as the base and writes LOW; at 1 Hz a half period is 5,000,000 counts, so
    // the first edge falls exactly that far after the start.
    clock.Set(123456);
    g->Output(0).Value = 5;
    g->SimStart();
    EXPECT_FALSE(High(*g, 0));
    clock.Advance(4'999'999);
    g->Calculate();
    EXPECT_FALSE(High(*g, 0));
    clock.Advance(1);
    g->Calculate();
    EXPECT_TRUE(High(*g, 0));
    clock.Advance(5'000'000);
    g->Calculate();
    EXPECT_FALSE(High(*g, 0));
}

// Every edge stays exactly one half period after the one before, also
// across the re-basing after edge 999.
TEST_F(RealTimeClocks, HiTaktEdgesStayOnTheirGridAcrossRebasing)
{
    for (int f : {1000, 400}) {
        SCOPED_TRACE(f);
        clock.Set(0);
        auto g = MakeBauteil<TBTHiTakt>();
        g->Frequency = f;
        g->SimStart();
        // At 1000 Hz the half period is 5000 counts and the step 1000; at 400 Hz they are 12500
        // and 2500. Because the step divides the half period, every edge is seen exactly at its
        // due time, and edge n lands at n times half.
        const int64_t half = Clock::kPerformanceFrequency / (2 * f);
        const auto times = EdgeTimes(*g, clock, half / 5, 2600 * half);
        ASSERT_GE(times.size(), 2599u);
        for (size_t n = 0; n < times.size(); ++n)
            ASSERT_EQ(times[n], int64_t(n + 1) * half) << "edge " << n + 1;
    }
}

// A clock slower stepped than it runs produces one edge per step and falls
// behind real time.
TEST_F(RealTimeClocks, AtMostOneEdgePerStep)
{
    auto g = MakeBauteil<TBTHiTakt>();
    g->SimStart();
    // HiTakt starts at its default of 1000 Hz, a half period of 5000 counts; each 100,000-count
    // step covers 20 half periods yet yields one edge, so ten steps give ten edges.
    const auto times = EdgeTimes(*g, clock, 100'000, 1'000'000); // 100 steps per second
    EXPECT_EQ(times.size(), 10u);

    // The VCO with its input at 1000 Hz must behave the same. A local Drivers drives it, and the
    // clock is set back to 0 before its run.
    Drivers d;
    auto vco = MakeBauteil<TBTVCO>();
    d.Set(*vco, 0, 1000);
    clock.Set(0);
    vco->SimStart();
    EXPECT_EQ(EdgeTimes(*vco, clock, 100'000, 1'000'000).size(), 10u);
}

TEST_F(RealTimeClocks, VcoFrequencyLimits)
{
    struct Case {
        Extended input;
        int64_t half; // counts
    };
    // The VCO frequency is the input in hertz clamped to 0.01..1000, and the half period is the
    // counts per second divided by twice that frequency: 10 Hz gives 10,000,000 / 20 = 500,000
    // counts, and inputs at or below 0.01 give 500,000,000.
    const Case cases[] = {
        {0, 500'000'000},      // 0.01 Hz: a half period of 50 s
        {-5, 500'000'000},
        {0.01L, 500'000'000},
        {5000, 5'000},         // 1000 Hz
        {1000, 5'000},
        {10, 500'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.input));
        // Starting at 7 checks that the due time counts from the counter at SimStart: the edge
        // must come at 7 + half and not one count earlier.
        clock.Set(7);
        auto vco = MakeBauteil<TBTVCO>();
        drivers.Set(*vco, 0, c.input);
        vco->SimStart();
        clock.Advance(c.half - 1);
        vco->Calculate();
        EXPECT_FALSE(High(*vco, 0));
        clock.Advance(1);
        vco->Calculate();
        EXPECT_TRUE(High(*vco, 0));
    }
}

// Edges fall due one half period after the due time of the last edge, not
// after the step that produced it; a new frequency counts from there.
TEST_F(RealTimeClocks, VcoDoesNotDriftAndChangesFromTheLastDueEdge)
{
    auto vco = MakeBauteil<TBTVCO>();
    drivers.Set(*vco, 0, 1.0L);
    vco->SimStart();
    // Advancing 0.7 s (7,000,000 counts) passes the edge due at 5,000,000; Base takes that due
    // time, so the next edge is due at 10,000,000 rather than 12,000,000.
    clock.AdvanceSeconds(0.7); // late step: the edge due at 0.5 s
    vco->Calculate();
    EXPECT_TRUE(High(*vco, 0));
    EXPECT_EQ(vco->Base, 5'000'000);
    clock.AdvanceSeconds(0.299); // 0.999 s
    vco->Calculate();
    EXPECT_TRUE(High(*vco, 0));
    // At 2 Hz the half period is 2,500,000 counts. Counted from Base 5,000,000, the next edge was
    // due at 7,500,000, which 9,990,000 has already passed, so this Calculate goes LOW at once and
    // moves Base to 7,500,000, making 10,000,000 the next due time.
    drivers.Set(*vco, 0, 2.0L); // now 0.25 s from the edge at 0.5 s
    vco->Calculate();
    EXPECT_FALSE(High(*vco, 0));
    EXPECT_EQ(vco->Base, 7'500'000);
    clock.Set(9'999'999);
    vco->Calculate();
    EXPECT_FALSE(High(*vco, 0));
    clock.Set(10'000'000);
    vco->Calculate();
    EXPECT_TRUE(High(*vco, 0));
}

// Each run starts LOW on a fresh base; the end of a run writes LOW.
TEST_F(RealTimeClocks, TwoRunsStartLow)
{
    auto g = MakeBauteil<TBTHiTakt>();
    g->Frequency = 10;
    g->SimStart();
    // At 10 Hz a half period is 0.05 s, so the first edge comes exactly 0.05 s after SimStart.
    clock.AdvanceSeconds(0.05);
    g->Calculate();
    EXPECT_TRUE(High(*g, 0));
    g->SimStop();
    EXPECT_FALSE(High(*g, 0));
    // The three-second pause must not count: the second SimStart takes a fresh base, so 0.049 s
    // later the output is still LOW.
    clock.AdvanceSeconds(3.0);
    g->SimStart();
    clock.AdvanceSeconds(0.049);
    g->Calculate();
    EXPECT_FALSE(High(*g, 0));
    clock.AdvanceSeconds(0.001);
    g->Calculate();
    EXPECT_TRUE(High(*g, 0));
}

TEST(ClockGenerators, Records)
{
    auto g = MakeBauteil<TBTTaktgeber>();
    g->Interval = 5;
    // The name in the component part is the library name with a space in place of the line break;
    // the fixed-setting clocks then append their stored interval or frequency.
    const QByteArray head = ComponentRecord(0, 1, QStringLiteral("Taktgenerator 0,1s...1000s"));
    EXPECT_EQ(Record(*g).toHex(' '), (head + Bytes({2, 5})).toHex(' '));

    auto h = MakeBauteil<TBTHiTakt>();
    EXPECT_EQ(Record(*h).toHex(' '),
              (ComponentRecord(0, 1, QStringLiteral("Taktgenerator 1Hz...1kHz")) + Bytes({3, 0xE8, 0x03})).toHex(' '));

    // The input-driven clocks store the component record alone.
    auto es = MakeBauteil<TBTTaktgeber_ES>();
    EXPECT_EQ(Record(*es), ComponentRecord(1, 1, QStringLiteral("Takt, einstellbar 0,1s...1000s")));
    auto vco = MakeBauteil<TBTVCO>();
    EXPECT_EQ(Record(*vco), ComponentRecord(1, 1, QStringLiteral("Takt, einstellbar 0.01Hz...1kHz")));

    // Read back in every version.
    bool atEnd = false;
    // Version 41 reads the full component record, while version 3 reads the older component part;
    // each read must leave the reader exactly at the end, so the value bytes are neither left over
    // nor overread.
    EXPECT_EQ(ReadBack<TBTTaktgeber>(head + Bytes({3, 0x0F, 0x27}), 41, &atEnd)->Interval, 9999);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(ReadBack<TBTTaktgeber>(OldComponentRecord(0, 1) + Bytes({2, 7}), 3, &atEnd)->Interval, 7);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(ReadBack<TBTHiTakt>(OldComponentRecord(0, 1) + Bytes({2, 50}), 3, &atEnd)->Frequency, 50);
    EXPECT_TRUE(atEnd);
}

// Damaged values are brought into the dialog's limits while the record is
// consumed, so what follows stays readable.
TEST(ClockGenerators, DamagedRecordsAreClampedAndStayAligned)
{
    struct Case {
        QByteArray value;
        int interval;
        int frequency;
    };
    // Out-of-range values are clamped to the dialog limits, 1..9999 for the interval and 1..1000
    // for the frequency, so 0, -1 and INT_MIN give 1 and the large values give the maximum.
    const Case cases[] = {
        {Bytes({2, 0}), 1, 1},                        // a frequency of 0
        {Bytes({2, 0xFF}), 1, 1},                     // -1
        {Bytes({4, 0x00, 0x00, 0x00, 0x80}), 1, 1},   // INT_MIN
        {Bytes({3, 0x10, 0x27}), 9999, 1000},         // 10000
        {Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F}), 9999, 1000},
    };
    // Each damaged value is followed by a valid record with interval 3. Reading that record
    // correctly, with the reader ending at the end, shows that the damaged value was consumed in
    // full.
    const QByteArray next = OldComponentRecord(0, 1) + Bytes({2, 3});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toHex(' ').toStdString());
        const QByteArray bytes = OldComponentRecord(0, 1) + c.value + next;
        for (int which = 0; which < 2; ++which) {
            ValueReader reader(bytes);
            auto g = MakeBauteil<TBTTaktgeber>();
            auto h = MakeBauteil<TBTHiTakt>();
            // The same bytes are read once by each fixed-setting class, chosen through a TBTClock
            // reference.
            TBTClock &first = which == 0 ? static_cast<TBTClock &>(*g) : *h;
            first.LoadFromStream(reader, 3);
            auto second = MakeBauteil<TBTTaktgeber>();
            second->LoadFromStream(reader, 3);
            EXPECT_TRUE(reader.AtEnd());
            EXPECT_EQ(second->Interval, 3);
            if (which == 0)
                EXPECT_EQ(g->Interval, c.interval);
            else
                EXPECT_EQ(h->Frequency, c.frequency);
        }
    }

    // A fixed-pin clock read with other pin counts keeps its own pins.
    const QByteArray wrongPins = Bytes({2, 0, 3, 0x2C, 0x01, 3, 0x2C, 0x01, 2, 2, 2, 0, 8, 9, 9}) + Bytes({2, 4});
    bool atEnd = false;
    // The pin layout in this record is read and dropped: the clock keeps no inputs and one output,
    // and the interval after the layout still reads as 4.
    auto g = ReadBack<TBTTaktgeber>(wrongPins, 3, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(g->InputCount, 0);
    EXPECT_EQ(g->OutputCount, 1);
    EXPECT_EQ(g->Interval, 4);
    g->RefreshDisplay();
    g->Calculate();
}

TEST(ClockGenerators, Hints)
{
    auto g = MakeBauteil<TBTTaktgeber>();
    g->Interval = 25;
    g->SetNumber(2);
    // The Taktgeber hint adds the period in milliseconds, the interval times 100, so 25 gives 2500
    // ms; HiTakt adds the frequency, and the VCO adds nothing to the base hint.
    EXPECT_EQ(g->GetHint(), g->TLogicComponent::GetHint() + QStringLiteral("\rT = 2500 ms"));
    EXPECT_TRUE(g->GetHint().startsWith(QStringLiteral("G 2\r")));
    auto h = MakeBauteil<TBTHiTakt>();
    h->Frequency = 50;
    h->SetNumber(1);
    EXPECT_EQ(h->GetHint(), h->TLogicComponent::GetHint() + QStringLiteral("\rf = 50 Hz"));
    auto vco = MakeBauteil<TBTVCO>();
    EXPECT_EQ(vco->GetHint(), vco->TLogicComponent::GetHint());
}

using ClockDialog = LogicDialogTest;

TEST_F(ClockDialog, SpinRowThenOptions)
{
    auto g = MakeBauteil<TBTTaktgeber>();
    g->Interval = 12;
    g->SetLabel(QStringLiteral("Takt A"));
    // With no OnShow script the scripted dialog returns cancel. The test then checks the rows it
    // received: the caption comes from the label, the help context equals HelpId, and a spin row
    // limited to 1..9999 holds the current interval, followed by the options row.
    EXPECT_EQ(g->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Takt A"));
    EXPECT_EQ(user.LastHelpContext, 18270);
    ASSERT_EQ(user.LastRows.size(), 4u);
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Spin);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Intervall [x100ms]"));
    EXPECT_EQ(user.LastRows[0].Width, 64);
    EXPECT_EQ(user.LastRows[0].Minimum, 1);
    EXPECT_EQ(user.LastRows[0].Maximum, 9999);
    EXPECT_EQ(user.LastRows[0].Value.Number, 12);
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Optionen"));

    auto h = MakeBauteil<TBTHiTakt>();
    // Language index 1 gives the English row name, and the initial value shows the default
    // frequency of 1000.
    Sprachen::SetLanguageIndex(1);
    h->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18275);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Frequency [Hz]"));
    EXPECT_EQ(user.LastRows[0].Minimum, 1);
    EXPECT_EQ(user.LastRows[0].Maximum, 1000);
    EXPECT_EQ(user.LastRows[0].Value.Number, 1000);
    Sprachen::SetLanguageIndex(0);

    // OK writes, cancel keeps.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 40;
        dlg.Choose(PropertyDialog::mrCancel);
    };
    g->EditProperties();
    h->EditProperties();
    EXPECT_EQ(g->Interval, 12);
    EXPECT_EQ(h->Frequency, 1000);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 40;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(g->EditProperties(), PropertyDialog::mrOK);
    h->EditProperties();
    EXPECT_EQ(g->Interval, 40);
    EXPECT_EQ(h->Frequency, 40);
}

} // namespace
