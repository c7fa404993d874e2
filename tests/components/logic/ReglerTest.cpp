/*
 * Tests the analog P, PI, PID and PD controllers and the two-position controller with hysteresis.
 * The PI, PID and PD tests run the controllers against a TestClock, whose tick is 100 ns (10'000
 * ticks = 1 ms), and compare each term with closed forms and their discrete sums. They cover
 * sampling at a chosen rate, limits against wind-up, reset and Init, inputs that are not numbers,
 * state kept across runs and stored records with damaged values. They also check the property
 * dialog's rows and edits, and that every symbol draws a red curve in a black frame. InputDrivers
 * sets analog inputs by index; the sample rate is chosen through Rate.Choose with an index into
 * the rate list.
 */
#include "ControlTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Regler.h"
#include "support/TestSupport.h"
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>
#include <gtest/gtest.h>

using namespace controltest;
using testsupport::Bytes;

namespace {

// Indices into the sample-rate list for Rate.Choose; SampleRates::Period and PeriodCounts turn an
// index or period into time.
constexpr int kRate100ms = 7;
constexpr int kRate1s = 10;

TEST(Regler, Constants)
{
    struct Expect {
        std::unique_ptr<TAnalogComponent> c;
        const char *praefix;
        int helpId;
        QStringList inputs;
        const char *output;
        bool properties;
        const char *names[3];
    };
    Expect expected[] = {
        {MakeBauteil<TBT_P_Regler>(), "P-", 18844, {"X+", "X-", "KP"}, "Y", false,
         {"P-Regler", "P controller", "Contrôleur-P"}},
        {MakeBauteil<TBT_PI_Regler>(), "PI-", 18847, {"X+", "X-", "KP", "KI", "/RST"}, "Y", true,
         {"PI-Regler", "PI controller", "Contrôleur-PI"}},
        {MakeBauteil<TBT_PID_Regler>(), "PID-", 18853, {"X+", "X-", "KP", "KI", "KD", "/RST"}, "Y", true,
         {"PID-Regler", "PID controller", "Contrôleur-PID"}},
        {MakeBauteil<TBT_PD_Regler>(), "PD-", 18850, {"X+", "X-", "KP", "KD"}, "Y", true,
         {"PD-Regler", "PD controller", "Contrôleur-PD"}},
        {MakeBauteil<TBT_2_Punkt_Regler>(), "2HYS-", 18856, {"X+", "X-", "HYS"}, "ON", false,
         {"2-Punkt-Regler", "Two-position\rcontroller", "Contrôleur\rdeux-positions"}},
    };
    for (const Expect &e : expected) {
        const TAnalogComponent &c = *e.c;
        SCOPED_TRACE(c.ClassName().toStdString());
        EXPECT_EQ(c.Praefix, QString::fromLatin1(e.praefix));
        EXPECT_EQ(c.HelpId, e.helpId);
        QStringList inputs;
        for (const auto &pin : c.Inputs)
            inputs << pin->Name;
        EXPECT_EQ(inputs, e.inputs);
        ASSERT_EQ(c.OutputCount, 1);
        EXPECT_EQ(c.Output(0).Name, QString::fromLatin1(e.output));
        EXPECT_EQ(c.HasProperties, e.properties);
        EXPECT_FALSE(c.OnDisplayList);
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c.BiboName(), QString::fromUtf8(e.names[language]));
        }
        Sprachen::SetLanguageIndex(0);
    }
    // By default the limits are ±1e12, Init is 0 and the period is -1, the setting the tests run
    // as "Max", computed at every step.
    auto pi = MakeBauteil<TBT_PI_Regler>();
    EXPECT_EQ(pi->Max, 1e12L);
    EXPECT_EQ(pi->Min, -1e12L);
    EXPECT_EQ(pi->Init, 0.0L);
    EXPECT_EQ(pi->Rate.Period, -1.0);
}

