/*
 * Tests the sample-rate list and the four-stage low-pass filter against a hand-moved clock.
 * TSampleRate and TFilter are checked on their own: their items, periods and stored records,
 * repairs of damaged records, stepping against closed-form responses, limits on huge or non-finite
 * input, and the property-dialog rows. Each filter test installs the manual clock through the
 * fixture and calls Reset before the first Filter, so TimeStamp starts at the clock's count and
 * each Filter integrates over the counts since the previous call.
 */
#include "AnalogTestSupport.h"
#include "FilterResponses.h"
#include "LogicTestSupport.h"
#include "components/logic/Filter.h"
#include "components/logic/SampleRates.h"
#include "core/program/Clock.h"
#include "core/stream/RealCodecs.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using testsupport::Bytes;

namespace {

using filterresponse::ContinuousStep;
using filterresponse::DiscreteStep;
using filterresponse::kOmega10Hz;

// One row per list entry: display text, stored bytes and nominal period. Index 0 is "Max", whose
// period is -1 and which does not sample.
TEST(SampleRates, ItemsAndStoredBytes)
{
    const char *items[] = {"Max",    "1 ms",  "2 ms",  "5 ms",   "10 ms", "20 ms", "50 ms",
                           "100 ms", "200 ms", "500 ms", "1 s",    "2 s",   "5 s",   "10 s",
                           "30 s",   "1 min", "2 min", "5 min",  "10 min", "20 min", "30 min"};
    const std::vector<int> bytes[] = {
        {0x81, 0, 0, 0, 0, 0x80},          {0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}, {0x78, 0x8D, 0x97, 0x6E, 0x12, 0x03},
        {0x79, 0x71, 0x3D, 0x0A, 0xD7, 0x23}, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}, {0x7B, 0x71, 0x3D, 0x0A, 0xD7, 0x23},
        {0x7C, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C},
        {0x80, 0, 0, 0, 0, 0},             {0x81, 0, 0, 0, 0, 0},             {0x82, 0, 0, 0, 0, 0},
        {0x83, 0, 0, 0, 0, 0x20},          {0x84, 0, 0, 0, 0, 0x20},          {0x85, 0, 0, 0, 0, 0x70},
        {0x86, 0, 0, 0, 0, 0x70},          {0x87, 0, 0, 0, 0, 0x70},          {0x89, 0, 0, 0, 0, 0x16},
        {0x8A, 0, 0, 0, 0, 0x16},          {0x8B, 0, 0, 0, 0, 0x16},          {0x8B, 0, 0, 0, 0, 0x61},
    };
    const double nominal[] = {-1, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1,
                              2,  5,     10,    30,    60,   120,  300,  600, 1200, 1800};
    ASSERT_EQ(SampleRates::Items().size(), SampleRates::kCount);
    for (int i = 0; i < SampleRates::kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SampleRates::Items()[i], QString::fromLatin1(items[i]));
        // The tolerance is relative because stored periods lie slightly off the round values. The
        // "Max" entry of -1 gets a tolerance of about 1e-11.
        EXPECT_NEAR(SampleRates::Period(i), nominal[i], std::fabs(nominal[i]) * 1e-11);
        TSampleRate rate;
        rate.Choose(i);
        EXPECT_EQ(rate.Sampling(), i > 0);
        QByteArray out;
        ValueWriter writer(out);
        rate.WriteToStream(writer);
        QByteArray expected;
        for (int b : bytes[i])
            expected.append(char(b));
        // A record is the period's stored bytes followed by the list index in two bytes, low byte
        // first.
        expected += Bytes({i, 0});
        EXPECT_EQ(out.toHex(' '), expected.toHex(' '));
    }
    // 1 ms is a whole number of counter counts.
    EXPECT_EQ(SampleRates::PeriodCounts(SampleRates::Period(1)), 10000);
    // The counter runs 10000 counts per millisecond, so item 20 (30 min = 1800 s) is 1800 × 10^7 =
    // 18'000'000'000 counts, a count past 32 bits.
    EXPECT_EQ(SampleRates::PeriodCounts(SampleRates::Period(20)), 18'000'000'000LL);
}

