#include "ControlTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_PT_Glieder.h"
#include "support/TestSupport.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace controltest;
using testsupport::Bytes;

namespace {

constexpr int kRate100ms = 7;
constexpr int kRate10ms = 4;
constexpr int kRate1s = 10;

// Relative comparison for 80-bit results.
void ExpectClose(Extended actual, Extended expected, Extended relative)
{
    EXPECT_LE(std::fabs(actual - expected), relative * std::fabs(expected) + 1e-300L)
        << double(actual) << " vs " << double(expected);
}

TEST(TransferElements, Constants)
{
    struct Expect {
        std::unique_ptr<TBTTransferElement> c;
        const char *praefix;
        int helpId;
        QStringList inputs;
        const char *name;
    };
    Expect expected[] = {
        {MakeBauteil<TBTPT1>(), "PT1-", 18838, {"X", "P", "1/T1", "/RST"}, "PT1"},
        {MakeBauteil<TBTPT2>(), "PT2-", 18841, {"X", "P", "1/T", "D", "/RST"}, "PT2"},
        {MakeBauteil<TBTDT1>(), "DT1-", 18842, {"X", "KD", "T1"}, "DT1"},
    };
    for (const Expect &e : expected) {
        const TBTTransferElement &c = *e.c;
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.Praefix, QString::fromLatin1(e.praefix));
        EXPECT_EQ(c.HelpId, e.helpId);
        QStringList inputs;
        for (const auto &pin : c.Inputs)
            inputs << pin->Name;
        EXPECT_EQ(inputs, e.inputs);
        ASSERT_EQ(c.OutputCount, 1);
        EXPECT_EQ(c.Output(0).Name, QStringLiteral("Y"));
        EXPECT_TRUE(c.HasProperties);
        EXPECT_FALSE(c.OnDisplayList);
        EXPECT_EQ(c.Rate.Index, 0);
        EXPECT_EQ(c.Rate.Period, -1.0);
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c.BiboName(), QString::fromLatin1(e.name));
        }
        Sprachen::SetLanguageIndex(0);
    }
}

