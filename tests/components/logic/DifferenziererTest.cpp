#include "AnalogTestSupport.h"
#include "FilterResponses.h"
#include "DigitalTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Differenzierer.h"
#include "core/program/Clock.h"
#include "core/program/MainState.h"
#include "core/program/Release.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using testsupport::Bytes;

namespace {

using filterresponse::ContinuousStep;
using filterresponse::DiscreteStep;
using filterresponse::kOmega10Hz;

class Differenzierer : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.Set(7'000'000);
        drivers.Set(0, 0);
        drivers.Bit(1, true);
    }
    // Moves the clock and steps with the input x(t) of the time since start.
    void Step(int64_t ticks, Extended x)
    {
        clock.Advance(ticks);
        drivers.Set(0, x);
        dif->Calculate();
    }
    Extended Out() const { return dif->Output(0).Value; }

    ManualClock clock;
    ScopedClock scoped{clock};
    std::unique_ptr<TBTDifferenzierer> dif = MakeBauteil<TBTDifferenzierer>();
    InputDrivers drivers{*dif};
};

TEST_F(Differenzierer, MaxFollowsTheSlopeOverUnevenSteps)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dif->SimStart();
        EXPECT_EQ(Out(), 0.0L);
        // The first step differentiates against 0.
        Step(10000, 5);
        EXPECT_NEAR(double(Out()), 5000.0, 1e-9);
        const int64_t steps[] = {10000, 3, 250000, 77777, 1, 5000};
        Extended t = 0;
        Extended x = 5;
        for (int round = 0; round < 20; ++round)
            for (int64_t ticks : steps) {
                t = Extended(ticks) / Clock::kPerformanceFrequency;
                x += -2.5L * t;
                Step(ticks, x);
                ASSERT_NEAR(double(Out()), -2.5, 1e-9);
            }
        dif->SimStop();
        EXPECT_EQ(Out(), 0.0L);
    }
}

// Two steps within one counter count: no time has passed, the previous
// slope stands, and the next step takes the rise over the whole time.
TEST_F(Differenzierer, ZeroElapsedTimeKeepsTheOutput)
{
    dif->SimStart();
    Step(10000, 0.001L);
    EXPECT_NEAR(double(Out()), 1.0, 1e-12);
    Step(0, 0.5L);
    EXPECT_NEAR(double(Out()), 1.0, 1e-12);
    Step(10000, 0.003L);
    EXPECT_NEAR(double(Out()), 2.0, 1e-12);
}

TEST_F(Differenzierer, NonFiniteInputsAndOverflowKeepTheOutput)
{
    dif->SimStart();
    Step(10000, 0.001L);
    for (Extended bad : {kNaN, kInf, -kInf}) {
        Step(10000, bad);
        EXPECT_NEAR(double(Out()), 1.0, 1e-12);
    }
    // The rise is taken against the last value that was a number, over the
    // time since it.
    Step(10000, 0.005L);
    EXPECT_NEAR(double(Out()), 1.0, 1e-12);
    Step(1, kMaxExtended);
    EXPECT_NEAR(double(Out()), 1.0, 1e-12);
    Step(1, -kMaxExtended);
    EXPECT_TRUE(std::isfinite(Out()));
}

// Sampled every millisecond: samples fall at fixed multiples of the stored
// period (0.1 is stored slightly above 0.1, so each is due one step after
// the round time) and stay on them past the re-stamping after 1000 samples.
TEST_F(Differenzierer, SampledAtFixedMultiplesWithoutDrift)
{
    for (int rate : {7, 1}) {
        SCOPED_TRACE(rate);
        dif->Rate.Choose(rate);
        dif->SimStart();
        const int stepsPerSample = rate == 7 ? 100 : 1;
        for (int ms = 1; ms <= 2500; ++ms) {
            Step(10000, ms * 0.001L * 3); // slope 3
            if (ms > 3 * stepsPerSample) {
                ASSERT_NEAR(double(Out()), 3.0, 1e-6) << ms;
            }
        }
    }
}

// "100 ms": the output changes at most ten times a second and holds
// between samples.
TEST_F(Differenzierer, SampledHoldsBetweenSamples)
{
    dif->Rate.Choose(7);
    dif->SimStart();
    int changes = 0;
    Extended last = Out();
    for (int ms = 1; ms <= 2500; ++ms) {
        const Extended t = ms * 0.001L;
        Step(10000, t * t); // a slope that differs at every sample
        if (Out() != last) {
            ++changes;
            last = Out();
            EXPECT_EQ(ms % 100, 1) << ms;
        }
    }
    EXPECT_EQ(changes, 24);
}

