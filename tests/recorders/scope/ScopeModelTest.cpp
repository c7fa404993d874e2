/*
 * Tests the oscilloscope's scale tables, its trigger slope rule, the sweep state machine and the
 * saved record. TScopeSweep is driven against FakeScope, which records every sample put, repaint,
 * shown flag and start or stop. A ManualClock is installed for each test, so Step advances
 * simulated time by the given milliseconds and hands the sweep the new performance counter. The
 * record tests compare written bytes and read them back at versions 30, 40 and 41.
 */
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "recorders/scope/BT_Oszillograph.h"
#include "recorders/scope/ScopeScales.h"
#include "recorders/scope/ScopeSweep.h"
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ScopeScales, VoltsPerDivisionAtTheEndsAndOutside)
{
    struct Case {
        int index;
        double volts;
        const char *text;
    };
    // Volts per division rise in 1-2-5 steps from 1 µV at index 0 to 100 kV at index 33. Outside
    // the list the text is empty, while -1 gives 5 V and 34 gives 200 kV.
    const Case cases[] = {{-1, 5, ""},         {0, 1e-6, "1 µV"},  {1, 2e-6, "2 µV"},  {2, 5e-6, "5 µV"},
                          {9, 1e-3, "1 mV"},   {17, 0.5, "500 mV"}, {18, 1, "1 V"},    {21, 10, "10 V"},
                          {27, 1e3, "1 kV"},   {33, 1e5, "100 kV"}, {34, 2e5, ""}};
    for (const Case &c : cases) {
        // The tolerance is relative to the expected volts, because the values span eleven orders
        // of magnitude.
        EXPECT_NEAR(ScopeScales::RangeFromIndex(c.index), c.volts, c.volts * 1e-12) << c.index;
        EXPECT_EQ(ScopeScales::RangeText(c.index), QString::fromUtf8(c.text)) << c.index;
    }
}

TEST(ScopeScales, TimebaseFactorsAndTexts)
{
    // Indexes outside the list fall back to factor 1.
    const std::pair<int, int> factors[] = {{-1, 1}, {0, 1}, {1, 2}, {5, 50}, {9, 1000}, {12, 10000}, {13, 1}};
    for (auto [index, factor] : factors)
        EXPECT_EQ(ScopeScales::TimebaseFactor(index), factor) << index;
    EXPECT_EQ(ScopeScales::TimebaseText(0), QStringLiteral("1 ms"));
    EXPECT_EQ(ScopeScales::TimebaseText(8), QStringLiteral("500 ms"));
    EXPECT_EQ(ScopeScales::TimebaseText(12), QStringLiteral("10 s"));
    EXPECT_EQ(ScopeScales::TimebaseText(13), QString());
}

TEST(ScopeScales, RowsBeyondTheDisplayLieOnePixelOutside)
{
    // Rows above the display and NaN map to -1, and rows below it to height + 1, so off-screen
    // points stay one pixel outside.
    EXPECT_EQ(ScopeScales::ClampY(-0.2, 100), -1);
    EXPECT_EQ(ScopeScales::ClampY(std::nan(""), 100), -1);
    EXPECT_EQ(ScopeScales::ClampY(100.4, 100), 101);
    EXPECT_EQ(ScopeScales::ClampY(2.5, 100), 2); // halves to the even row
    EXPECT_EQ(ScopeScales::ClampY(100, 100), 100);
}

TEST(ScopeTrigger, SlopesAtTheThreshold)
{
    struct Case {
        bool rising;
        double source, last;
        bool starts;
    };
    // Rising starts when source ≥ threshold and last < threshold. Falling starts when source ≤
    // threshold and last ≥ threshold.
    const Case cases[] = {
        {true, 1, 0.5, true},   // reaches the threshold from below
        {true, 2, 2, false},    // stays above
        {true, 1, 1, false},    // was already there
        {true, 0.5, 0, false},  // below
        {false, 1, 1, true},    // both comparisons include equality
        {false, 1.5, 2, false}, // still above
        {false, 0, 2, true},
        {false, 0, 0.5, false}, // already below
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScopeTrigger::SlopeStarts(c.rising, 1, c.source, c.last), c.starts)
            << c.rising << " " << c.source << " " << c.last;
}

// The window as the sweep sees it, recording what it is asked to do.
class FakeScope : public ScopeFace {
public:
    bool aufnahme = false, rising = true, manual = false;
    // The factor sets the sample period in tenths of a millisecond: 50 is 5 ms, 20 is 2 ms, 10 is
    // 1 ms and 1 is 0.1 ms, as the sweep tests use them.
    int trigger = 0, factor = 50, repaints = 0;
    double threshold = 1;
    bool shown[2] = {false, false};
    struct Put {
        int slot, channel;
        bool draw;
        float value;
    };
    std::vector<Put> puts;
    TScopeSettings settings;