TEST(P_Regler, GainTimesError)
{
    auto p = MakeBauteil<TBT_P_Regler>();
    InputDrivers in(*p);
    struct Case {
        Extended xp, xm, kp, y;
    };
    in.Set(0, 5);
    p->Calculate(); // "KP" open reads 0
    EXPECT_EQ(p->Output(0).Value, 0.0L);
    // Y = KP (X+ - X-): (5 - 2) * 2 = 6, (1 - 3) * -0.5 = 1, and 1e2000 * 1e2000 = 1e4000 still
    // fits the extended range.
    for (const Case c : {Case{5, 2, 2, 6}, Case{1, 3, -0.5L, 1}, Case{1e2000L, 0, 1e2000L, 1e4000L}}) {
        in.Set(0, c.xp);
        in.Set(1, c.xm);
        in.Set(2, c.kp);
        p->Calculate();
        EXPECT_EQ(p->Output(0).Value, c.y);
    }
    // kMaxExtended * 1e2000 does not fit, so the last output, 1e4000, is kept.
    in.Set(2, kMaxExtended); // the product overflows: the output stays
    p->Calculate();
    EXPECT_EQ(p->Output(0).Value, 1e4000L);
}

// PI at "Max", KP = 0, KI = 1, e = 1: Y = t, whatever the step pattern.
TEST(PI_Regler, MaxIntegratesRealTime)
{
    TestClock clock;
    auto pi = MakeBauteil<TBT_PI_Regler>();
    InputDrivers in(*pi);
    in.Set(TBT_PI_Regler::XPlus, 1);
    in.Set(TBT_PI_Regler::KI, 1);
    pi->SimStart();
    EXPECT_EQ(pi->Output(0).Value, 0.0L); // not written at start
    int64_t ticks = 0;
    // Steps of 1 ms, 100 ns, 33 ms, none at all, 250 ms and 700 ns: Y must equal elapsed ticks /
    // 1e7 seconds whatever their lengths.
    const int64_t pattern[] = {10'000, 1, 333'333, 0, 2'500'000, 7};
    for (int round = 0; round < 50; ++round)
        for (int64_t step : pattern) {
            clock.Advance(step);
            ticks += step;
            pi->Calculate();
            ASSERT_NEAR(double(pi->Output(0).Value), ticks / 1e7, 1e-12);
        }
    // The limit bounds the integral too: no wind-up beyond it.
    pi->Max = 10;
    // 100 s more would give about 100 without the limit; the integral itself stops at Max = 10.
    clock.AdvanceSeconds(100);
    pi->Calculate();
    EXPECT_EQ(pi->I, 10.0L);
    EXPECT_EQ(pi->Output(0).Value, 10.0L);
    in.Set(TBT_PI_Regler::XPlus, -1);
    clock.AdvanceSeconds(0.5);
    pi->Calculate();
    // With e = -1 for 0.5 s the output drops from 10 to 9.5 at once, which holds only because the
    // integral was not wound up past 10.
    EXPECT_EQ(pi->Output(0).Value, 9.5L);
}

// Sampled: the output changes once per period, and each sample integrates
// the time since the previous sample. Steps that come late (every 2.5 s at
// "1 s") neither lose nor count time twice: I = KI e t at every sample.
TEST(PI_Regler, SampledIntegratesEachSpanOnce)
{
    struct Case {
        int rate;
        int64_t stepTicks;
        int steps;
    };
    for (const Case c : {Case{kRate1s, 10'000, 5000}, Case{kRate1s, 25'000'000, 8}, Case{kRate100ms, 13'000, 900}}) {
        SCOPED_TRACE(c.stepTicks);
        TestClock clock;
        auto pi = MakeBauteil<TBT_PI_Regler>();
        pi->Rate.Choose(c.rate);
        // The period in clock ticks, compared with clock.Now() to know when a sample is due.
        const int64_t period = SampleRates::PeriodCounts(pi->Rate.Period);
        InputDrivers in(*pi);
        in.Set(TBT_PI_Regler::XPlus, 3);
        in.Set(TBT_PI_Regler::XMinus, 1); // e = 2
        in.Set(TBT_PI_Regler::KP, 0.5L);
        in.Set(TBT_PI_Regler::KI, 0.25L);
        pi->SimStart();
        int64_t due = period;
        int64_t lastSample = 0;
        int samples = 0;
        for (int n = 1; n <= c.steps; ++n) {
            clock.Advance(c.stepTicks);
            pi->Calculate();
            // The model counts at most one sample per step and moves due by one period, so with
            // 2.5 s steps at 1 s every step samples; the expected value uses the real sample time.
            if (clock.Now() >= due) {
                // One sample per step, at most; the schedule stays on the
                // multiples of the period.
                ++samples;
                due += period;
                lastSample = clock.Now();
            }
            if (samples == 0)
                ASSERT_EQ(pi->Output(0).Value, 0.0L);
            else
                ASSERT_NEAR(double(pi->Output(0).Value), 1 + 0.5 * lastSample / 1e7, 1e-12) << n;
        }
        // 5 s of 1 ms steps give 5 samples, 8 late steps give 8, 1.17 s at 100 ms gives 11.
        EXPECT_GE(samples, 5);
    }
}