// With the filter on, the slope of a ramp is the filter's step response:
// exactly the Euler cascade's, and within 0.8 k of the continuous fourth-
// order response, in "Max" and (averaged over each period) sampled at 10 ms.
TEST_F(Differenzierer, FilteredRampAgainstClosedForms)
{
    dif->Filter.Enabled = true;
    const Extended dt = 0.001L;
    const Extended k = kOmega10Hz * dt;
    for (int rate : {0, 4}) {
        SCOPED_TRACE(rate);
        dif->Rate.Choose(rate);
        dif->SimStart();
        const Extended p = dif->Rate.Period;
        Extended sampleSum = 0;
        for (int n = 1; n <= 1000; ++n) {
            Step(10000, n * dt);
            const Extended discrete = DiscreteStep(k, n);
            sampleSum += discrete;
            if (rate == 0) {
                ASSERT_NEAR(double(Out()), double(discrete), 1e-9) << n;
                ASSERT_NEAR(double(Out()), double(ContinuousStep(kOmega10Hz, n * dt)), double(0.8L * k)) << n;
            } else if (n % 10 == 1 && n > 1) {
                // The stored 10 ms lie just above 10 ms: samples are due one
                // step after the round times. The filtered rise over the
                // period is dt times the step responses summed over it.
                ASSERT_NEAR(double(Out()), double(sampleSum * dt / p), 1e-8) << n;
                if (n > 11) { // the mean over the period, about its middle
                    ASSERT_NEAR(double(Out()), double(ContinuousStep(kOmega10Hz, (n - 4.5L) * dt)), double(0.8L * k))
                        << n;
                }
                sampleSum = 0;
            }
        }
        EXPECT_NEAR(double(Out()), 1.0, 1e-6);
    }
}

TEST_F(Differenzierer, ResetRestartsTimingAndFilter)
{
    dif->Filter.Enabled = true;
    dif->SimStart();
    for (int n = 1; n <= 50; ++n)
        Step(10000, n * 0.001L);
    EXPECT_GT(Out(), 0.1L);
    drivers.Bit(1, false);
    Step(10000, 1);
    EXPECT_EQ(Out(), 0.0L);
    EXPECT_EQ(dif->Filter.Stages[3], 0.0L);
    EXPECT_EQ(dif->Filter.TimeStamp, clock.PerformanceCounter());
    drivers.Bit(1, true);
    Step(10000, 0.05L);
    EXPECT_NEAR(double(Out()), double(DiscreteStep(kOmega10Hz * 0.001L, 1) * 50), 1e-9);
}

TEST(DifferenziererRecord, FilterFromVersion40)
{
    auto dif = MakeBauteil<TBTDifferenzierer>();
    EXPECT_EQ(dif->Praefix, QStringLiteral("DIF"));
    EXPECT_EQ(dif->HelpId, 18490);
    EXPECT_EQ(dif->Input(0).Name, QStringLiteral("X"));
    EXPECT_EQ(dif->Input(1).Name, QStringLiteral("/RST"));
    EXPECT_EQ(dif->Output(0).Name, QStringLiteral("Y"));
    dif->Rate.Choose(7);
    dif->Filter.Enabled = true;
    dif->Filter.Omega = 4 * 3.1415926535897932385L;
    QByteArray bytes = RecordWithMarker(*dif);
    QByteArray filterPart;
    ValueWriter fw(filterPart);
    dif->Filter.WriteToStream(fw);
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*dif) + Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 7, 0}) + filterPart +
                                 Bytes({3, 0x67, 0x12}))
                                    .toHex(' '));
    auto back = MakeBauteil<TBTDifferenzierer>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    EXPECT_EQ(reader.ReadInteger(), 4711);
    EXPECT_EQ(back->Rate.Index, 7);
    EXPECT_TRUE(back->Filter.Enabled);
    EXPECT_EQ(back->Filter.Omega, 4 * 3.1415926535897932385L);

    // Release 3 files end after the index: the filter keeps its defaults.
    QByteArray old = digitaltest::OldComponentRecord(2, 1) + Bytes({0x81, 0, 0, 0, 0, 0, 3, 0, 3, 0x67, 0x12});
    auto older = MakeBauteil<TBTDifferenzierer>();
    ValueReader reader2(old);
    older->LoadFromStream(reader2, 3);
    EXPECT_EQ(reader2.ReadInteger(), 4711);
    EXPECT_EQ(older->Rate.Index, 3);
    EXPECT_EQ(older->Rate.Period, 1.0);
    EXPECT_FALSE(older->Filter.Enabled);
    EXPECT_EQ(older->Filter.Omega, TFilter::kDefaultOmega);

    // The release-3.0 program writes that shorter record.
    Release::Install(Release::Release30());
    QByteArray written = RecordWithMarker(*older);
    Release::Install(Release::Release40());
    EXPECT_TRUE(written.endsWith(Bytes({0x81, 0, 0, 0, 0, 0, 3, 0, 3, 0x67, 0x12})));
    auto again = MakeBauteil<TBTDifferenzierer>();
    ValueReader reader3(written);
    again->LoadFromStream(reader3, 3);
    EXPECT_EQ(reader3.ReadInteger(), 4711);
}

using DifferenziererDialog = LogicDialogTest;

TEST_F(DifferenziererDialog, RateAndFilterRows)
{
    auto dif = MakeBauteil<TBTDifferenzierer>();
    EXPECT_EQ(dif->EditProperties(), PropertyDialog::mrCancel);
    ASSERT_EQ(user.LastRows.size(), 7u);
    const char *names[] = {"Abtastrate", "Filter", "Aktivieren", "Filter fo [Hz]", "Optionen"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(user.LastRows[size_t(i)].Name, QString::fromLatin1(names[i]));
    EXPECT_EQ(user.LastRows[3].Value.Text, QStringLiteral("10"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 4;
        dlg.Value(2).Checked = true;
        dlg.Value(3).Text = QStringLiteral("2");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(dif->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(dif->Rate.Index, 4);
    EXPECT_NEAR(dif->Rate.Period, 0.01, 1e-12);
    EXPECT_TRUE(dif->Filter.Enabled);
    EXPECT_EQ(dif->Filter.Omega, 4 * 3.1415926535897932385L);
}

} // namespace