// PT1 at "Max": X = 1, P = 2, 1/T1 = 1, stepped every millisecond. The
// closed form of the element is 2 (1 - e^-t); the explicit Euler step
// follows it within 1e-3 (its error is about h t e^-t / 2 * 2). The exact
// discrete solution 2 (1 - (1 - h)^n) must hold to 80-bit precision.
TEST(PT1, MaxFollowsTheFirstOrderLag)
{
    TestClock clock;
    auto pt1 = MakeBauteil<TBTPT1>();
    InputDrivers in(*pt1);
    in.Set(TBTPT1::X, 1);
    in.Set(TBTPT1::P, 2);
    in.Set(TBTPT1::InvT1, 1);
    pt1->SimStart();
    for (int n = 1; n <= 3000; ++n) {
        clock.Advance(10'000);
        pt1->Calculate();
        if (n % 250 == 0) {
            const Extended t = n * 1e-3L;
            EXPECT_NEAR(double(pt1->Output(0).Value), double(2 * (1 - std::exp(-t))), 1e-3) << n;
            ExpectClose(pt1->Output(0).Value, 2 * (1 - std::pow(1 - 1e-3L, Extended(n))), 1e-15L);
        }
    }
    EXPECT_NEAR(double(pt1->Output(0).Value), 1.9, 0.01); // about 1.26 after 1 s, 1.9 after 3 s
}

// Sampled: one explicit step of exactly one period each time a period has
// passed; in between the output holds. s_n = 1 - (1 - p a)^n.
TEST(PT1, SampledStepsOncePerPeriod)
{
    TestClock clock;
    auto pt1 = MakeBauteil<TBTPT1>();
    pt1->Rate.Choose(kRate100ms);
    const Extended p = pt1->Rate.Period; // the 6-byte real nearest 0.1
    InputDrivers in(*pt1);
    in.Set(TBTPT1::X, 1);
    in.Set(TBTPT1::P, 1);
    in.Set(TBTPT1::InvT1, 0.5L);
    pt1->SimStart();
    int samples = 0;
    for (int ms = 1; ms <= 2000; ++ms) {
        clock.Advance(10'000);
        pt1->Calculate();
        if (ms % 100 == 0)
            ++samples;
        const Extended discrete = 1 - std::pow(1 - p * 0.5L, Extended(samples));
        ExpectClose(pt1->Output(0).Value, discrete, 1e-15L);
        // The closed form of the continuous element, sampled: within 0.01.
        if (ms % 100 == 0) {
            EXPECT_NEAR(double(pt1->Output(0).Value), 1 - std::exp(-0.5 * ms / 1000.0), 0.01);
        }
    }
    EXPECT_EQ(samples, 20);
}

TEST(PT1, SampledUnstableSettingIsNotLimited)
{
    TestClock clock;
    auto pt1 = MakeBauteil<TBTPT1>();
    pt1->Rate.Choose(kRate1s);
    InputDrivers in(*pt1);
    in.Set(TBTPT1::X, 1);
    in.Set(TBTPT1::P, 1);
    in.Set(TBTPT1::InvT1, 3);
    pt1->SimStart();
    for (int n = 1; n <= 60; ++n) {
        clock.AdvanceSeconds(1);
        pt1->Calculate();
        EXPECT_EQ(pt1->S, 1 - std::pow(-2.0L, Extended(n))) << n; // beyond 1e12 from n = 40
    }
    // Only the end of the 80-bit range stops it: the state stays finite.
    for (int n = 0; n < 20000; ++n) {
        clock.AdvanceSeconds(1);
        pt1->Calculate();
    }
    EXPECT_TRUE(std::isfinite(pt1->S));
    EXPECT_TRUE(std::isfinite(pt1->Output(0).Value));
}

TEST(PT1, MaxLimitsTheStateAndHoldsWithoutTime)
{
    TestClock clock;
    auto pt1 = MakeBauteil<TBTPT1>();
    InputDrivers in(*pt1);
    in.Set(TBTPT1::X, 1e15L);
    in.Set(TBTPT1::P, 1);
    in.Set(TBTPT1::InvT1, 1);
    pt1->SimStart();
    clock.AdvanceSeconds(10);
    pt1->Calculate();
    EXPECT_EQ(pt1->S, 1e12L);
    EXPECT_EQ(pt1->Output(0).Value, 1e12L);
    in.Set(TBTPT1::InvT1, 0); // 1/T1 = 0 keeps s
    in.Set(TBTPT1::X, -5);
    clock.AdvanceSeconds(3);
    pt1->Calculate();
    EXPECT_EQ(pt1->S, 1e12L);
    // No number at an input: the state stays, the output keeps its value.
    in.Set(TBTPT1::InvT1, 1);
    in.Set(TBTPT1::X, kNaN);
    clock.AdvanceSeconds(1);
    pt1->Calculate();
    EXPECT_EQ(pt1->S, 1e12L);
    in.Set(TBTPT1::X, 0);
    in.Set(TBTPT1::P, kInf);
    pt1->Calculate(); // no time has passed, s stays; P * s is no number
    EXPECT_EQ(pt1->Output(0).Value, 1e12L);
}

TEST(PT1, ResetHoldsZeroAndRestartsTheTiming)
{
    TestClock clock;
    auto pt1 = MakeBauteil<TBTPT1>();
    InputDrivers in(*pt1);
    in.Set(TBTPT1::X, 1);
    in.Set(TBTPT1::P, 1);
    in.Set(TBTPT1::InvT1, 1);
    pt1->SimStart();
    clock.AdvanceSeconds(0.5);
    pt1->Calculate();
    EXPECT_GT(pt1->S, 0.4L);
    in.Bit(TBTPT1::RST, false);
    clock.AdvanceSeconds(5);
    pt1->Calculate();
    EXPECT_EQ(pt1->S, 0.0L);
    EXPECT_EQ(pt1->Output(0).Value, 0.0L);
    in.Open(TBTPT1::RST);
    clock.AdvanceSeconds(0.25);
    pt1->Calculate(); // measures from the reset, not from the start
    EXPECT_EQ(pt1->S, 0.25L);
}

// The saved state is s; the output it stands for is P * s, and that is
// what the element shows when the state comes back.
TEST(PT1, StateRestoresTheOutputItStandsFor)
{
    TestClock clock;
    ControlStateFile file;
    auto pt1 = MakeBauteil<TBTPT1>();
    pt1->SetNumber(2);
    InputDrivers in(*pt1);
    in.Set(TBTPT1::X, 1);
    in.Set(TBTPT1::P, 4);
    in.Set(TBTPT1::InvT1, 1);
    pt1->SimStart();
    clock.AdvanceSeconds(0.5);
    pt1->Calculate();
    EXPECT_EQ(pt1->Output(0).Value, 2.0L);
    pt1->SaveState(file.Ini(), QStringLiteral("MAIN"));
    pt1->SimStop();
    EXPECT_EQ(pt1->Output(0).Value, 0.0L);
    EXPECT_EQ(file.Ini().ReadFloat(QStringLiteral("MAIN.PT1-2"), QStringLiteral("Value"), 0), 0.5);

    // The next run: start, load, step on from where it stopped.
    pt1->SimStart();
    pt1->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_EQ(pt1->S, 0.5L);
    EXPECT_EQ(pt1->Output(0).Value, 2.0L);
    clock.AdvanceSeconds(0.5);
    pt1->Calculate();
    EXPECT_EQ(pt1->S, 0.75L);
    EXPECT_EQ(pt1->Output(0).Value, 3.0L);
}

// PT2 at "Max", stepped every 0.1 ms, against the step response of the
// second-order lag P (1 - e^(-D w t) (cos(wd t) + D / sqrt(1 - D^2) sin(wd t)))
// with w = 1/T and wd = w sqrt(1 - D^2), and for D = 1 against
// 1 - (1 + w t) e^(-w t). The semi-implicit Euler step stays within 2e-3.
TEST(PT2, MaxFollowsTheSecondOrderLag)
{
    struct Case {
        Extended d;
        double tolerance;
    };
    for (const Case c : {Case{0.1L, 2e-3}, Case{1, 1e-3}, Case{0.5L, 1e-3}}) {
        SCOPED_TRACE(double(c.d));
        TestClock clock;
        auto pt2 = MakeBauteil<TBTPT2>();
        InputDrivers in(*pt2);
        const double w = 10;
        in.Set(TBTPT2::X, 1);
        in.Set(TBTPT2::P, 1);
        in.Set(TBTPT2::InvT, w);
        in.Set(TBTPT2::D, c.d);
        pt2->SimStart();
        double peak = 0;
        for (int n = 1; n <= 30000; ++n) {
            clock.Advance(1'000);
            pt2->Calculate();
            const double t = n * 1e-4;
            const double d = double(c.d);
            double expected;
            if (d < 1) {
                const double wd = w * std::sqrt(1 - d * d);
                expected =
                    1 - std::exp(-d * w * t) * (std::cos(wd * t) + d / std::sqrt(1 - d * d) * std::sin(wd * t));
            } else {
                expected = 1 - (1 + w * t) * std::exp(-w * t);
            }
            const double y = double(pt2->Output(0).Value);
            peak = std::max(peak, y);
            if (n % 500 == 0) {
                ASSERT_NEAR(y, expected, c.tolerance) << t;
            }
        }
        if (c.d == 1) {
            EXPECT_LE(peak, 1.0); // no overshoot
        } else if (c.d < 0.2L) {
            EXPECT_NEAR(peak, 1 + std::exp(-M_PI * 0.1 / std::sqrt(0.99)), 5e-3); // rings: about 1.73
        }
        if (c.d >= 0.5L) {
            EXPECT_NEAR(double(pt2->Output(0).Value), 1.0, 2e-3); // settles at X
        }
    }
}

// Sampled at "10 ms" with w = 10, D = 1: each sample is one step of exactly
// one period; the samples follow the critically damped response within
// 0.04 (p w = 0.1), and between samples the output holds.
TEST(PT2, SampledFollowsTheResponseAtThePeriod)
{
    TestClock clock;
    auto pt2 = MakeBauteil<TBTPT2>();
    pt2->Rate.Choose(kRate10ms);
    InputDrivers in(*pt2);
    in.Set(TBTPT2::X, 2);
    in.Set(TBTPT2::P, 0.5L);
    in.Set(TBTPT2::InvT, 10);
    in.Set(TBTPT2::D, 1);
    pt2->SimStart();
    Extended held = 0;
    for (int ms = 1; ms <= 1000; ++ms) {
        clock.Advance(10'000);
        pt2->Calculate();
        const double t = ms / 1000.0;
        if (ms % 10 == 0) {
            ASSERT_NEAR(double(pt2->Output(0).Value), 1 - (1 + 10 * t) * std::exp(-10 * t), 0.04) << t;
            held = pt2->Output(0).Value;
        } else {
            ASSERT_EQ(pt2->Output(0).Value, held) << t;
        }
    }
}

TEST(PT2, SampledUnstableStopsAtTheLimit)
{
    TestClock clock;
    auto pt2 = MakeBauteil<TBTPT2>();
    pt2->Rate.Choose(kRate1s);
    InputDrivers in(*pt2);
    in.Set(TBTPT2::X, 1);
    in.Set(TBTPT2::P, 1);
    in.Set(TBTPT2::InvT, 3);
    in.Set(TBTPT2::D, 1);
    pt2->SimStart();
    for (int n = 0; n < 200; ++n) {
        clock.AdvanceSeconds(1);
        pt2->Calculate();
        ASSERT_LE(std::fabs(pt2->V), 1e20L);
        ASSERT_LE(std::fabs(pt2->Y), 1e20L);
    }
    EXPECT_EQ(std::fabs(pt2->Y), 1e20L);
    // At "Max" nothing limits the states, but they never leave the numbers.
    pt2->Rate.Choose(0);
    in.Set(TBTPT2::D, -1);
    for (int n = 0; n < 20000; ++n) {
        clock.AdvanceSeconds(1);
        pt2->Calculate();
    }
    EXPECT_GT(std::fabs(pt2->Y), 1e20L);
    EXPECT_TRUE(std::isfinite(pt2->Y) && std::isfinite(pt2->V));
    EXPECT_TRUE(std::isfinite(pt2->Output(0).Value));
}

TEST(PT2, ResetAndTwoRunsThroughTheState)
{
    TestClock clock;
    ControlStateFile file;
    auto pt2 = MakeBauteil<TBTPT2>();
    pt2->SetNumber(1);
    InputDrivers in(*pt2);
    in.Set(TBTPT2::X, 1);
    in.Set(TBTPT2::P, 1);
    in.Set(TBTPT2::InvT, 10);
    in.Set(TBTPT2::D, 0.5L);
    pt2->SimStart();
    for (int n = 0; n < 100; ++n) {
        clock.Advance(10'000);
        pt2->Calculate();
    }
    const Extended v = pt2->V;
    const Extended y = pt2->Y;
    pt2->SaveState(file.Ini(), QStringLiteral("MAIN"));
    pt2->SimStop();
    EXPECT_EQ(pt2->Y, 0.0L);

    pt2->SimStart();
    pt2->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    // The state file holds text: 15 digits come back.
    EXPECT_NEAR(double(pt2->V), double(v), 1e-14);
    EXPECT_NEAR(double(pt2->Y), double(y), 1e-14);
    EXPECT_EQ(pt2->Output(0).Value, pt2->Y);

    in.Bit(TBTPT2::RST, false);
    clock.AdvanceSeconds(1);
    pt2->Calculate();
    EXPECT_EQ(pt2->V, 0.0L);
    EXPECT_EQ(pt2->Y, 0.0L);
    EXPECT_EQ(pt2->Output(0).Value, 0.0L);
}

// DT1 at "Max", KD = 1, T1 = 1, a unit step at X: the output jumps to
// about 1 and decays as e^-t; the implicit Euler step of 1 ms stays within
// 1e-3 of it.
TEST(DT1, MaxStepResponseDecays)
{
    TestClock clock;
    auto dt1 = MakeBauteil<TBTDT1>();
    InputDrivers in(*dt1);
    in.Set(TBTDT1::KD, 1);
    in.Set(TBTDT1::T1, 1);
    dt1->SimStart();
    clock.Advance(10'000);
    dt1->Calculate();
    EXPECT_EQ(dt1->Output(0).Value, 0.0L);
    in.Set(TBTDT1::X, 1);
    for (int n = 1; n <= 3000; ++n) {
        clock.Advance(10'000);
        dt1->Calculate();
        if (n % 250 == 0) {
            ASSERT_NEAR(double(dt1->Output(0).Value), std::exp(-(n - 1) * 1e-3), 1e-3) << n;
        }
        // The discrete solution 1/(1 + h)^n, to 80 bits.
        ExpectClose(dt1->Output(0).Value, 1 / std::pow(1 + 1e-3L, Extended(n)), 1e-15L);
    }
}

TEST(DT1, WithoutLagTheOutputIsThePlainDerivative)
{
    TestClock clock;
    auto dt1 = MakeBauteil<TBTDT1>();
    InputDrivers in(*dt1);
    in.Set(TBTDT1::KD, 3);
    dt1->SimStart(); // T1 open: 0
    for (int n = 1; n <= 50; ++n) {
        clock.Advance(20'000); // 2 ms
        in.Set(TBTDT1::X, n * 0.004L); // slope 2 per second
        dt1->Calculate();
        ExpectClose(dt1->Output(0).Value, 6, 1e-15L);
    }
    // A step without elapsed time would divide by zero: the output stays,
    // and the change counts in the next step that has time.
    const Extended before = dt1->Output(0).Value;
    in.Set(TBTDT1::X, 0.3L);
    dt1->Calculate();
    EXPECT_EQ(dt1->Output(0).Value, before);
    clock.Advance(20'000);
    in.Set(TBTDT1::X, 0.304L);
    dt1->Calculate();
    ExpectClose(dt1->Output(0).Value, (0.304L - 0.2L) * 3 / 0.002L, 1e-15L);
    // No number at the input: nothing is stored, nothing is written.
    clock.Advance(20'000);
    in.Set(TBTDT1::X, kNaN);
    dt1->Calculate();
    EXPECT_TRUE(std::isfinite(dt1->Y));
    EXPECT_TRUE(std::isfinite(dt1->PreviousFiltered));
    EXPECT_TRUE(std::isfinite(dt1->Output(0).Value));
}

// Sampled at "100 ms" with a ramp of slope 2, KD = 1, T1 = 0.5: the
// response KD r (1 - e^(-t/T1)) within 0.08 (the implicit step over
// 0.1 s), and exactly 2 (1 - (T1 / (T1 + p))^n) of the discrete element.
TEST(DT1, SampledRampResponse)
{
    TestClock clock;
    auto dt1 = MakeBauteil<TBTDT1>();
    dt1->Rate.Choose(kRate100ms);
    InputDrivers in(*dt1);
    in.Set(TBTDT1::KD, 1);
    in.Set(TBTDT1::T1, 0.5L);
    dt1->SimStart();
    int samples = 0;
    for (int ms = 1; ms <= 2000; ++ms) {
        clock.Advance(10'000);
        in.Set(TBTDT1::X, 2 * (ms / 1000.0L));
        dt1->Calculate();
        if (ms % 100 == 0) {
            ++samples;
            ASSERT_NEAR(double(dt1->Output(0).Value), 2 * (1 - std::exp(-ms / 500.0)), 0.08) << ms;
        }
        ExpectClose(dt1->Output(0).Value, 2 * (1 - std::pow(0.5L / 0.6L, Extended(samples))), 1e-12L);
    }
}

TEST(DT1, StartResetsTheFilterButKeepsThePreviousInput)
{
    TestClock clock;
    auto dt1 = MakeBauteil<TBTDT1>();
    dt1->Filter.Enabled = true;
    InputDrivers in(*dt1);
    in.Set(TBTDT1::X, 1);
    in.Set(TBTDT1::KD, 1);
    dt1->SimStart();
    for (int n = 0; n < 100; ++n) {
        clock.Advance(10'000);
        dt1->Calculate();
    }
    EXPECT_GT(dt1->Filter.Stages[3], 0.0L);
    const Extended previous = dt1->PreviousFiltered;
    clock.AdvanceSeconds(7);
    dt1->SimStop();
    EXPECT_EQ(dt1->Filter.Stages[3], 0.0L);
    EXPECT_EQ(dt1->Filter.TimeStamp, clock.Now());
    EXPECT_EQ(dt1->PreviousFiltered, previous);
    EXPECT_EQ(dt1->Output(0).Value, 0.0L);
}

TEST(DT1, StateKeepsTheOutput)
{
    TestClock clock;
    ControlStateFile file;
    auto dt1 = MakeBauteil<TBTDT1>();
    dt1->SetNumber(5);
    dt1->Y = -0.75L;
    dt1->SaveState(file.Ini(), QStringLiteral("M1"));
    EXPECT_EQ(file.Ini().ReadFloat(QStringLiteral("M1.DT1-5"), QStringLiteral("Value"), 0), -0.75);
    dt1->SimStart();
    dt1->LoadState(file.Ini(), QStringLiteral("M1"), false);
    EXPECT_EQ(dt1->Y, -0.75L);
    EXPECT_EQ(dt1->Output(0).Value, -0.75L);
}

// Record: 6 bytes period (6-byte real), 2 bytes index; no filter record.
TEST(TransferRecord, PeriodAndIndexOnly)
{
    auto dt1 = MakeBauteil<TBTDT1>();
    dt1->Filter.Enabled = true;
    dt1->Filter.Omega = 1;
    const QByteArray part = ComponentPart(*dt1);
    EXPECT_EQ(RecordWithMarker(*dt1).mid(part.size()).toHex(' '),
              Bytes({0x81, 0, 0, 0, 0, 0x80, 0, 0, 3, 0x67, 0x12}).toHex(' '));
    dt1->Rate.Choose(kRate1s);
    EXPECT_EQ(RecordWithMarker(*dt1).mid(part.size()).toHex(' '),
              Bytes({0x81, 0, 0, 0, 0, 0, 10, 0, 3, 0x67, 0x12}).toHex(' '));
    // The filter settings last only as long as the object.
    auto back = RoundTrip(*dt1);
    EXPECT_FALSE(back->Filter.Enabled);
    EXPECT_EQ(back->Rate.Index, kRate1s);
    EXPECT_EQ(back->Rate.Period, 1.0);

    struct Case {
        QByteArray own;
        int version;
        int index;
        double period;
    };
    const Case cases[] = {
        {Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0, 0}), 2, 7, SampleRates::Period(7)}, // old files: + 7
        {Bytes({0x81, 0, 0, 0, 0, 0, 3, 0}), 2, 10, 1.0},
        {Bytes({0x81, 0, 0, 0, 0, 0, 3, 0}), 41, 3, 1.0}, // the period decides, as stored
        {Bytes({0x81, 0, 0, 0, 0, 0, 99, 0}), 41, 20, 1.0},
        {Bytes({0x81, 0, 0, 0, 0, 0, 0xFF, 0xFF}), 41, 0, 1.0},
        {Bytes({0xFF, 0, 0, 0, 0, 0, 10, 0}), 41, 10, 1.0}, // beyond the longest item
    };
    for (const Case &c : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            std::unique_ptr<TBTTransferElement> obj;
            if (kind == 0)
                obj = MakeBauteil<TBTPT1>();
            else if (kind == 1)
                obj = MakeBauteil<TBTPT2>();
            else
                obj = MakeBauteil<TBTDT1>();
            SCOPED_TRACE(obj->ClassName().toStdString());
            const QByteArray part =
                c.version < 40 ? Version2ComponentPart(obj->InputCount, obj->OutputCount) : ComponentPart(*obj);
            const QByteArray bytes = part + c.own + Bytes({3, 0x67, 0x12});
            ValueReader reader(bytes);
            obj->LoadFromStream(reader, c.version);
            EXPECT_EQ(reader.ReadInteger(), 4711);
            EXPECT_EQ(obj->Rate.Index, c.index);
            EXPECT_EQ(obj->Rate.Period, c.period);
        }
    }
}

using TransferDialog = LogicDialogTest;

TEST_F(TransferDialog, RateRowAndForDT1TheFilterRows)
{
    auto pt1 = MakeBauteil<TBTPT1>();
    pt1->SetLabel(QStringLiteral("Lag"));
    EXPECT_EQ(pt1->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Lag"));
    EXPECT_EQ(user.LastHelpContext, 18838);
    ASSERT_EQ(user.LastRows.size(), 4u);
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Combo);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Abtastrate"));
    EXPECT_EQ(user.LastRows[0].Width, 64);
    EXPECT_EQ(user.LastRows[0].Items, SampleRates::Items());
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Optionen"));

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = kRate10ms;
        dlg.Choose(PropertyDialog::mrOK);
    };
    pt1->EditProperties();
    EXPECT_EQ(pt1->Rate.Index, kRate10ms);
    EXPECT_EQ(pt1->Rate.Period, SampleRates::Period(kRate10ms));
    user.OnShow = {};
    pt1->EditProperties();
    EXPECT_EQ(user.LastRows[0].Value.Number, kRate10ms);

    auto dt1 = MakeBauteil<TBTDT1>();
    dt1->EditProperties();
    QStringList names;
    for (const TPropRow &row : user.LastRows)
        names << row.Name;
    EXPECT_EQ(names, QStringList({"Abtastrate", "Filter", "Aktivieren", "Filter fo [Hz]",
                                  "Filtereinstellungen werden nicht gespeichert", "Optionen", "Name",
                                  "Zur Laufzeit einstellbar"}));
    EXPECT_EQ(user.LastRows[4].Kind, TPropKind::Caption);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(2).Checked = true;
        dlg.Value(3).Text = QStringLiteral("2");
        dlg.Choose(PropertyDialog::mrOK);
    };
    dt1->EditProperties();
    EXPECT_TRUE(dt1->Filter.Enabled);
    EXPECT_NEAR(double(dt1->Filter.Omega), 4 * M_PI, 1e-12);

    Sprachen::SetLanguageIndex(1);
    user.OnShow = {};
    dt1->EditProperties();
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Sample rate"));
    EXPECT_EQ(user.LastRows[4].Name, QStringLiteral("Filter settings are not saved"));
}

} // namespace