TEST(PI_Regler, InitResetAndTwoRuns)
{
    TestClock clock;
    ControlStateFile file;
    auto pi = MakeBauteil<TBT_PI_Regler>();
    pi->SetNumber(1);
    pi->Init = 5;
    InputDrivers in(*pi);
    in.Set(TBT_PI_Regler::KI, 1);
    pi->SimStart();
    EXPECT_EQ(pi->I, 5.0L);
    clock.AdvanceSeconds(1);
    pi->Calculate(); // e = 0
    EXPECT_EQ(pi->Output(0).Value, 5.0L);
    in.Set(TBT_PI_Regler::XPlus, 2);
    clock.AdvanceSeconds(1);
    pi->Calculate();
    EXPECT_EQ(pi->Output(0).Value, 7.0L);
    in.Bit(TBT_PI_Regler::RST, false);
    clock.AdvanceSeconds(1);
    pi->Calculate(); // back to Init, and the step goes on with no time
    EXPECT_EQ(pi->I, 5.0L);
    EXPECT_EQ(pi->Output(0).Value, 5.0L);
    in.Open(TBT_PI_Regler::RST);
    clock.AdvanceSeconds(1.5);
    // 1.5 s at e = 2 and KI = 1 adds 3 to Init: 5 + 3 = 8.
    pi->Calculate();
    EXPECT_EQ(pi->I, 8.0L);

    pi->SaveState(file.Ini(), QStringLiteral("MAIN"));
    EXPECT_EQ(file.Ini().ReadFloat(QStringLiteral("MAIN.PI-1"), QStringLiteral("Value"), 0), 8.0);
    pi->SimStop();
    // SimStop returns the integral to Init but leaves the output at 8.
    EXPECT_EQ(pi->I, 5.0L);
    EXPECT_EQ(pi->Output(0).Value, 8.0L); // the output is not written at start

    pi->SimStart();
    pi->Output(0).Value = -1;
    pi->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_EQ(pi->I, 8.0L);
    EXPECT_EQ(pi->Output(0).Value, -1.0L); // loading writes nothing
    clock.AdvanceSeconds(0.5);
    pi->Calculate();
    // 0.5 s at e = 2 adds 1 to the loaded 8.
    EXPECT_EQ(pi->Output(0).Value, 9.0L);
}

TEST(PI_Regler, NoNumberIsNeverStored)
{
    TestClock clock;
    ControlStateFile file;
    auto pi = MakeBauteil<TBT_PI_Regler>();
    InputDrivers in(*pi);
    in.Set(TBT_PI_Regler::XPlus, 1);
    in.Set(TBT_PI_Regler::KI, 1);
    pi->SimStart();
    clock.AdvanceSeconds(2);
    pi->Calculate();
    in.Set(TBT_PI_Regler::XPlus, kNaN);
    clock.AdvanceSeconds(1);
    pi->Calculate();
    EXPECT_EQ(pi->I, 2.0L);
    EXPECT_EQ(pi->Output(0).Value, 2.0L);
    in.Set(TBT_PI_Regler::XPlus, kInf); // held at the limit
    clock.AdvanceSeconds(1);
    pi->Calculate();
    EXPECT_EQ(pi->I, 1e12L);
    // Section of this controller, which was never given a number; the text "nan" must not become
    // the integral.
    file.Ini().WriteString(QStringLiteral("MAIN.PI-0"), QStringLiteral("Value"), QStringLiteral("nan"));
    pi->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_EQ(pi->I, 0.0L);
}

