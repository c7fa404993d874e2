/*
 * Tests the logic analyser's model without a window: the clock lookup tables, the recording state
 * machine TAnalyserRecording, the trace geometry, the packed settings record and the component's
 * defaults. FakeAnalyser plays the window. Its fields hold what the recording reads (trigger,
 * clock mode, divisor, ticks, manual press) and collect what it writes (recording flag, samples,
 * repaint count), so each test sets fields, calls Step or Tick and inspects them. Settings are
 * written with ValueWriter and read back with ValueReader at a record version: 41 for current
 * records, 2 for old ones.
 */
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "recorders/analyser/AnalyserRecording.h"
#include "recorders/analyser/BT_Logikanalyser.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(AnalyserClocks, DividersAndTicksInsideAndOutsideTheLists)
{
    // Indexes outside the list (-1 and 10) give divisor 0, the same as index 0. A divisor d takes
    // a sample every d+1 steps, as the SysClock test below shows.
    const std::pair<int, int> sys[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 3}, {3, 9}, {6, 99}, {9, 999}, {10, 0}};
    for (auto [index, divisor] : sys)
        EXPECT_EQ(AnalyserClocks::SysClockDivisor(index), divisor) << index;
    // Outside the list, the time clock falls back to one tick per sample.
    const std::pair<int, int> time[] = {{-1, 1}, {0, 1}, {1, 2}, {3, 10}, {6, 100}, {7, 1}};
    for (auto [index, ticks] : time)
        EXPECT_EQ(AnalyserClocks::TimeClockTicks(index), ticks) << index;
    // The expected text keeps its trailing space.
    EXPECT_EQ(AnalyserClocks::SysClockText(1), QStringLiteral("1/2 "));
    EXPECT_EQ(AnalyserClocks::TimeClockText(3), QStringLiteral("0.5 s"));
    // The trigger texts follow the global language index: 2 gives French and 0 gives German. The
    // index is set back to 0 because it persists into later tests.
    Sprachen::SetLanguageIndex(2);
    EXPECT_EQ(AnalyserClocks::FixedTriggerText(1), QStringLiteral("Boucle"));
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(AnalyserClocks::FixedTriggerText(2), QStringLiteral("Extern"));
}

class FakeAnalyser : public AnalyserFace {
public:
    bool aufnahme = false, rising = true, manual = false;
    // The defaults are trigger 1 (loop), clock 0 (system clock), divisor 0 (every step) and one
    // tick per sample, so a bare Step starts a recording and samples at once.
    int trigger = 1, clock = 0, divisor = 0, ticks = 1, repaints = 0;
    std::vector<std::pair<int, uint8_t>> samples;

    bool Aufnahme() const override { return aufnahme; }
    void SetAufnahme(bool on) override { aufnahme = on; }
    int TriggerIndex() const override { return trigger; }
    bool TriggerPositiv() const override { return rising; }
    // std::exchange returns the flag and clears it, so one press is consumed by exactly one call.
    bool TakeManualStart() override { return std::exchange(manual, false); }
    int ClockMode() const override { return clock; }
    int SysClockDivisor() const override { return divisor; }
    int TimeClockTicks() const override { return ticks; }
    // Each sample keeps its slot, so tests can count samples and see where a new recording
    // restarts.
    void PutSample(int slot, uint8_t bits) override { samples.emplace_back(slot, bits); }
    void RepaintChannels() override { ++repaints; }
    TAnalyserSettings Settings() const override { return {}; }
    void ApplySettings(const TAnalyserSettings &, bool) override {}
    void SetWindowCaption(const QString &) override {}
};

class AnalyserRecordingTest : public ::testing::Test {
protected:
    FakeAnalyser face;
    TAnalyserRecording rec;
    // Packs D0..D7, the trigger input and the external clock input into one step of the recording.
    void Step(uint8_t bits, bool trg = false, bool ext = false) { rec.Step(face, {bits, trg, ext}); }
};

TEST_F(AnalyserRecordingTest, RisingEdgeOnD3StartsAtTheHighStepAndIsTrackedWhileRecording)
{
    // Trigger indexes from 3 on select a data line, 3 + k for Dk, so 6 is D3.
    face.trigger = 6; // D3
    Step(0);
    Step(0);
    EXPECT_FALSE(face.aufnahme);
    // 0x08 is D3 high. The step that sees the edge also takes the first sample, so the count is 1.
    Step(0x08);
    EXPECT_TRUE(face.aufnahme);
    EXPECT_EQ(face.samples.size(), 1u);
    // While recording D3 falls and rises again; after the recording has
    // ended a HIGH that stays HIGH starts nothing, because the level was
    // followed all along.
    Step(0);
    Step(0x08);
    // With the two steps above, this makes 100 samples after the starting one, which fills the
    // recording. It stops and repaints once.
    for (int i = 0; i < 97; ++i)
        Step(0x08);
    ASSERT_FALSE(face.aufnahme);
    EXPECT_EQ(face.repaints, 1);
    // D3 was high on the last step of the recording, so this is no rising edge.
    Step(0x08);
    EXPECT_FALSE(face.aufnahme);
}

