/*
 * Tests the TBTMath component: its function values, the failures that leave outputs untouched, the
 * two-output functions, the pins each function gets, loading a stored record and the property
 * dialog. Most value checks go through RunMath, which builds a component, selects a function,
 * drives its inputs, presets its outputs to a sentinel, runs one Calculate step and reports which
 * outputs changed. The record tests write a component part plus trailing values and read them
 * back, so a reader left misaligned shows up in the value read after loading.
 */
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Math.h"
#include "core/program/MainState.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

using testsupport::Bytes;

namespace {

// Pi written with more digits than a double holds, so the Extended comparisons are not limited by
// the constant.
constexpr Extended kPi = 3.1415926535897932385L;
// RunMath takes an output still equal to this as untouched, so a function that really produced 42
// would read as a failure; no expected value below is 42.
constexpr Extended kSentinel = 42;

// SetFunction also reshapes the pins, as PinsFollowTheFunction checks.
std::unique_ptr<TBTMath> MakeMath(int function)
{
    auto math = MakeBauteil<TBTMath>();
    math->SetFunction(function);
    return math;
}

struct Outcome {
    std::optional<Extended> out0; // nothing: the output keeps its value
    std::optional<Extended> out1;
};

// y defaults to 0 for one-input functions; x and y are dropped where the function has fewer
// inputs, e.g. Pi has none.
Outcome RunMath(int function, Extended x, Extended y = 0)
{
    auto math = MakeMath(function);
    InputDrivers drivers(*math);
    if (math->InputCount > 0)
        drivers.Set(0, x);
    if (math->InputCount > 1)
        drivers.Set(1, y);
    // The preset makes "Calculate wrote nothing" visible as an empty optional.
    for (int i = 0; i < math->OutputCount; ++i)
        math->Output(i).Value = kSentinel;
    math->Calculate();
    Outcome o;
    if (math->Output(0).Value != kSentinel)
        o.out0 = math->Output(0).Value;
    // The count guard is needed because one-output functions have no Output(1); for them out1
    // always stays empty.
    if (math->OutputCount > 1 && math->Output(1).Value != kSentinel)
        o.out1 = math->Output(1).Value;
    return o;
}

TEST(Math, FunctionValues)
{
    struct Case {
        int function;
        Extended x, y;
        Extended expected;
    };
    // Edge cases besides plain values: Tanh saturates to ±1 at ±6000, ArcCosh below 1 gives 0,
    // ArcTanh at 1 or beyond gives ±1.1e4932 instead of failing, 0^0 gives 1, and Rt of degree 1
    // keeps a negative radicand. Int rounds down (-2.5 to -3) but Frac keeps the sign: -2.5 gives
    // -0.5, not -2.5 - (-3) = 0.5.
    const Case cases[] = {
        {TBTMath::Sin, kPi / 6, 0, 0.5L},
        {TBTMath::Sin, 1e19L, 0, 0},   // beyond what the processor reduces
        {TBTMath::Cos, -1e19L, 0, 0},
        {TBTMath::Cos, kPi / 3, 0, 0.5L},
        {TBTMath::Tan, kPi / 4, 0, 1},
        {TBTMath::Cotan, kPi / 4, 0, 1},
        {TBTMath::Pi, 0, 0, kPi},
        {TBTMath::TwoPi, 0, 0, 2 * kPi},
        {TBTMath::HalfPi, 0, 0, kPi / 2},
        {TBTMath::Deg, kPi, 0, 180},
        {TBTMath::Rad, 90, 0, kPi / 2},
        {TBTMath::ArcSin, 0.5L, 0, kPi / 6},
        {TBTMath::ArcSin, -1, 0, -kPi / 2},
        {TBTMath::ArcCos, 0.5L, 0, kPi / 3},
        {TBTMath::ArcCos, -1, 0, kPi},
        {TBTMath::ArcTan, 1, 0, kPi / 4},
        {TBTMath::Sinh, 1, 0, std::sinh(1.0L)},
        {TBTMath::Cosh, -2, 0, std::cosh(2.0L)},
        {TBTMath::Tanh, 0.5L, 0, std::tanh(0.5L)},
        {TBTMath::Tanh, 6000, 0, 1},
        {TBTMath::Tanh, -6000, 0, -1},
        {TBTMath::ArcSinh, 0, 0, 0},
        {TBTMath::ArcSinh, -2, 0, std::asinh(-2.0L)},
        {TBTMath::ArcSinh, 1e12L, 0, std::asinh(1e12L)},
        {TBTMath::ArcCosh, 0.5L, 0, 0},
        {TBTMath::ArcCosh, 3, 0, std::acosh(3.0L)},
        {TBTMath::ArcCosh, 1e12L, 0, std::acosh(1e12L)},
        {TBTMath::ArcTanh, 0, 0, 0},
        {TBTMath::ArcTanh, 0.5L, 0, std::atanh(0.5L)},
        {TBTMath::ArcTanh, 1, 0, 1.1e4932L},
        {TBTMath::ArcTanh, -3, 0, -1.1e4932L},
        {TBTMath::Ln, std::exp(2.0L), 0, 2},
        {TBTMath::Lg10, 1000, 0, 3},
        {TBTMath::Lg2, 1024, 0, 10},
        {TBTMath::Exp, 1, 0, 2.7182818284590452354L},
        {TBTMath::Exp10, 3, 0, 1000},
        {TBTMath::Exp2, -2, 0, 0.25L},
        {TBTMath::XPowerY, -2, 3, -8},
        {TBTMath::XPowerY, 0, 0, 1},
        {TBTMath::XPowerY, 2, 0.5L, std::sqrt(2.0L)},
        {TBTMath::E, 0, 0, 2.7182818284590452354L},
        {TBTMath::Reciprocal, -4, 0, -0.25L},
        {TBTMath::Rt2, 2, 0, std::sqrt(2.0L)},
        {TBTMath::Rt, 8, 3, 2},
        {TBTMath::Rt, -8, 1, -8},
        {TBTMath::Abs, -1.5L, 0, 1.5L},
        {TBTMath::Int, 2.7L, 0, 2},
        {TBTMath::Int, -2.5L, 0, -3},
        {TBTMath::Int, -2, 0, -2},
        {TBTMath::Frac, -2.5L, 0, -0.5L},
        {TBTMath::Frac, 3.25L, 0, 0.25L},
        {TBTMath::Signum, -0.1L, 0, -1},
        {TBTMath::Signum, 0, 0, 0},
        {TBTMath::Signum, 7, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << TBTMath::FunctionName(c.function).toStdString() << " " << double(c.x));
        const Outcome o = RunMath(c.function, c.x, c.y);
        // ASSERT stops the case before dereferencing an empty output. The tolerance is relative
        // plus absolute: for expected 1000 it allows about 4e-15, and for expected 0 (the 1e19
        // sine cases) only 4e-18.
        ASSERT_TRUE(o.out0);
        // Within a few units of the last of the 64 mantissa bits.
        EXPECT_LE(std::fabs(*o.out0 - c.expected), std::fabs(c.expected) * 4e-18L + 4e-18L)
            << double(*o.out0);
    }
}

// A failed computation ends the step: the outputs keep their values.
TEST(Math, FailuresLeaveTheOutputs)
{
    struct Case {
        int function;
        Extended x, y;
    };
    // Failing cases cover domain errors (Ln 0, Rt2 -1, ArcSin 2), poles (Reciprocal 0, Cotan 0,
    // 0^-1), a fractional power of a negative base, a root of degree 0, overflow (Exp 20000, Deg
    // of kMaxExtended, Pol of two maximal values) and NaN or infinite inputs.
    const Case cases[] = {
        {TBTMath::Ln, 0, 0},        {TBTMath::Ln, -1, 0},       {TBTMath::Lg10, 0, 0},   {TBTMath::Lg2, -3, 0},
        {TBTMath::Reciprocal, 0, 0}, {TBTMath::Rt2, -1, 0},     {TBTMath::ArcSin, 2, 0}, {TBTMath::ArcCos, -1.5L, 0},
        {TBTMath::XPowerY, -8, 1.0L / 3}, {TBTMath::XPowerY, 0, -1}, {TBTMath::Rt, 8, 0}, {TBTMath::Cotan, 0, 0},
        {TBTMath::Exp, 20000, 0},   {TBTMath::Sinh, 20000, 0},  {TBTMath::Cosh, -20000, 0}, {TBTMath::Exp10, 5000, 0},
        {TBTMath::Deg, kMaxExtended, 0}, {TBTMath::Sin, kNaN, 0}, {TBTMath::Abs, kInf, 0}, {TBTMath::Comp, 1, kNaN},
        {TBTMath::Pol, kMaxExtended, kMaxExtended},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << TBTMath::FunctionName(c.function).toStdString() << " " << double(c.x));
        const Outcome o = RunMath(c.function, c.x, c.y);
        // Neither output may change; for a failing two-output function such as Comp or Pol this
        // means no partial result on one pin.
        EXPECT_FALSE(o.out0);
        EXPECT_FALSE(o.out1);
    }
}

