#include "AnalogTestSupport.h"
#include "DigitalTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Integrierer.h"
#include "core/program/Clock.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

using testsupport::Bytes;

namespace {

class Integrierer : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.Set(1'000'000);
        drivers.Set(0, 0);
        drivers.Bit(1, true);
    }
    void Step(int64_t ticks, Extended input)
    {
        clock.Advance(ticks);
        drivers.Set(0, input);
        in->Calculate();
    }
    Extended Out() const { return in->Output(0).Value; }

    ManualClock clock;
    ScopedClock scoped{clock};
    std::unique_ptr<TBTIntegrierer> in = MakeBauteil<TBTIntegrierer>();
    InputDrivers drivers{*in};
};

// "Max": the input times the real time since the previous step, whatever
// the step rate; a step with no elapsed time adds nothing.
TEST_F(Integrierer, MaxIntegratesOverElapsedTime)
{
    in->SimStart();
    const int64_t steps[] = {10000, 0, 3, 250000, 0, 77777, 1};
    int64_t total = 0;
    for (int round = 0; round < 50; ++round)
        for (int64_t ticks : steps) {
            Step(ticks, 1);
            total += ticks;
            EXPECT_NEAR(double(Out()), double(Extended(total) / Clock::kPerformanceFrequency), 1e-15);
        }
}

// A sine integrated in both modes against its closed form (1 - cos wt) / w:
// the rectangle sums stay within one step (Max) or one period (sampled) of
// it, since the input never exceeds 1.
TEST_F(Integrierer, SineAgainstClosedFormInMaxAndSampledModes)
{
    const Extended w = 2 * 3.14159265358979323846L;
    struct Case {
        int rate;
        Extended tolerance;
    };
    for (const Case c : {Case{0, 0.001L}, Case{4, 0.01L}, Case{7, 0.1L}}) {
        SCOPED_TRACE(c.rate);
        in->Rate.Choose(c.rate);
        in->SimStart();
        Extended t = 0;
        for (int n = 1; n <= 3000; ++n) {
            Step(10000, std::sin(w * (t + 0.001L)));
            t += 0.001L;
            const Extended exact = (1 - std::cos(w * t)) / w;
            ASSERT_NEAR(double(Out()), double(exact), double(c.tolerance)) << n;
        }
    }
}

TEST_F(Integrierer, SampledOncePerPeriodAndResetHoldsZero)
{
    in->Rate.Choose(10); // 1 s
    in->SimStart();
    for (int ms = 1; ms <= 3500; ++ms) {
        Step(10000, 2);
        EXPECT_EQ(Out(), 2.0L * (ms / 1000)) << ms;
    }
    drivers.Bit(1, false);
    for (int ms = 0; ms < 2500; ++ms) {
        Step(10000, 2);
        ASSERT_EQ(Out(), 0.0L);
    }
    // The reset took the time stamp: the next sample is a full period later.
    drivers.Bit(1, true);
    Step(9'990'000, 2);
    EXPECT_EQ(Out(), 0.0L);
    Step(10000, 2);
    EXPECT_EQ(Out(), 2.0L);
}

// Stepping more slowly than the period: one sample per step, so the
// integral falls behind real time.
TEST_F(Integrierer, SlowStepsTakeOneSampleEach)
{
    in->Rate.Choose(10);
    in->SimStart();
    for (int k = 1; k <= 3; ++k) {
        Step(30'000'000, 2);
        EXPECT_EQ(Out(), 2.0L * k);
    }
}

TEST_F(Integrierer, NonFiniteInputsAndOverflowNeverReachTheNet)
{
    in->SimStart();
    Step(10000, 5);
    const Extended before = Out();
    for (Extended bad : {kNaN, kInf, -kInf}) {
        Step(10000, bad);
        EXPECT_EQ(Out(), before);
    }
    Step(10'000'000, kMaxExtended);
    Step(10'000'000, kMaxExtended);
    EXPECT_EQ(Out(), kMaxExtended);
    Step(10'000'000, -1);
    EXPECT_TRUE(std::isfinite(Out()));
    in->Rate.Choose(1);
    Step(10000, kNaN);
    EXPECT_TRUE(std::isfinite(Out()));
}