TEST_F(AnalyserRecordingTest, NoEntryNeverStartsAndLoopRecordsBackToBack)
{
    // Index -1 is no trigger at all: even an all-high input with the trigger pin set takes no
    // samples.
    face.trigger = -1;
    for (int i = 0; i < 5; ++i)
        Step(0xFF, true);
    EXPECT_TRUE(face.samples.empty());
    face.trigger = 1;
    // In loop mode, 200 steps make two full recordings of 100 samples with one repaint each. The
    // second starts immediately at slot 0, which is why sample 100 has slot 0.
    for (int i = 0; i < 200; ++i)
        Step(uint8_t(i));
    EXPECT_EQ(face.samples.size(), 200u);
    EXPECT_EQ(face.repaints, 2);
    EXPECT_EQ(face.samples[100].first, 0);
}

TEST_F(AnalyserRecordingTest, SysClockQuarterSamplesEveryFourthStep)
{
    struct Case {
        int divisor, steps;
        size_t samples;
    };
    // Worked counts: divisor 3 samples every 4th step, giving 40 / 4 = 10; divisor 0 samples every
    // step, giving 40; divisor 9 samples every 10th step, giving 4.
    for (const Case &c : {Case{3, 40, 10}, Case{0, 40, 40}, Case{9, 40, 4}}) {
        // The fake and the recording are both reset so that each case starts counting from zero.
        face = FakeAnalyser();
        face.divisor = c.divisor;
        rec.Reset();
        for (int i = 0; i < c.steps; ++i)
            Step(1);
        EXPECT_EQ(face.samples.size(), c.samples) << c.divisor;
    }
}

TEST_F(AnalyserRecordingTest, TimeClockHalfASecondIsTenTicks)
{
    // Clock mode 1 samples by ticks rather than steps. Thirty ticks at ten per sample give three
    // samples in all, however many steps run between the ticks.
    face.clock = 1;
    face.ticks = 10;
    Step(1); // starts the recording
    for (int tick = 0; tick < 30; ++tick) {
        rec.Tick(face);
        Step(1);
        Step(1);
    }
    EXPECT_EQ(face.samples.size(), 3u);
}

TEST_F(AnalyserRecordingTest, ExtClockSamplesOnFallingEdgesOnly)
{
    face.clock = 2;
    // Clock mode 2 samples on the external clock's falling edges. Here true goes to false twice
    // (entries 3 and 6), which gives two samples.
    const bool ext[] = {false, true, true, false, false, true, false, true};
    for (bool e : ext)
        Step(3, false, e);
    EXPECT_EQ(face.samples.size(), 2u);
}

TEST_F(AnalyserRecordingTest, ManualAndExternalTriggers)
{
    // Trigger 0 waits for a manual start: nothing happens until TakeManualStart returns true.
    face.trigger = 0;
    Step(0);
    EXPECT_FALSE(face.aufnahme);
    face.manual = true;
    Step(0);
    EXPECT_TRUE(face.aufnahme);
    face = FakeAnalyser();
    // Trigger 2 is the external trigger input. With rising false it starts when Trg goes from high
    // to low, not while Trg is high.
    face.trigger = 2;
    face.rising = false;
    rec.Reset();
    Step(0, true);
    EXPECT_FALSE(face.aufnahme);
    Step(0, false);
    EXPECT_TRUE(face.aufnahme);
}

TEST(AnalyserTrace, AlwaysHighIsOneLineAtTheTopEndingAtSlot99)
{
    std::array<bool, 100> high;
    high.fill(true);
    // Slot i lies at x = round(i * width / 101), and HIGH is row 0. With width 202, slot 99 lands
    // at 198.
    const QPolygon p = AnalyserTrace::Wave(high, 202, 20);
    for (const QPoint &q : p)
        EXPECT_EQ(q.y(), 0);
    EXPECT_EQ(p.last().x(), 198); // round(99 x 202 / 101)
    std::array<bool, 100> edge{};
    for (int i = 50; i < 100; ++i)
        edge[size_t(i)] = true; // slot 51 onwards
    const QPolygon e = AnalyserTrace::Wave(edge, 101, 20);
    // LOW at the bottom row, the rising edge at x(50).
    EXPECT_EQ(e.first(), QPoint(0, 19));
    EXPECT_TRUE(e.contains(QPoint(50, 19)));
    EXPECT_TRUE(e.contains(QPoint(50, 0)));
    // The filled area for the HIGH run starts one pixel right of the edge and one row below the
    // top.
    const auto filled = AnalyserTrace::HighStretches(edge, 101, 20);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].left(), 51);
    EXPECT_EQ(filled[0].top(), 1);
}