TEST(Math, TwoOutputFunctions)
{
    struct Case {
        int function;
        Extended x, y;
        Extended out0, out1;
    };
    // Pol gives the angle on out0 in 0..2π, so (0, -2) yields 3π/2 rather than -π/2, and (0, 0)
    // yields 0 and 0. Cart with r = 2, w = π/6 gives 2·sin = 1 on out0 and 2·cos on out1. Comp
    // puts the smaller input on out0 and the larger on out1 in either order.
    const Case cases[] = {
        {TBTMath::Pol, 0, 0, 0, 0},
        {TBTMath::Pol, -1, 0, kPi, 1},
        {TBTMath::Pol, 0, -2, 3 * kPi / 2, 2},
        {TBTMath::Pol, 0, 2, kPi / 2, 2},
        {TBTMath::Pol, 3, 4, std::atan(4.0L / 3), 5},
        {TBTMath::Pol, 1, -1, 7 * kPi / 4, std::sqrt(2.0L)},
        {TBTMath::Pol, -1, -1, 5 * kPi / 4, std::sqrt(2.0L)},
        {TBTMath::Cart, 2, kPi / 6, 1, 2 * std::cos(kPi / 6)},
        {TBTMath::Comp, 3, -1, -1, 3},
        {TBTMath::Comp, -1, 3, -1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << TBTMath::FunctionName(c.function).toStdString() << " " << double(c.x) << " "
                                        << double(c.y));
        const Outcome o = RunMath(c.function, c.x, c.y);
        ASSERT_TRUE(o.out0);
        ASSERT_TRUE(o.out1);
        // Compared as doubles with an absolute 1e-15, looser than the single-output check.
        EXPECT_NEAR(double(*o.out0), double(c.out0), 1e-15);
        EXPECT_NEAR(double(*o.out1), double(c.out1), 1e-15);
    }
}