// Old files count from "100 ms"; damaged indexes and periods the counter
// cannot count are repaired as the dialog would set them, and the stream
// stays aligned.
TEST(SampleRates, RecordReadingRepairsAndConverts)
{
    // Expected index and period after reading the record with the given file version.
    struct Case {
        std::vector<int> bytes;
        int version;
        int index;
        double period;
    };
    const Case cases[] = {
        {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0, 0}, 2, 7, SampleRates::Period(7)},
        {{0x81, 0, 0, 0, 0, 0, 3, 0}, 2, 10, 1.0},
        {{0x81, 0, 0, 0, 0, 0, 14, 0}, 2, 20, 1.0},                      // 21 is past the list
        {{0x81, 0, 0, 0, 0, 0x80, 0, 0}, 41, 0, -1.0},                   // "Max"
        {{0x81, 0, 0, 0, 0, 0x80, 5, 0}, 41, 5, -1.0},                   // the period decides
        {{0x81, 0, 0, 0, 0, 0, 0x30, 0x75}, 41, 20, 1.0},                // index 30000
        {{0x81, 0, 0, 0, 0, 0, 0xFF, 0xFF}, 41, 0, 1.0},                 // index -1
        {{0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19, 4, 0}, 41, 4, 0.3},        // between items: kept
        {{0xFF, 0, 0, 0, 0, 0, 10, 0}, 41, 10, 1.0},                     // 2^126 s: never due
        {{0x8C, 0, 0, 0, 0, 0, 3, 0}, 41, 3, SampleRates::Period(3)},    // 2048 s
        {{0x50, 0, 0, 0, 0, 0, 1, 0}, 41, 1, SampleRates::Period(1)},    // below one count
        {{0, 0, 0, 0, 0, 0, 6, 0}, 41, 6, 0.0},                          // 0: every step
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        QByteArray bytes;
        for (int b : c.bytes)
            bytes.append(char(b));
        // A trailing integer 77 follows each record, so the next read shows that exactly the
        // record's bytes were consumed.
        bytes += Bytes({2, 77});
        ValueReader reader(bytes);
        TSampleRate rate;
        rate.ReadFromStream(reader, c.version);
        EXPECT_EQ(reader.ReadInteger(), 77);
        EXPECT_EQ(rate.Index, c.index);
        EXPECT_NEAR(rate.Period, c.period, 1e-9);
    }
}

// The clock member is declared before the ScopedClock, so it exists when the scope installs it for
// the test's lifetime.
class FilterTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClock scoped{clock};
};

TEST_F(FilterTest, DisabledFilterPassesTheInputAndKeepsItsState)
{
    TFilter filter;
    EXPECT_FALSE(filter.Enabled);
    // The defaults are fo = 10 Hz, kind 1 and four active stages.
    EXPECT_EQ(filter.Omega, kOmega10Hz);
    EXPECT_EQ(filter.Kind, 1);
    EXPECT_EQ(filter.StageCount, 4);
    clock.Set(123);
    filter.Reset();
    filter.Stages[3] = 0.5L;
    clock.AdvanceMs(10);
    // While disabled, Filter returns its input, leaves the stages as set and keeps the reset time
    // stamp of 123 after 10 ms.
    EXPECT_EQ(filter.Filter(7), 7.0L);
    EXPECT_EQ(filter.TimeStamp, 123);
    EXPECT_EQ(filter.Stages[3], 0.5L);
}

TEST_F(FilterTest, FirstStepOfTheStages)
{
    TFilter filter;
    filter.Enabled = true;
    filter.Reset();
    clock.AdvanceMs(1);
    // One 1 ms step gives k = 62.83 × 0.001 ≈ 0.0628. Each stage takes k times the updated stage
    // before it, so the stages hold about k = 0.0628, k² = 0.00395, k³ = 0.000248 and k⁴ =
    // 0.0000156.
    const Extended k = kOmega10Hz * 0.001L;
    EXPECT_NEAR(double(filter.Filter(1)), 0.0000156, 1e-7);
    EXPECT_NEAR(double(filter.Stages[0]), 0.0628, 1e-4);
    EXPECT_NEAR(double(filter.Stages[1]), 0.00395, 1e-5);
    EXPECT_NEAR(double(filter.Stages[2]), 0.000248, 1e-6);
    EXPECT_EQ(filter.Stages[3], k * k * k * k);
}