// The integral survives a stop through the state file: saved before the
// stop hook resets it, loaded after the start hook.
TEST_F(Integrierer, StateCarriesTheIntegralIntoTheNextRun)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("state.ini")), false);
    in->SetNumber(3);
    in->SimStart();
    for (int k = 0; k < 4; ++k)
        Step(5'000'000, 1.5L);
    EXPECT_EQ(Out(), 3.0L);
    in->SaveState(ini, QStringLiteral("MAIN"));
    in->SimStop();
    EXPECT_EQ(Out(), 0.0L);
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN.INT3"), QStringLiteral("Value"), QString()), QStringLiteral("3"));

    in->SimStart();
    EXPECT_TRUE(in->LoadState(ini, QStringLiteral("MAIN"), false));
    EXPECT_EQ(Out(), 3.0L);
    Step(10'000'000, 1);
    EXPECT_EQ(Out(), 4.0L);

    // A missing key starts at 0; a value that is no number is not taken.
    in->LoadState(ini, QStringLiteral("OTHER"), false);
    EXPECT_EQ(Out(), 0.0L);
    ini.WriteString(QStringLiteral("MAIN.INT3"), QStringLiteral("Value"), QStringLiteral("inf"));
    in->LoadState(ini, QStringLiteral("MAIN"), false);
    EXPECT_TRUE(std::isfinite(in->Integral()));
    EXPECT_TRUE(std::isfinite(Out()));
}

TEST(IntegriererRecord, LayoutVersionsAndRoundTrip)
{
    auto in = MakeBauteil<TBTIntegrierer>();
    EXPECT_EQ(in->Praefix, QStringLiteral("INT"));
    EXPECT_EQ(in->HelpId, 18485);
    EXPECT_EQ(in->Input(0).Name, QStringLiteral("E"));
    EXPECT_EQ(in->Input(1).Name, QStringLiteral("/RST"));
    EXPECT_EQ(in->Output(0).Name, QStringLiteral("A"));
    EXPECT_EQ(in->Rate.Index, 0);
    EXPECT_EQ(in->Rate.Period, -1.0);
    QByteArray bytes = RecordWithMarker(*in);
    EXPECT_EQ(bytes.toHex(' '),
              (ComponentPart(*in) + Bytes({0x81, 0, 0, 0, 0, 0x80, 0, 0, 3, 0x67, 0x12})).toHex(' '));

    in->Rate.Choose(13);
    QByteArray ten = RecordWithMarker(*in);
    auto back = MakeBauteil<TBTIntegrierer>();
    ValueReader reader(ten);
    back->LoadFromStream(reader, 41);
    EXPECT_EQ(reader.ReadInteger(), 4711);
    EXPECT_EQ(back->Rate.Index, 13);
    EXPECT_EQ(back->Rate.Period, 10.0);

    // Release 2 files (no pin flags) index the list from "100 ms" on; the
    // period is as stored.
    QByteArray old = digitaltest::OldComponentRecord(2, 1).left(13) + Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0, 0, 3, 0x67, 0x12});
    auto older = MakeBauteil<TBTIntegrierer>();
    ValueReader reader2(old);
    older->LoadFromStream(reader2, 2);
    EXPECT_EQ(reader2.ReadInteger(), 4711);
    EXPECT_EQ(older->Rate.Index, 7);
    EXPECT_EQ(older->Rate.Period, SampleRates::Period(7));
}

using IntegriererDialog = LogicDialogTest;

TEST_F(IntegriererDialog, SampleRateRow)
{
    auto in = MakeBauteil<TBTIntegrierer>();
    in->Rate.Index = 9;
    in->Rate.Period = 0.3; // a period between the items, as read from a file
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Value(0).Number = 12; };
    EXPECT_EQ(in->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastHelpContext, 18485);
    ASSERT_EQ(user.LastRows.size(), 4u);
    const TPropRow &rate = user.LastRows[0];
    EXPECT_EQ(rate.Kind, TPropKind::Combo);
    EXPECT_EQ(rate.Name, QStringLiteral("Abtastrate"));
    EXPECT_EQ(rate.Width, 64);
    EXPECT_EQ(rate.Items, SampleRates::Items());
    EXPECT_EQ(rate.Value.Number, 9);
    // Whatever the result, the period is the list's for the index.
    EXPECT_EQ(in->Rate.Index, 9);
    EXPECT_EQ(in->Rate.Period, 0.5);

    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(in->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastRows.size(), 1u); // shown while running, without options
    EXPECT_EQ(in->Rate.Index, 0);
    EXPECT_FALSE(in->Rate.Sampling());
}

} // namespace