TEST(Math, PinsFollowTheFunction)
{
    struct Case {
        int function;
        QStringList inputs;
        QStringList outputs;
    };
    // The order passes between functions with equal pin counts (Pol, Cart, Comp are all two in,
    // two out), so names must be renamed even when counts do not change.
    const Case cases[] = {
        {TBTMath::Sin, {"x"}, {"y"}},
        {TBTMath::Pi, {}, {"y"}},
        {TBTMath::E, {}, {"y"}},
        {TBTMath::XPowerY, {"x", "y"}, {"y"}},
        {TBTMath::Rt, {"x", "y"}, {"y"}},
        {TBTMath::Pol, {"x", "y"}, {"w", "r"}},
        {TBTMath::Cart, {"r", "w"}, {"y", "x"}},
        {TBTMath::Comp, {"x", "y"}, {"L", "H"}},
        {TBTMath::Signum, {"x"}, {"y"}},
    };
    auto math = MakeBauteil<TBTMath>();
    EXPECT_EQ(math->Praefix, QStringLiteral("MATH"));
    EXPECT_EQ(math->HelpId, 18495);
    // A new component starts at function index 0, Sin here.
    EXPECT_EQ(math->FunctionIndex(), 0);
    // Through every change of function, also between equal pin counts.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.function);
        math->SetFunction(c.function);
        ASSERT_EQ(math->InputCount, c.inputs.size());
        ASSERT_EQ(math->OutputCount, c.outputs.size());
        for (int i = 0; i < math->InputCount; ++i)
            EXPECT_EQ(math->Input(i).Name, c.inputs[i]);
        for (int i = 0; i < math->OutputCount; ++i)
            EXPECT_EQ(math->Output(i).Name, c.outputs[i]);
    }
    // Signum is the last of the 36 names; the record test below relies on 35 as the highest index.
    EXPECT_EQ(TBTMath::FunctionNames().size(), 36);
    EXPECT_EQ(TBTMath::FunctionNames()[24], QStringLiteral("x^y"));
    EXPECT_EQ(TBTMath::FunctionNames()[35], QStringLiteral("signum"));
    math->SetFunction(TBTMath::Lg10);
    // The hint ends with a carriage return and the function's name.
    EXPECT_TRUE(math->GetHint().endsWith(QStringLiteral("\rlg10")));
}