// The stepped filter against its closed forms: exactly the Euler cascade,
// and within 0.8 k of the continuous fourth-order low pass (k = omega * dt,
// the error of the Euler steps).
TEST_F(FilterTest, StepResponseAgainstClosedForms)
{
    struct Case {
        int64_t stepTicks;
        Extended omega;
        int steps;
    };
    // The cases are 1 ms steps for 0.5 s, 0.1 ms steps for 0.5 s, and 25 µs steps at fo = 2 Hz for
    // 2 s, giving k of about 0.0628, 0.00628 and 0.000314.
    for (const Case c : {Case{10000, kOmega10Hz, 500}, Case{1000, kOmega10Hz, 5000}, Case{250, 4 * 3.14159265358979L, 80000}}) {
        SCOPED_TRACE(c.stepTicks);
        TFilter filter;
        filter.Enabled = true;
        filter.Omega = c.omega;
        clock.Set(5'000'000);
        filter.Reset();
        const Extended dt = Extended(c.stepTicks) / Clock::kPerformanceFrequency;
        const Extended k = c.omega * dt;
        Extended worst = 0;
        for (int n = 1; n <= c.steps; ++n) {
            clock.Advance(c.stepTicks);
            const Extended y = filter.Filter(1);
            // Every step matches the discrete cascade's binomial form to 1e-12. The largest
            // distance from the continuous form is kept for the bound below.
            ASSERT_NEAR(double(y), double(DiscreteStep(k, n)), 1e-12) << n;
            worst = std::max(worst, std::fabs(y - ContinuousStep(c.omega, n * dt)));
        }
        EXPECT_LT(double(worst), double(0.8L * k));
        // The output settles on the input.
        EXPECT_NEAR(double(filter.Output()), 1.0, 1e-3);
    }
}

// Uneven steps: each stage integrates over the time actually elapsed, and
// a step with no elapsed time changes nothing.
TEST_F(FilterTest, UnevenStepsAndZeroTime)
{
    TFilter filter;
    filter.Enabled = true;
    filter.Reset();
    // A round is 16201 counts (1.6201 ms), with zero-length steps mixed in. The largest step is
    // 12000 counts, k = 62.83 × 0.0012 ≈ 0.075.
    const int64_t steps[] = {100, 0, 3000, 0, 0, 700, 12000, 1, 400};
    Extended t = 0;
    for (int round = 0; round < 400; ++round)
        for (int64_t ticks : steps) {
            clock.Advance(ticks);
            const Extended before = filter.Output();
            const Extended y = filter.Filter(1);
            // With no counts elapsed the output must equal the previous one exactly.
            if (ticks == 0) {
                EXPECT_EQ(y, before);
            }
            t += Extended(ticks) / Clock::kPerformanceFrequency;
        }
    // 400 rounds of 1.62 ms, k at most 0.075: near the continuous response.
    EXPECT_NEAR(double(filter.Output()), double(ContinuousStep(kOmega10Hz, t)), 0.01);
}

// A long pause makes k large: the stages overshoot but stay within +-1e20
// and never become NaN; inputs that are no number are not taken in.
TEST_F(FilterTest, LargeStepsAndNonFiniteInputsStayFinite)
{
    TFilter filter;
    filter.Enabled = true;
    filter.Reset();
    // After an hour, k = 62.83 × 3600 ≈ 226000. Unclamped Euler steps would grow without bound
    // while the input swings between ±1e300.
    clock.AdvanceSeconds(3600);
    for (int i = 0; i < 6; ++i) {
        const Extended y = filter.Filter(i % 2 ? -1e300L : 1e300L);
        EXPECT_TRUE(std::isfinite(y));
        for (int s = 0; s < 4; ++s)
            EXPECT_LE(std::fabs(filter.Stages[size_t(s)]), TFilter::kLimit);
        clock.AdvanceSeconds(3600);
    }
    // After six such steps the output sits on the clamp itself, with either sign.
    EXPECT_EQ(std::fabs(filter.Output()), TFilter::kLimit);

    filter.Reset();
    clock.AdvanceMs(1);
    filter.Filter(1);
    const auto stages = filter.Stages;
    const int64_t stamp = filter.TimeStamp;
    clock.AdvanceMs(1);
    // A non-finite input returns the last output, stages[3], and leaves the stages and the time
    // stamp untouched.
    for (Extended bad : {kNaN, kInf, -kInf}) {
        EXPECT_EQ(filter.Filter(bad), stages[3]);
        EXPECT_EQ(filter.Stages, stages);
        EXPECT_EQ(filter.TimeStamp, stamp);
    }
}

TEST_F(FilterTest, ResetClearsTheCountedStages)
{
    TFilter filter;
    filter.Stages.fill(3);
    filter.StageCount = 2;
    clock.Set(99);
    // Reset stamps the current count and zeroes only the first StageCount stages, so stage 2 keeps
    // its 3 when the count is 2.
    filter.Reset();
    EXPECT_EQ(filter.TimeStamp, 99);
    EXPECT_EQ(filter.Stages[0], 0.0L);
    EXPECT_EQ(filter.Stages[1], 0.0L);
    EXPECT_EQ(filter.Stages[2], 3.0L);
}