// PID at "Max" with e = t (a ramp at X+), KP = KI = KD = 1 and the filter
// off: Y = t + t^2/2 + 1. The rectangle rule of the integral adds h t / 2,
// so with h = 1 ms the output stays within 1.5e-3 of the closed form over
// 2 s, and the discrete sum holds to 1e-12.
TEST(PID_Regler, MaxRampResponse)
{
    TestClock clock;
    auto pid = MakeBauteil<TBT_PID_Regler>();
    InputDrivers in(*pid);
    // KP = KI = KD = 1 with the default "Max" rate and the filter off.
    for (int i : {TBT_PID_Regler::KP, TBT_PID_Regler::KI, TBT_PID_Regler::KD})
        in.Set(i, 1);
    pid->SimStart();
    for (int n = 1; n <= 2000; ++n) {
        // 10'000 ticks = 1 ms per step, 2000 steps = 2 s.
        clock.Advance(10'000);
        const Extended t = n * 1e-3L;
        in.Set(TBT_PID_Regler::XPlus, t);
        pid->Calculate();
        if (n % 100 == 0) {
            ASSERT_NEAR(double(pid->Output(0).Value), double(t + t * t / 2 + 1), 1.5e-3) << n;
            // The discrete integral is sum h (k h) = h^2 n (n + 1) / 2 = (t^2 + h t) / 2; at t = 2
            // the extra h t / 2 is 1e-3, inside the 1.5e-3 of the closed form.
            ASSERT_NEAR(double(pid->Output(0).Value), double(t + (t * t + 1e-3L * t) / 2 + 1), 1e-12) << n;
        }
    }
}

TEST(PID_Regler, DerivativeOfARampWithoutElapsedTimeKeepsTheOutput)
{
    TestClock clock;
    auto pid = MakeBauteil<TBT_PID_Regler>();
    InputDrivers in(*pid);
    in.Set(TBT_PID_Regler::KD, 1);
    pid->SimStart();
    for (int n = 1; n <= 10; ++n) {
        // 50'000 ticks = 5 ms while e rises 0.005 per step, so de/dt = 1 and, with KD = 1, Y = 1.
        clock.Advance(50'000);
        in.Set(TBT_PID_Regler::XPlus, n * 0.005L); // e rises at 1 per second
        pid->Calculate();
        EXPECT_NEAR(double(pid->Output(0).Value), 1.0, 1e-15);
    }
    // Two steps within one counter tick: no derivative, the output stays.
    in.Set(TBT_PID_Regler::XPlus, 10);
    pid->Calculate();
    EXPECT_NEAR(double(pid->Output(0).Value), 1.0, 1e-15);
    EXPECT_NEAR(double(pid->PreviousFiltered), 0.05, 1e-15);
    // The jump counts in the next step with time: (10 - 0.05) / 100 ns.
    clock.Advance(1);
    pid->Calculate();
    // 1 tick = 100 ns, so (10 - 0.05) / 1e-7 = 9.95e7.
    EXPECT_NEAR(double(pid->Output(0).Value), 9.95e7, 1e-6);
    // KI is open, so the huge derivative must not spill into the integral as anything but a finite
    // value.
    EXPECT_TRUE(std::isfinite(pid->I));
}

// With the filter on at 10 Hz a step of e gives the derivative of the
// fourth-order low pass: the pulse w^4 t^3 e^(-w t) / 3!, peaking at
// t = 3/w with 4.5 e^-3 w = 14.1 instead of a one-step spike of 1/h.
TEST(PID_Regler, FilteredDerivativeOfAStep)
{
    TestClock clock;
    auto pid = MakeBauteil<TBT_PID_Regler>();
    pid->Filter.Enabled = true;
    InputDrivers in(*pid);
    in.Set(TBT_PID_Regler::KD, 1);
    pid->SimStart();
    in.Set(TBT_PID_Regler::XPlus, 1);
    // w is the 10 Hz corner in rad/s, about 62.8; h = 1e-4 s matches the 1'000-tick step.
    const double w = 2 * M_PI * 10;
    const double h = 1e-4;
    double peak = 0;
    double area = 0;
    for (int n = 1; n <= 5000; ++n) {
        clock.Advance(1'000);
        pid->Calculate();
        const double y = double(pid->Output(0).Value);
        const double t = n * h;
        peak = std::max(peak, y);
        area += y * h;
        if (n % 50 == 0) {
            ASSERT_NEAR(y, std::pow(w, 4) * t * t * t * std::exp(-w * t) / 6, 0.4) << t;
        }
    }
    // 4.5 e^-3 w is about 14.1; the sum of y h over 0.5 s is the whole unit step.
    EXPECT_NEAR(peak, 4.5 * std::exp(-3.0) * w, 0.3);
    EXPECT_NEAR(area, 1.0, 1e-3); // the whole step comes through
}

TEST(PID_Regler, SampledUsesTheWholeTimeSinceTheLastSample)
{
    TestClock clock;
    auto pid = MakeBauteil<TBT_PID_Regler>();
    pid->Rate.Choose(kRate100ms);
    InputDrivers in(*pid);
    for (int i : {TBT_PID_Regler::KP, TBT_PID_Regler::KI, TBT_PID_Regler::KD})
        in.Set(i, 1);
    pid->SimStart();
    int samples = 0;
    Extended held = 0;
    for (int ms = 1; ms <= 1000; ++ms) {
        clock.Advance(10'000);
        // e = t rises by 1 per second; samples fall every 100 ms, on every 100th step.
        const Extended t = ms / 1000.0L;
        in.Set(TBT_PID_Regler::XPlus, t);
        pid->Calculate();
        if (ms % 100 == 0) {
            ++samples;
            // I = sum of p * (k p) = p^2 n (n + 1) / 2; the derivative 1.
            const Extended p = 0.1L;
            const Extended expected = t + p * p * samples * (samples + 1) / 2 + 1;
            ASSERT_NEAR(double(pid->Output(0).Value), double(expected), 1e-12) << ms;
            // At t = 1 the sum over 10 samples is 0.01 * 55 = 0.55 against 0.5 for t^2 / 2, so the
            // gap reaches 0.05.
            ASSERT_NEAR(double(pid->Output(0).Value), double(t + t * t / 2 + 1), 0.05 + 1e-12) << ms;
            held = pid->Output(0).Value;
        } else {
            ASSERT_EQ(pid->Output(0).Value, held);
        }
    }
    // A late step integrates and differentiates over the whole 250 ms.
    clock.Advance(2'500'000);
    in.Set(TBT_PID_Regler::XPlus, 1.25L);
    pid->Calculate();
    // P = 1.25, I = previous I (held - 1 - 1) plus 1.25 * 0.25, D = (1.25 - 1) / 0.25 = 1.
    ASSERT_NEAR(double(pid->Output(0).Value), double(1.25L + (held - 2) + 1.25L * 0.25L + 1), 1e-12);
}

TEST(PID_Regler, ResetKeepsPAndDWorking)
{
    TestClock clock;
    auto pid = MakeBauteil<TBT_PID_Regler>();
    pid->Init = 2;
    InputDrivers in(*pid);
    in.Set(TBT_PID_Regler::KP, 3);
    in.Set(TBT_PID_Regler::KI, 1);
    in.Set(TBT_PID_Regler::KD, 1);
    // "/RST" is held LOW from before the start, so every step runs with reset active.
    in.Bit(TBT_PID_Regler::RST, false);
    in.Set(TBT_PID_Regler::XPlus, 1);
    pid->SimStart();
    clock.AdvanceSeconds(1);
    pid->Calculate(); // I = Init + 1 * 1 * 1, P = 3, D = 1
    EXPECT_NEAR(double(pid->Output(0).Value), 7.0, 1e-15);
    clock.AdvanceSeconds(1);
    pid->Calculate(); // I back to Init before it integrates; D = 0
    EXPECT_NEAR(double(pid->Output(0).Value), 6.0, 1e-15);
}

TEST(PD_Regler, LimitsAndDerivative)
{
    TestClock clock;
    auto pd = MakeBauteil<TBT_PD_Regler>();
    InputDrivers in(*pd);
    in.Set(TBT_PD_Regler::KP, 2);
    in.Set(TBT_PD_Regler::KD, 0.5L);
    pd->SimStart();
    for (int n = 1; n <= 10; ++n) {
        clock.Advance(100'000);
        // X- = -0.03 n makes e = 0.03 n; over 100'000 ticks = 10 ms that is 3 per second, so D =
        // 0.5 * 3 = 1.5 and P = 2 * 0.03 n.
        in.Set(TBT_PD_Regler::XMinus, -n * 0.03L); // e rises at 3 per second
        pd->Calculate();
        ASSERT_NEAR(double(pd->Output(0).Value), double(2 * n * 0.03L + 1.5L), 1e-14);
    }
    pd->Min = -1;
    pd->Max = 1;
    // Huge gains of either sign over 3 ticks must still leave the output inside [Min, Max] = [-1,
    // 1].
    for (Extended kp : {1e6L, -1e6L, 0.0L}) {
        in.Set(TBT_PD_Regler::KP, kp);
        in.Set(TBT_PD_Regler::KD, kp * 7);
        clock.Advance(3);
        pd->Calculate();
        EXPECT_LE(pd->Output(0).Value, 1.0L);
        EXPECT_GE(pd->Output(0).Value, -1.0L);
    }
    const Extended before = pd->Output(0).Value;
    in.Set(TBT_PD_Regler::KP, 1);
    in.Set(TBT_PD_Regler::XMinus, 5);
    pd->Calculate(); // no time: output and previous error stay
    EXPECT_EQ(pd->Output(0).Value, before);
    // The previous error stays the last one from the loop, 10 * 0.03, because a step without time
    // changes nothing.
    EXPECT_EQ(pd->PreviousFiltered, 10 * 0.03L);
}

TEST(TwoPointController, SwitchesOutsideTheBand)
{
    auto ctl = MakeBauteil<TBT_2_Punkt_Regler>();
    InputDrivers in(*ctl);
    struct Step {
        Extended w, x, h;
        bool on;
    };
    // With w = 20 and h = 2 the band is 19..21: it switches on only below 19 and off only above
    // 21; with h = 0 the edges meet at 20, and a NaN input leaves the state as it is.
    const Step steps[] = {
        {20, 20, 2, false}, {20, 19.5L, 2, false}, {20, 18.9L, 2, true}, {20, 20.5L, 2, true},
        {20, 21, 2, true},  {20, 21.01L, 2, false}, {20, 19, 2, false}, {20, 19.9L, 0, true},
        {20, 20, 0, true},  {20, 20.1L, 0, false},  {20, 20, 0, false}, {20, kNaN, 2, false},
    };
    // Steps 0 and 1 stay inside the band without switching, so the 3 must survive them.
    ctl->Output(0).Value = 3; // nothing written until it switches
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step &s = steps[i];
        in.Set(0, s.w);
        in.Set(1, s.x);
        in.Set(2, s.h);
        ctl->Calculate();
        EXPECT_EQ(ctl->On, s.on) << i;
        if (i < 2)
            EXPECT_EQ(ctl->Output(0).Value, 3.0L);
        else
            EXPECT_EQ(High(ctl->Output(0)), s.on) << i;
    }
}

TEST(TwoPointController, StateSurvivesRunsWithoutStartBehaviour)
{
    ControlStateFile file;
    auto ctl = MakeBauteil<TBT_2_Punkt_Regler>();
    ctl->SetNumber(4);
    ctl->On = true;
    // On is kept through SimStop and SimStart; the controller does not reset it at start.
    ctl->SimStop();
    ctl->SimStart();
    EXPECT_TRUE(ctl->On);
    ctl->SaveState(file.Ini(), QStringLiteral("MAIN"));
    // The state is stored as "Status" in the section "MAIN.2HYS-4".
    EXPECT_TRUE(file.Ini().ReadBool(QStringLiteral("MAIN.2HYS-4"), QStringLiteral("Status"), false));
    auto other = MakeBauteil<TBT_2_Punkt_Regler>();
    other->SetNumber(4);
    other->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_TRUE(other->On);
    // Unlike the PI controller, loading writes the output at once.
    EXPECT_TRUE(High(other->Output(0)));
}

// Records: 6 bytes period, 2 bytes index (never shifted), min, max, then
// Init (PI, PID) and the filter record (PID, PD).
TEST(ReglerRecord, Layout)
{
    // 6 bytes of period, then the rate index 10 in 2 bytes.
    const QByteArray rate = Bytes({0x81, 0, 0, 0, 0, 0, 10, 0});
    const QByteArray minMax = Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF,   // -1
                                     5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40}); // 5
    const QByteArray init = Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40}); // 2.5
    const QByteArray filter = Bytes({2, 1, 9}) + FloatBytes(4 * 3.1415926535897932385L) + Bytes({2, 0, 2, 4});

    auto pi = MakeBauteil<TBT_PI_Regler>();
    auto pid = MakeBauteil<TBT_PID_Regler>();
    auto pd = MakeBauteil<TBT_PD_Regler>();
    for (TBTReglerBase *c : {static_cast<TBTReglerBase *>(pi.get()), static_cast<TBTReglerBase *>(pid.get()),
                             static_cast<TBTReglerBase *>(pd.get())}) {
        c->Rate.Choose(kRate1s);
        c->Min = -1;
        c->Max = 5;
    }
    pi->Init = 2.5L;
    pid->Init = 2.5L;
    for (TFilter *f : {&pid->Filter, &pd->Filter}) {
        f->Enabled = true;
        f->Omega = 4 * 3.1415926535897932385L;
    }
    // The marker closes each expected record, so a layout must end exactly before it.
    const QByteArray marker = Bytes({3, 0x67, 0x12});
    EXPECT_EQ(RecordWithMarker(*pi).mid(ComponentPart(*pi).size()).toHex(' '),
              (rate + minMax + init + marker).toHex(' '));
    EXPECT_EQ(RecordWithMarker(*pid).mid(ComponentPart(*pid).size()).toHex(' '),
              (rate + minMax + init + filter + marker).toHex(' '));
    EXPECT_EQ(RecordWithMarker(*pd).mid(ComponentPart(*pd).size()).toHex(' '),
              (rate + minMax + filter + marker).toHex(' '));

    // Read back, also from an old file: the controllers' index is as stored.
    for (int version : {41, 2}) {
        // Version 2 uses the old common part; the controller part after it is read the same way.
        const QByteArray part = version < 40 ? Version2ComponentPart(6, 1) : ComponentPart(*pid);
        auto back = ReadRecord<TBT_PID_Regler>(part + rate + minMax + init + filter + marker, version);
        EXPECT_EQ(back->Rate.Index, kRate1s);
        EXPECT_EQ(back->Min, -1.0L);
        EXPECT_EQ(back->Max, 5.0L);
        EXPECT_EQ(back->Init, 2.5L);
        EXPECT_TRUE(back->Filter.Enabled);
        EXPECT_EQ(back->Filter.Omega, 4 * 3.1415926535897932385L);
    }

    // Damaged values: limits and Init that are no numbers fall back to the
    // defaults, an index beyond the list is clamped; the layout is kept.
    const QByteArray nan = FloatBytes(kNaN);
    // Period followed by an out-of-range index, then Min NaN, Max infinite and Init NaN, in the
    // same layout as a valid record.
    auto back = ReadRecord<TBT_PI_Regler>(ComponentPart(*pi) + Bytes({0x81, 0, 0, 0, 0, 0, 0x40, 0x1F}) + nan +
                                          FloatBytes(kInf) + nan + marker);
    // The index is clamped to 20, the last entry of the rate list.
    EXPECT_EQ(back->Rate.Index, 20);
    EXPECT_EQ(back->Min, -1e12L);
    EXPECT_EQ(back->Max, 1e12L);
    EXPECT_EQ(back->Init, 0.0L);
    // A record cut short is a read error.
    const QByteArray cut = ComponentPart(*pd) + rate + minMax + Bytes({2, 1, 9, 5, 0, 0});
    auto broken = MakeBauteil<TBT_PD_Regler>();
    ValueReader reader(cut);
    EXPECT_THROW(broken->LoadFromStream(reader, 41), StreamError);
}