TEST(MathRecord, IndexAndPinsAreRepaired)
{
    auto math = MakeMath(TBTMath::Comp);
    QByteArray bytes = RecordWithMarker(*math);
    // The record is the component part followed by the function's own bytes; RecordWithMarker adds
    // the trailing marker read back as 4711.
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*math) + Bytes({2, 34, 3, 0x67, 0x12})).toHex(' '));
    auto back = MakeBauteil<TBTMath>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    // Reading the marker right after loading proves the load consumed exactly the math record.
    EXPECT_EQ(reader.ReadInteger(), 4711);
    EXPECT_EQ(back->FunctionIndex(), TBTMath::Comp);
    EXPECT_EQ(back->Output(0).Name, QStringLiteral("L"));

    // A function index outside the list, and pin counts that do not fit the
    // function: the index is clamped, the pins made to fit, the stream stays
    // aligned, and the step reads only pins that exist.
    struct Case {
        int storedIndex;
        int function;
        int inputs;
        int outputs;
    };
    // Each case gives the stored index and what must result: 200 is clamped to 35 and -5 to 0,
    // then the pins follow the clamped function, e.g. index 4 gets no input and one output.
    for (const Case c : {Case{200, 35, 1, 1}, Case{-5, 0, 1, 1}, Case{4, 4, 0, 1}, Case{32, 32, 2, 2}}) {
        SCOPED_TRACE(c.storedIndex);
        auto wrong = MakeMath(TBTMath::Sin);
        // Three pins a side fit none of the functions, so every case must repair the counts.
        wrong->SetInputCount(3);
        wrong->SetOutputCount(3);
        QByteArray record = ComponentPart(*wrong);
        ValueWriter writer(record);
        writer.WriteInteger(c.storedIndex);
        // Written after the index; reading 77 back shows the stream stayed aligned despite the
        // wrong pin counts.
        writer.WriteInteger(77);
        auto read = MakeBauteil<TBTMath>();
        ValueReader r(record);
        read->LoadFromStream(r, 41);
        EXPECT_EQ(r.ReadInteger(), 77);
        EXPECT_EQ(read->FunctionIndex(), c.function);
        EXPECT_EQ(read->InputCount, c.inputs);
        EXPECT_EQ(read->OutputCount, c.outputs);
        // Runs a step on the repaired component; it must touch only the pins that now exist.
        read->Calculate();
    }
}

using MathDialog = LogicDialogTest;

TEST_F(MathDialog, FunctionRowSetsThePins)
{
    auto math = MakeBauteil<TBTMath>();
    math->SetLabel(QStringLiteral("Winkel"));
    // The script edits the value but never presses OK, so the dialog ends with mrCancel and the
    // function must stay 0.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Value(0).Number = TBTMath::Comp; };
    EXPECT_EQ(math->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Math"));
    EXPECT_EQ(user.LastHelpContext, 18495);
    // Math offers only the function combo; the checks below pin its name, width, items and
    // starting value.
    ASSERT_EQ(user.LastRows.size(), 1u); // no option rows
    const TPropRow &row = user.LastRows[0];
    EXPECT_EQ(row.Kind, TPropKind::Combo);
    EXPECT_EQ(row.Name, QStringLiteral("Funktion"));
    EXPECT_EQ(row.Width, 80);
    EXPECT_EQ(row.Items, TBTMath::FunctionNames());
    EXPECT_EQ(row.Value.Number, 0);
    EXPECT_EQ(math->FunctionIndex(), 0);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = TBTMath::Comp;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(math->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(math->FunctionIndex(), TBTMath::Comp);
    EXPECT_EQ(math->InputCount, 2);
    EXPECT_EQ(math->OutputCount, 2);
    EXPECT_EQ(math->Output(1).Name, QStringLiteral("H"));

    // During a run the nets hold the pins: a function with the same pins is
    // taken, one with other pins waits for the run to end.
    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    // Pol has the same two inputs and two outputs as Comp, so it is taken while the simulation
    // runs and the outputs are renamed.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = TBTMath::Pol;
        dlg.Choose(PropertyDialog::mrOK);
    };
    math->EditProperties();
    EXPECT_EQ(math->FunctionIndex(), TBTMath::Pol);
    EXPECT_EQ(math->Output(0).Name, QStringLiteral("w"));
    // Sin would need one pin a side, so during the run the choice is not applied and Pol with its
    // two inputs stays.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = TBTMath::Sin;
        dlg.Choose(PropertyDialog::mrOK);
    };
    math->EditProperties();
    EXPECT_EQ(math->FunctionIndex(), TBTMath::Pol);
    EXPECT_EQ(math->InputCount, 2);
}

} // namespace