TEST(FilterRecord, LayoutRoundTripAndRepair)
{
    TFilter filter;
    filter.Enabled = true;
    filter.Omega = 4 * 3.1415926535897932385L;
    QByteArray bytes;
    ValueWriter writer(bytes);
    filter.WriteToStream(writer);
    // The record is a fixed lead-in, omega in the extended encoding, then a fixed tail. The test
    // builds the same bytes to compare them.
    QByteArray expected = Bytes({2, 1, 9, 5});
    for (uint8_t b : RealCodecs::EncodeExtended(filter.Omega))
        expected.append(char(b));
    expected += Bytes({2, 0, 2, 4});
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    TFilter back;
    ValueReader reader(bytes);
    back.ReadFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(back.Enabled);
    EXPECT_EQ(back.Omega, filter.Omega);

    // Kind and option are carried as they stand; a stage count past the
    // slots and an omega that is no number are repaired.
    QByteArray damaged = Bytes({2, 7, 8, 5});
    for (uint8_t b : RealCodecs::EncodeExtended(kNaN))
        damaged.append(char(b));
    damaged += Bytes({2, 3, 4, 0x40, 0x42, 0x0F, 0, 2, 77});
    TFilter repaired;
    ValueReader reader2(damaged);
    repaired.ReadFromStream(reader2);
    EXPECT_EQ(reader2.ReadInteger(), 77);
    EXPECT_EQ(repaired.Kind, 7);
    EXPECT_FALSE(repaired.Enabled);
    // A non-finite omega falls back to kDefaultOmega. The stage count is cut to the number of
    // slots, and Enabled reads false from these bytes.
    EXPECT_EQ(repaired.Omega, TFilter::kDefaultOmega);
    EXPECT_EQ(repaired.Option, 3);
    EXPECT_EQ(repaired.StageCount, TFilter::kStageSlots);
}

using FilterDialog = LogicDialogTest;

TEST_F(FilterDialog, RowsWriteOnOkOnly)
{
    TFilter filter;
    // With omega 2π/3 the edit row shows fo = omega / 2π = 1/3 Hz, rounded to eight decimals with
    // a decimal comma in language 0.
    filter.Omega = 2 * 3.1415926535897932385L / 3; // fo = 1/3 Hz: more digits than the text shows
    auto show = [&filter] {
        auto dialog = PropertyDialog::Create();
        filter.AddRows(*dialog);
        return dialog->ShowModal();
    };
    // This script edits rows but never chooses a button, so the dialog ends with Cancel and
    // nothing is written back.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(1).Checked = true;
        dlg.Value(2).Text = QStringLiteral("2");
    };
    EXPECT_EQ(show(), PropertyDialog::mrCancel);
    ASSERT_EQ(user.LastRows.size(), 3u);
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Caption);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Filter"));
    EXPECT_EQ(user.LastRows[1].Kind, TPropKind::Check);
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Aktivieren"));
    EXPECT_EQ(user.LastRows[2].Kind, TPropKind::Edit);
    EXPECT_EQ(user.LastRows[2].Name, QStringLiteral("Filter fo [Hz]"));
    // The edit row is 64 wide.
    EXPECT_EQ(user.LastRows[2].Width, 64);
    EXPECT_EQ(user.LastRows[2].Value.Text, QStringLiteral("0,33333333"));
    EXPECT_FALSE(filter.Enabled);
    EXPECT_EQ(filter.Omega, 2 * 3.1415926535897932385L / 3);

    // An untouched OK keeps every digit of omega.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    EXPECT_EQ(show(), PropertyDialog::mrOK);
    EXPECT_EQ(filter.Omega, 2 * 3.1415926535897932385L / 3);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(1).Checked = true;
        dlg.Value(2).Text = QStringLiteral("2");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(show(), PropertyDialog::mrOK);
    EXPECT_TRUE(filter.Enabled);
    // fo = 2 Hz is stored as omega = 2π × 2 = 4π.
    EXPECT_EQ(filter.Omega, 4 * 3.1415926535897932385L);

    Sprachen::SetLanguageIndex(1);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(2).Text = QStringLiteral("1,5");
        dlg.Choose(PropertyDialog::mrOK);
    };
    // Under language index 1 the row captions change and the edit still shows "2" for the current
    // omega. The input "1,5" is taken as 1.5 Hz, giving omega = 3π.
    EXPECT_EQ(show(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Enable"));
    EXPECT_EQ(user.LastRows[2].Value.Text, QStringLiteral("2"));
    EXPECT_EQ(filter.Omega, 3 * 3.1415926535897932385L);
}

} // namespace