    bool Aufnahme() const override { return aufnahme; }
    void SetAufnahme(bool on) override { aufnahme = on; }
    int TriggerIndex() const override { return trigger; }
    bool TriggerPositiv() const override { return rising; }
    double Threshold() const override { return threshold; }
    // Returns the pending manual press and clears it, so each press starts at most one sweep.
    bool TakeManualStart() override { return std::exchange(manual, false); }
    int TimebaseFactor() const override { return factor; }
    void SetShown(int channel, bool on) override { shown[channel] = on; }
    // Every call is kept with its slot, channel and draw flag, so tests can check quiet filling
    // and the slot range.
    void PutSample(int slot, int channel, bool draw, float value) override { puts.push_back({slot, channel, draw, value}); }
    void RepaintDisplay() override { ++repaints; }
    TScopeSettings Settings() const override { return settings; }
    void ApplySettings(const TScopeSettings &s) override { settings = s; }
    void SetWindowCaption(const QString &) override {}
    void PaintTo(QPainter &, const QRect &, bool) override {}
};

class ScopeSweepTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Declared after clock, so the clock is installed after it is constructed and removed before
    // it is destroyed.
    ScopedClock guard{clock};
    FakeScope face;
    TScopeSweep sweep;
    TScopeSweep::Inputs in;

    void SetUp() override
    {
        in.aConnected = in.bConnected = true;
        // Resetting with the current counter measures the first sample period from this point.
        sweep.Reset(clock.PerformanceCounter());
    }
    // One step after `ms` milliseconds.
    void Step(double ms = 0)
    {
        clock.AdvanceSeconds(ms / 1000);
        sweep.Step(face, in, clock.PerformanceCounter());
    }
};

TEST_F(ScopeSweepTest, RisingTriggerOnChannelAStartsAtTheStepThatReachesTheThreshold)
{
    // Trigger 2 is channel A rising, at the fake's threshold of 1.
    face.trigger = 2;
    for (double a : {0.0, 0.5}) {
        in.a = a;
        Step();
        EXPECT_FALSE(face.aufnahme) << a;
    }
    in.a = 1;
    Step();
    EXPECT_TRUE(face.aufnahme);
    // A value that stays above never starts another sweep.
    face.aufnahme = false;
    in.a = 2;
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_FALSE(face.aufnahme);
}

TEST_F(ScopeSweepTest, FreeRunForOffAndForIndexesOutsideTheList)
{
    // Index 0 (off) and the out-of-range indexes -1 and 5 all run free and start immediately.
    for (int mode : {0, -1, 5}) {
        face.aufnahme = false;
        face.trigger = mode;
        Step();
        EXPECT_TRUE(face.aufnahme) << mode;
    }
}

TEST_F(ScopeSweepTest, ManualModeSweepsOncePerPress)
{
    face.trigger = 1;
    // Trigger 1 is manual, and factor 1 gives 0.1 ms per sample. The 100 steps of 0.1 ms fill the
    // 100 slots and end the sweep, and a further step without a press starts nothing.
    face.factor = 1;
    Step();
    EXPECT_FALSE(face.aufnahme);
    face.manual = true;
    Step();
    EXPECT_TRUE(face.aufnahme);
    for (int i = 0; i < 100; ++i)
        Step(0.1);
    EXPECT_FALSE(face.aufnahme);
    Step(0.1);
    EXPECT_FALSE(face.aufnahme);
}

TEST_F(ScopeSweepTest, FastTimebaseFillsQuietlyAndRepaintsOncePerSweep)
{
    // 100 steps of 2 ms give 100 samples on each of the two connected channels. That makes 200
    // puts, all without drawing, and one repaint when the sweep ends.
    face.factor = 20; // 2 ms per sample
    in.a = 3;
    in.b = -1;
    Step();
    for (int i = 0; i < 100; ++i)
        Step(2);
    ASSERT_EQ(face.puts.size(), 200u);
    for (const auto &p : face.puts) {
        EXPECT_FALSE(p.draw);
        EXPECT_LT(p.slot, 100); // a sweep never writes slot 100
    }
    EXPECT_EQ(face.puts.back().slot, 99);
    EXPECT_EQ(face.repaints, 1);
    EXPECT_FALSE(face.aufnahme);
}

TEST_F(ScopeSweepTest, SlowTimebaseDrawsEverySampleAndAnUnconnectedChannelIsLeftOut)
{
    face.factor = 50;
    // An unconnected channel B is hidden and gets no samples, so every put is on channel 0.
    in.bConnected = false;
    Step();
    EXPECT_FALSE(face.shown[1]);
    Step(4); // 4 ms: not yet a 5 ms period
    EXPECT_TRUE(face.puts.empty());
    Step(1);
    ASSERT_EQ(face.puts.size(), 1u);
    EXPECT_TRUE(face.puts[0].draw);
    EXPECT_EQ(face.puts[0].channel, 0);
}