using ReglerDialog = LogicDialogTest;

TEST_F(ReglerDialog, RowsInOrder)
{
    auto names = [this] {
        QStringList list;
        for (const TPropRow &row : user.LastRows)
            list << row.Name;
        return list;
    };
    auto pi = MakeBauteil<TBT_PI_Regler>();
    pi->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18847);
    // The PI controller shows eight rows; row 2 is the min/max range, row 4 Init with width 64.
    EXPECT_EQ(names(), QStringList({"Abtastrate", "Ausgang", "Grenze [min/max]", "Integration", "Init", "Optionen",
                                    "Name", "Zur Laufzeit einstellbar"}));
    EXPECT_EQ(user.LastRows[2].Kind, TPropKind::Range);
    // Limits are shown in this exponent format, e.g. -1e12 as "-1E+0012".
    EXPECT_EQ(user.LastRows[2].Value.Text, QStringLiteral("-1E+0012"));
    EXPECT_EQ(user.LastRows[2].Value.Text2, QStringLiteral("1E+0012"));
    EXPECT_EQ(user.LastRows[4].Width, 64);
    auto pid = MakeBauteil<TBT_PID_Regler>();
    pid->EditProperties();
    // PID adds the three filter rows after Init; PD below has no Integration or Init rows.
    EXPECT_EQ(names(), QStringList({"Abtastrate", "Ausgang", "Grenze [min/max]", "Integration", "Init", "Filter",
                                    "Aktivieren", "Filter fo [Hz]", "Optionen", "Name", "Zur Laufzeit einstellbar"}));
    auto pd = MakeBauteil<TBT_PD_Regler>();
    Sprachen::SetLanguageIndex(1);
    pd->EditProperties();
    EXPECT_EQ(names(), QStringList({"Sample rate", "Output", "Limit [min/max]", "Filter", "Enable", "Filter fo [Hz]",
                                    "Options", "Name", "Editable at run-time"}));
}