// Serialises settings the same way the component record does, so tests can compare raw bytes.
QByteArray Block(const TAnalyserSettings &s)
{
    QByteArray b;
    ValueWriter w(b);
    s.Write(w);
    return b;
}

TEST(AnalyserRecord, PackedBlockByteForByte)
{
    TAnalyserSettings s;
    // Names longer than 30 characters are cut to 30 when written.
    s.names[0] = QString(40, QLatin1Char('x')); // cut to 30
    // The non-ASCII name is stored as the single Latin-1 byte 0xC4, as the expected block below
    // shows.
    s.names[7] = QStringLiteral("Ä");
    s.sysClock = false;
    s.timeClock = true;
    s.sysIndex = 2;
    s.timeIndex = 0x0103;
    s.left = -2;
    s.top = 300;
    const QByteArray bytes = Block(s);
    ASSERT_GT(bytes.size(), 260);
    QByteArray expected;
    // Each name takes a length byte plus 30 bytes, padded with zeros. Eight names make 248 bytes,
    // and the fixed fields bring the packed part to 260.
    expected.append(char(30)).append(QByteArray(30, 'x'));
    for (int k = 1; k < 7; ++k) {
        QByteArray name = QStringLiteral("Data %1").arg(k).toLatin1();
        expected.append(char(name.size())).append(name).append(QByteArray(30 - name.size(), '\0'));
    }
    expected.append(char(1)).append(char(0xC4)).append(QByteArray(29, '\0'));
    expected.append(QByteArray::fromHex("00 01 00 02 00 03 01 00 fe ff 2c 01"));
    ASSERT_EQ(expected.size(), 260);
    // Comparing hex text shows exactly which byte differs when the test fails.
    EXPECT_EQ(bytes.left(260).toHex(' '), expected.toHex(' '));
    // Then trigger 0, width 400, height 310, fill off and eight lime colours.
    EXPECT_EQ(bytes.mid(260, 9).toHex(' '), QByteArray("02 00 03 90 01 03 36 01 08"));
    EXPECT_EQ(bytes.mid(269, 4).toHex(), QByteArray("00ff0000"));

    TAnalyserSettings back;
    ValueReader r(bytes);
    // A version 41 read consumes every byte written, and the name stays cut to 30.
    back.Read(r, 41);
    EXPECT_EQ(back.names[0], QString(30, QLatin1Char('x')));
    EXPECT_EQ(back.names[7], QStringLiteral("Ä"));
    EXPECT_EQ(back.timeIndex, 0x0103);
    EXPECT_EQ(back.left, -2);
    EXPECT_EQ(r.Remaining(), 0);
}

TEST(AnalyserRecord, VersionTwoGivesTheOldDefaultsAndKeepsPrintSettings)
{
    TAnalyserSettings s;
    s.triggerIndex = 7;
    s.fill = true;
    s.colours.fill(0xFF);
    // Version 2 records contain only the first 260 bytes.
    const QByteArray bytes = Block(s).left(260);
    TAnalyserSettings old;
    old.print.PrintHeadline = QStringLiteral("before");
    ValueReader r(bytes);
    // Fields after the packed part get the old defaults (trigger 0, 300 × 165, no fill, lime). The
    // print settings already in the target are left unchanged.
    old.Read(r, 2);
    EXPECT_EQ(old.triggerIndex, 0);
    EXPECT_EQ(old.width, 300);
    EXPECT_EQ(old.height, 165);
    EXPECT_FALSE(old.fill);
    EXPECT_EQ(old.colours[3], 0x00FF00u);
    EXPECT_EQ(old.print.PrintHeadline, QStringLiteral("before"));
}

TEST(AnalyserComponent, DefaultsWithoutAWindowAndPins)
{
    TBT_Analyser an;
    // The ten inputs are D0..D7 followed by the trigger and external clock pins.
    an.NameInputPins();
    ASSERT_EQ(an.InputCount, 10);
    EXPECT_EQ(an.Input(8).Name, QStringLiteral("|Trg"));
    EXPECT_EQ(an.Input(9).Name, QStringLiteral("|Ext"));
    EXPECT_TRUE(an.OnDisplayList);
    QByteArray base, all;
    {
        ValueWriter w(base);
        // The base record is the generic component part. The analyser appends its settings block,
        // so the tail must equal a default Block.
        an.TIOBauteil::SaveToStream(w);
        ValueWriter w2(all);
        an.SaveToStream(w2);
    }
    EXPECT_EQ(all.mid(base.size()), Block(TAnalyserSettings()));
    TBT_Analyser copy;
    ValueReader r(all);
    // Reading the default record back gives default settings, including the default channel names.
    copy.LoadFromStream(r, 41);
    EXPECT_EQ(copy.Settings(), TAnalyserSettings());
    EXPECT_EQ(copy.Settings().names[5], QStringLiteral("Data 5"));
}

} // namespace