TEST_F(ScopeSweepTest, AfterADelayTheSampleClockCatchesUpOneSamplePerStep)
{
    // A step 5 ms late yields only one sample. The four following zero-time steps catch up one
    // sample each, for a count of 5, after which a further step has nothing left to add.
    face.factor = 10; // 1 ms per sample
    Step();
    Step(5); // five periods late
    for (int i = 0; i < 4; ++i)
        Step();
    EXPECT_EQ(sweep.Count(), 5);
    Step();
    EXPECT_EQ(sweep.Count(), 5);
}

TEST_F(ScopeSweepTest, ChangingTheTimebaseEndsTheSweepAndFreeRunStartsAtSlotZero)
{
    face.factor = 50;
    Step();
    Step(5);
    Step(5);
    EXPECT_EQ(sweep.Count(), 2);
    // Ending the recording by hand and changing the factor starts the next free-running sweep at
    // slot 0.
    face.aufnahme = false; // the window's time-base change
    face.factor = 100;
    face.puts.clear();
    Step();
    Step(10);
    ASSERT_FALSE(face.puts.empty());
    EXPECT_EQ(face.puts[0].slot, 0);
}

// Builds raw bytes from small integers, each cut to its low byte.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(uint8_t(v)));
    return b;
}

TEST(ScopeRecord, DefaultsWithoutAWindowByteForByte)
{
    TBT_Scope scope;
    QByteArray base, all;
    {
        ValueWriter w(base);
        scope.TIOBauteil::SaveToStream(w);
    }
    {
        ValueWriter w(all);
        scope.SaveToStream(w);
    }
    // The scope record is the generic component record followed by the scope's settings.
    ASSERT_TRUE(all.startsWith(base));
    const QByteArray expected = Bytes({
        0x02, 10, 0x02, 10, 0x02, 100, 0x02, 100, // bounds
        0x02, 5, 0x02, 5, 0x09,                   // 50 ms, no trigger mode, rising
        0x05, 0x2C, 0x65, 0x19, 0xE2, 0x58, 0x17, 0xB7, 0xD1, 0xF1, 0x3F, // 0.0001
        0x02, 21, 0x02, 21, 0x02, 0,              // 10 V, 10 V, blue
        0x02, 0, 0x02, 0, 0x02, 0, 0x02, 0,       // print origin, preview offsets
        0x02, 120,                                // zoom scroller
        0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F, // zoom 0.5
        0x06, 0,                                  // headline
        0x08, 0x09, 0x08,                         // colour, centred, no background
        0x02, 0xFF, 0x02, 0, 0x02, 0,             // default printer, portrait, no comments
    });
    EXPECT_EQ(all.mid(base.size()).toHex(' '), expected.toHex(' '));

    // Read back: a scope from the library starts as a new one.
    TBT_Scope copy;
    ValueReader r(all);
    // Reading back at version 41 gives default settings and consumes the whole record.
    copy.LoadFromStream(r, 41);
    EXPECT_EQ(copy.Settings(), TScopeSettings());
    EXPECT_EQ(r.Position(), all.size());
}

TEST(ScopeRecord, OlderFilesEndAfterTheColourStyleAndKeepThePrintSettings)
{
    TScopeSettings s;
    s.timebaseIndex = 3;
    s.farbStil = 2;
    s.print.PrintHeadline = QStringLiteral("kept");
    QByteArray bytes;
    ValueWriter w(bytes);
    s.Write(w);
    TScopeSettings target;
    target.print.PrintHeadline = QStringLiteral("before");
    target.print.PrintLines = {QStringLiteral("old comment")};
    ValueReader r(bytes);
    // At version 30 the read stops after the colour style. The headline in the target stays as it
    // was and the comment lines end up empty.
    target.Read(r, 30);
    EXPECT_EQ(target.timebaseIndex, 3);
    EXPECT_EQ(target.farbStil, 2);
    EXPECT_EQ(target.print.PrintHeadline, QStringLiteral("before"));
    EXPECT_TRUE(target.print.PrintLines.isEmpty());
    TScopeSettings full;
    ValueReader r2(bytes);
    // At version 40 the whole block is read and equals what was written.
    full.Read(r2, 40);
    EXPECT_EQ(full, s);
}

TEST(ScopeComponent, PinsNamesAndTheFaceItTakesSettingsFrom)
{
    TBT_Scope scope;
    scope.NameInputPins();
    // Three inputs, the last one the trigger, and no outputs.
    ASSERT_EQ(scope.InputCount, 3);
    EXPECT_EQ(scope.Input(2).Name, QStringLiteral("Trg"));
    EXPECT_EQ(scope.OutputCount, 0);
    EXPECT_EQ(scope.FrontClassName, QStringLiteral("TFP_Scope"));
    EXPECT_EQ(scope.HelpId, 18075);
    EXPECT_FALSE(scope.HasProperties);
}

} // namespace