TEST_F(ReglerDialog, OkWritesCancelKeeps)
{
    auto pid = MakeBauteil<TBT_PID_Regler>();
    pid->Min = -1.0L / 3;
    pid->Init = 1.0L / 7;
    pid->EditProperties();
    // Cancel changes nothing, and a plain OK does not round the values through their displayed
    // text: every digit of -1/3 and 1/7 is kept.
    EXPECT_EQ(pid->Min, -1.0L / 3); // every digit kept
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    pid->EditProperties();
    EXPECT_EQ(pid->Min, -1.0L / 3);
    EXPECT_EQ(pid->Init, 1.0L / 7);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Indices follow the PID rows: 0 rate, 2 limits, 4 Init, 6 filter enable, 7 filter
        // frequency.
        dlg.Value(0).Number = kRate100ms;
        // A decimal comma is accepted as well as a point.
        dlg.Value(2).Text = QStringLiteral("-2,5");
        dlg.Value(2).Text2 = QStringLiteral("7.5");
        dlg.Value(4).Text = QStringLiteral("0,5");
        dlg.Value(6).Checked = true;
        dlg.Value(7).Text = QStringLiteral("2");
        dlg.Choose(PropertyDialog::mrOK);
    };
    pid->EditProperties();
    EXPECT_EQ(pid->Rate.Index, kRate100ms);
    EXPECT_EQ(pid->Rate.Period, SampleRates::Period(kRate100ms));
    EXPECT_EQ(pid->Min, -2.5L);
    EXPECT_EQ(pid->Max, 7.5L);
    EXPECT_EQ(pid->Init, 0.5L);
    EXPECT_TRUE(pid->Filter.Enabled);
    // The 2 Hz entered becomes Omega = 2 * 2 * pi rad/s.
    EXPECT_EQ(pid->Filter.Omega, 2 * 2 * 3.1415926535897932385L);
}

} // namespace

namespace {

// The transfer elements and controllers draw their curve in red whatever
// the selection, inside a black frame.
TEST(ReglerSymbols, RedCurveInABlackFrame)
{
    std::vector<std::unique_ptr<TAnalogComponent>> components;
    components.push_back(MakeBauteil<TBT_P_Regler>());
    components.push_back(MakeBauteil<TBT_PI_Regler>());
    components.push_back(MakeBauteil<TBT_PID_Regler>());
    components.push_back(MakeBauteil<TBT_PD_Regler>());
    components.push_back(MakeBauteil<TBT_2_Punkt_Regler>());
    for (const auto &c : components) {
        SCOPED_TRACE(c->ClassName().toStdString());
        // Moved away from the image edge so that the whole body lies inside the 1200 x 1200 image.
        c->MoveBy(100, 100);
        QImage image(1200, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        c->Draw(painter);
        painter.end();
        const QPoint m = c->BodyCentre();

        int red = 0;
        // Counts strongly red pixels in a box around BodyCentre; more than 40 must be found.
        for (int y = m.y() - 53; y < m.y() + 25; ++y)
            for (int x = m.x() - 39; x < m.x() + 39; ++x) {
                const QRgb p = image.pixel(x, y);
                red += qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
            }
        EXPECT_GT(red, 40);
        // The frame's corners.
        for (const QPoint corner : {QPoint(-40, -54), QPoint(39, 25)})
            EXPECT_LT(qGray(image.pixel(m + corner)), 60);
    }
}

} // namespace
