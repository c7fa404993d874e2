/*
 * Tests for the adders, subtractors, multipliers and dividers, the range check and the limiter.
 * Each test drives inputs through InputDrivers, presets the outputs to values Calculate would
 * never write, calls Calculate and checks the result. An optional value stands for an input left
 * open, which reads 0. The tests also cover how non-finite results are handled, the levels written
 * by SimStart and SimStop, the input-count dialog, how damaged records are read back, and pixel
 * samples of the painted symbols.
 */
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/ArithmeticClasses.h"
#include "components/logic/BT_Arithmetik.h"
#include "components/logic/BT_Limiter.h"
#include "components/logic/BT_RangeCheck.h"
#include "core/SheetPicture.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Builds an arithmetic component from its registered class name, so that one table of cases can
// cover all four operations.
std::unique_ptr<TBTArithmetic> MakeArithmetic(const QString &className)
{
    ClassRegistry registry;
    RegisterArithmeticClasses(registry);
    auto obj = registry.CreateRegistered(className);
    auto *bt = dynamic_cast<TBTArithmetic *>(obj.get());
    // If the class is not an arithmetic component, nullptr is returned and the registry's pointer
    // still deletes the object.
    if (!bt)
        return nullptr;
    // Ownership passes to the returned pointer only after the cast has succeeded, so the object is
    // neither deleted twice nor lost.
    obj.release();
    return std::unique_ptr<TBTArithmetic>(bt);
}

using Value = std::optional<Extended>; // empty: the input stays open

struct ArithmeticCase {
    const char *cls;
    std::vector<Value> inputs;
    Extended expected;
};

TEST(Arithmetic, ResultsInPinOrder)
{
    // Inputs are applied in pin order, so Sub computes 10 - 3 - 2 = 5 and Div computes 100 / 5 /
    // -4 = -5. Open inputs read 0, so Sub with only the second input driven gives 0 - 4 = -4, and
    // Mul with an open input gives 0. Values such as 1e4000 lie beyond the range of double, so
    // they only work in Extended arithmetic.
    const ArithmeticCase cases[] = {
        {"TBTAdd", {1, 2}, 3},
        {"TBTAdd", {1.5L, 2.25L, -4}, -0.25L},
        {"TBTAdd", {{}, {}}, 0},
        {"TBTAdd", std::vector<Value>(16, Value(1.0L)), 16},
        {"TBTSub", {10, 3, 2}, 5},
        {"TBTSub", {7, {}, {}}, 7},
        {"TBTSub", {{}, 4}, -4},
        {"TBTMul", {2, -3, 4}, -24},
        {"TBTMul", {5, {}}, 0},
        {"TBTDiv", {10, 4}, 2.5L},
        {"TBTDiv", {100, 5, -4}, -5},
        // A divisor of exactly 0 gives 1e12 whatever the sign, also after
        // an earlier divisor that was not 0.
        {"TBTDiv", {10, {}}, 1e12L},
        {"TBTDiv", {-10, 0}, 1e12L},
        {"TBTDiv", {8, 2, 0}, 1e12L},
        {"TBTDiv", {0, 0}, 1e12L},
        // Results keep all 80 bits.
        {"TBTDiv", {1, 3}, 1.0L / 3.0L},
        {"TBTAdd", {1e4000L, 1e4000L}, 2e4000L},
        {"TBTMul", {1e-4000L, 1e4000L, 3}, 1e-4000L * 1e4000L * 3},
        {"TBTSub", {1, 1e-19L}, 1.0L - 1e-19L},
    };
    for (const ArithmeticCase &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " with " + std::to_string(c.inputs.size()) + " inputs");
        auto bt = MakeArithmetic(QString::fromLatin1(c.cls));
        ASSERT_TRUE(bt);
        bt->SetInputCount(int(c.inputs.size()));
        InputDrivers drivers(*bt);
        for (size_t i = 0; i < c.inputs.size(); ++i)
            if (c.inputs[i])
                drivers.Set(int(i), *c.inputs[i]);
        // A component that skipped writing would leave -123, which no case expects.
        bt->Output(0).Value = -123; // so a skipped write shows
        bt->Calculate();
        EXPECT_EQ(bt->Output(0).Value, c.expected);
    }
    // This shows that Extended is wider than double here, so the 1/3 case really checks the extra
    // bits.
    EXPECT_NE(1.0L / 3.0L, Extended(1.0 / 3.0));
}

// Nothing non-finite reaches the net: such a result leaves the output as it
// was.
TEST(Arithmetic, NonFiniteResultsKeepTheOutput)
{
    // Every case overflows or meets NaN or infinity: for example, max + max overflows to infinity,
    // and infinity times 0 is NaN.
    const ArithmeticCase cases[] = {
        {"TBTAdd", {kMaxExtended, kMaxExtended}, 0},
        {"TBTSub", {-kMaxExtended, kMaxExtended}, 0},
        {"TBTMul", {1e3000L, 1e3000L}, 0},
        {"TBTDiv", {1e4000L, 1e-4000L}, 0},
        {"TBTAdd", {kNaN, 1}, 0},
        {"TBTAdd", {kInf, 1}, 0},
        {"TBTMul", {kInf, 0}, 0},
        {"TBTDiv", {1, kNaN}, 0},
        {"TBTSub", {kInf, kInf}, 0},
    };
    for (const ArithmeticCase &c : cases) {
        SCOPED_TRACE(c.cls);
        auto bt = MakeArithmetic(QString::fromLatin1(c.cls));
        InputDrivers drivers(*bt);
        for (size_t i = 0; i < c.inputs.size(); ++i)
            drivers.Set(int(i), *c.inputs[i]);
        bt->Output(0).Value = 42;
        bt->Calculate();
        EXPECT_EQ(bt->Output(0).Value, 42.0L);
        // The next finite result is written again.
        drivers.Set(0, 6);
        drivers.Set(1, 2);
        bt->Calculate();
        EXPECT_TRUE(std::isfinite(bt->Output(0).Value));
        EXPECT_NE(bt->Output(0).Value, 42.0L);
    }
}

TEST(Arithmetic, StartAndStopWriteZeroInEveryRun)
{
    auto add = MakeBauteil<TBTAdd>();
    InputDrivers drivers(*add);
    drivers.Set(0, 2);
    drivers.Set(1, 3);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The output is preset to 9 so that the 0 written by SimStart shows, in both runs.
        add->Output(0).Value = 9;
        add->SimStart();
        EXPECT_EQ(add->Output(0).Value, 0.0L);
        add->Calculate();
        EXPECT_EQ(add->Output(0).Value, 5.0L);
        add->SimStop();
        EXPECT_EQ(add->Output(0).Value, 0.0L);
    }
}

// Each case gives the values for the inputs XH, X and XL, with the expected OL, OK and OH levels.
struct RangeCase {
    Value xh, x, xl;
    bool ol, ok, oh;
};

TEST(RangeCheck, BandIncludesItsLowerBoundOnly)
{
    // The band is XL <= X < XH: X = 0 with XL = 0 is inside, and X = 10 with XH = 10 is above it.
    // With crossed limits (XH 0, XL 10), X = 5 lies below XL and at or above XH, so both OL and OH
    // go HIGH.
    const RangeCase cases[] = {
        {10, 0, 0, false, true, false},
        {10, 10, 0, false, false, true},
        {10, -0.001L, 0, true, false, false},
        {10, 5, 0, false, true, false},
        {10, 9.999L, 0, false, true, false},
        // Crossed limits: between them both flags.
        {0, 5, 10, true, false, true},
        // Open inputs read 0: X = 0 lies at XH, so above.
        {{}, {}, {}, false, false, true},
        // A non-finite value compares as nothing.
        {10, kNaN, 0, false, false, false},
        {10, kInf, 0, false, false, true},
    };
    auto bt = MakeBauteil<TBTRangeCheck>();
    InputDrivers drivers(*bt);
    for (const RangeCase &c : cases) {
        const Value values[] = {c.xh, c.x, c.xl};
        for (int i = 0; i < 3; ++i)
            values[i] ? drivers.Set(i, *values[i]) : drivers.Open(i);
        for (int o = 0; o < 3; ++o)
            bt->Output(o).Value = 2.0L; // neither level
        bt->Calculate();
        SCOPED_TRACE(double(c.x.value_or(0)));
        EXPECT_EQ(bt->Output(TBTRangeCheck::OL).Value, c.ol ? 5.0L : 0.0L);
        EXPECT_EQ(bt->Output(TBTRangeCheck::OK).Value, c.ok ? 5.0L : 0.0L);
        EXPECT_EQ(bt->Output(TBTRangeCheck::OH).Value, c.oh ? 5.0L : 0.0L);
    }
}

TEST(RangeCheck, KeepsItsLevelsAcrossStartAndStop)
{
    auto bt = MakeBauteil<TBTRangeCheck>();
    InputDrivers drivers(*bt);
    drivers.Set(TBTRangeCheck::XH, 10);
    drivers.Set(TBTRangeCheck::X, 20);
    bt->Calculate();
    // Unlike the arithmetic components, SimStop and SimStart leave the levels alone, so OH stays
    // HIGH for X = 20 above XH = 10.
    bt->SimStop();
    bt->SimStart();
    EXPECT_TRUE(High(bt->Output(TBTRangeCheck::OH)));
    EXPECT_FALSE(bt->HasProperties);
}

// Each case gives EN, X and the high and low limits, with the expected output A and the two clip
// flags.
struct LimiterCase {
    Value en, x, hi, lo;
    Extended a;
    bool clipHigh, clipLow;
};

TEST(Limiter, ClipsWhileEnabled)
{
    // An open EN counts as enabled. A value equal to a limit is passed on without a clip flag.
    // With crossed limits (high 0, low 10), X = 5 is above high and below low, so both flags go
    // HIGH and A takes the low limit, 10. The limit 1 + 1e-18 cannot be told apart from 1 in a
    // double, but it must come back exactly.
    const LimiterCase cases[] = {
        {{}, 5, 10, 0, 5, false, false},
        {{}, 12, 10, 0, 10, true, false},
        {{}, -3, 10, 0, 0, false, true},
        {{}, 10, 10, 0, 10, false, false},
        {5, 12, 10, 0, 10, true, false},
        // "EN" LOW passes everything.
        {0, 12, 10, 0, 12, false, false},
        {0, -3, 10, 0, -3, false, false},
        // Open limits read 0.
        {{}, 3, {}, {}, 0, true, false},
        {{}, -3, {}, {}, 0, false, true},
        {{}, 0, {}, {}, 0, false, false},
        // Crossed limits (lo above hi): outside both the lower one wins.
        {{}, 5, 0, 10, 10, true, true},
        {{}, 20, 0, 10, 0, true, false},
        {{}, -5, 0, 10, 10, false, true},
        // 80-bit limits stay exact.
        {{}, 2, 1.0L + 1e-18L, 0, 1.0L + 1e-18L, true, false},
        // An infinite input is clipped to a finite limit.
        {{}, kInf, 10, 0, 10, true, false},
    };
    auto bt = MakeBauteil<TBTLimiter>();
    InputDrivers drivers(*bt);
    for (const LimiterCase &c : cases) {
        const Value values[] = {c.en, c.x, c.hi, c.lo};
        for (int i = 0; i < 4; ++i)
            values[i] ? drivers.Set(i, *values[i]) : drivers.Open(i);
        // -99 appears as no expected A, so each case shows that A was written.
        bt->Output(TBTLimiter::A).Value = -99;
        bt->Calculate();
        SCOPED_TRACE(double(c.x.value_or(0)));
        EXPECT_EQ(bt->Output(TBTLimiter::A).Value, c.a);
        EXPECT_EQ(High(bt->Output(TBTLimiter::ClpH)), c.clipHigh);
        EXPECT_EQ(High(bt->Output(TBTLimiter::ClpL)), c.clipLow);
    }
}

TEST(Limiter, NonFiniteValueToPassOnKeepsTheOutput)
{
    auto bt = MakeBauteil<TBTLimiter>();
    InputDrivers drivers(*bt);
    drivers.Set(TBTLimiter::LiH, 10);
    // With EN LOW the input would pass unchanged; a non-finite input leaves A at 7 and sets no
    // clip flag.
    for (Extended x : {kNaN, kInf, -kInf}) {
        drivers.Bit(TBTLimiter::EN, false);
        drivers.Set(TBTLimiter::IN, x);
        bt->Output(TBTLimiter::A).Value = 7;
        bt->Calculate();
        EXPECT_EQ(bt->Output(TBTLimiter::A).Value, 7.0L);
        EXPECT_FALSE(High(bt->Output(TBTLimiter::ClpH)));
    }
    // While enabled, NaN compares false against both limits, and A still keeps 7.
    drivers.Bit(TBTLimiter::EN, true);
    drivers.Set(TBTLimiter::IN, kNaN);
    bt->Calculate();
    EXPECT_EQ(bt->Output(TBTLimiter::A).Value, 7.0L);
}

TEST(Limiter, StartAndStopPutEveryOutputLow)
{
    auto bt = MakeBauteil<TBTLimiter>();
    InputDrivers drivers(*bt);
    drivers.Set(TBTLimiter::IN, 20);
    drivers.Set(TBTLimiter::LiH, 10);
    for (int run = 0; run < 2; ++run) {
        bt->Calculate();
        EXPECT_EQ(bt->Output(TBTLimiter::A).Value, 10.0L);
        EXPECT_TRUE(High(bt->Output(TBTLimiter::ClpH)));
        // SimStop writes 0 to A, ClpH and ClpL; the next Calculate in the second run writes the
        // clipped value again.
        bt->SimStop();
        for (int o = 0; o < 3; ++o)
            EXPECT_EQ(bt->Output(o).Value, 0.0L) << run << " " << o;
    }
}

using ArithmeticDialog = LogicDialogTest;

TEST_F(ArithmeticDialog, OneComboOfInputCounts)
{
    auto mul = MakeBauteil<TBTMul>();
    // Five inputs is index 3 in the items 2 to 16, which is the row value checked below.
    mul->SetInputCount(5);
    mul->Input(4).Inverted = true;
    mul->SetLabel(QStringLiteral("Mein Name"));
    EXPECT_EQ(mul->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Multiplizierer"));
    EXPECT_EQ(user.LastHelpContext, 18475);
    ASSERT_EQ(user.LastRows.size(), 1u); // no option rows
    const TPropRow &row = user.LastRows[0];
    EXPECT_EQ(row.Kind, TPropKind::Combo);
    EXPECT_EQ(row.Name, QStringLiteral("Eingänge"));
    EXPECT_EQ(row.Width, 64);
    EXPECT_EQ(row.Items.size(), 15);
    EXPECT_EQ(row.Items.front(), QStringLiteral("2"));
    EXPECT_EQ(row.Items.back(), QStringLiteral("16"));
    EXPECT_EQ(row.Value.Number, 3);
    // Cancel keeps the pins and their inversion.
    EXPECT_EQ(mul->InputCount, 5);
    EXPECT_TRUE(mul->Input(4).Inverted);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Index 1 means three inputs; the pins are rebuilt with the names E0 to E2 and without
        // inversion.
        dlg.Value(0).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(mul->EditProperties(), PropertyDialog::mrOK);
    ASSERT_EQ(mul->InputCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mul->Input(i).Name, QStringLiteral("E%1").arg(i));
        EXPECT_FALSE(mul->Input(i).Inverted);
    }

    // With language 2 both the caption and the row name come in French.
    Sprachen::SetLanguageIndex(2);
    auto sub = MakeBauteil<TBTSub>();
    sub->EditProperties();
    EXPECT_EQ(user.LastCaption, QStringLiteral("Soustraction"));
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Entrées"));
}

// Pin counts from a damaged record come back into the class's range, and
// the object after it is still read from its own place.
TEST(ArithmeticRecord, DamagedPinCountsAreClamped)
{
    struct Case {
        std::function<std::unique_ptr<TIOBauteil>()> make;
        int inputs, outputs;        // written
        int wantInputs, wantOutputs; // after reading
    };
    // Add is raised from 1 input to 2, and Div is cut from 40 inputs to 16 with its 0 outputs
    // raised to 1. Sub keeps 9 inputs. The range check gets its three inputs and three outputs
    // back, and the limiter gets four inputs and three outputs.
    const Case cases[] = {
        {[] { return MakeBauteil<TBTAdd>(); }, 1, 1, 2, 1},
        {[] { return MakeBauteil<TBTDiv>(); }, 40, 0, 16, 1},
        {[] { return MakeBauteil<TBTSub>(); }, 9, 1, 9, 1},
        {[] { return MakeBauteil<TBTRangeCheck>(); }, 0, 1, 3, 3},
        {[] { return MakeBauteil<TBTLimiter>(); }, 2, 5, 4, 3},
    };
    for (const Case &c : cases) {
        auto source = c.make();
        source->SetInputCount(c.inputs);
        source->SetOutputCount(c.outputs);
        const QByteArray bytes = RecordWithMarker(*source);
        auto back = c.make();
        ValueReader reader(bytes);
        back->LoadFromStream(reader, 41);
        // Reading the marker 4711 proves that the reader stopped at the end of the record,
        // whatever counts it held.
        EXPECT_EQ(reader.ReadInteger(), 4711);
        EXPECT_EQ(back->InputCount, c.wantInputs);
        EXPECT_EQ(back->OutputCount, c.wantOutputs);
        back->SimStart();
        // Calculate runs right after SimStart, with the repaired pin counts.
        back->Calculate(); // reads and writes only pins that exist
    }
}

// The record is the component record alone.
TEST(ArithmeticRecord, NoFieldsOfTheirOwn)
{
    auto div = MakeBauteil<TBTDiv>();
    div->SetInputCount(4);
    QByteArray bytes;
    ValueWriter writer(bytes);
    div->SaveToStream(writer);
    // Comparing hex dumps makes a failure show the differing bytes.
    EXPECT_EQ(bytes.toHex(' '), ComponentPart(*div).toHex(' '));
}

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

TEST(ArithmeticSymbols, SignsAndPictures)
{
    // At zoom 20 each sheet unit becomes many pixels, so the box checks can count pixels.
    constexpr double kZoom = 20.0;
    auto div = MakeBauteil<TBTDiv>();
    QPoint m = div->BodyCentre();
    {
        SheetPicture pic(kZoom, QPoint(div->Body.Left, div->Body.Top), QSize(div->Body.Width(), div->Body.Height()));
        pic.Paint(*div);
        // "/" of height 80 from (xm - 20, ym - 50).
        EXPECT_GT(pic.Count(QRectF(m.x() - 20, m.y() - 50, 40, 80), kBlack), 20);
        EXPECT_EQ(pic.Count(QRectF(m.x() - 45, m.y() - 50, 20, 80), kBlack), 0);
    }

    auto rgc = MakeBauteil<TBTRangeCheck>();
    m = rgc->BodyCentre();
    SheetPicture pic(kZoom, QPoint(rgc->Body.Left, rgc->Body.Top), QSize(rgc->Body.Width(), rgc->Body.Height()));
    pic.Paint(*rgc);
    // Points a few units from the centre sample the band, the regions below and above it, the line
    // through it, the frame and the arrow, each in its own colour.
    EXPECT_EQ(pic.At(m.x() + 20, m.y() + 2), QColor(192, 192, 192));  // the band
    EXPECT_EQ(pic.At(m.x() - 19, m.y() + 15), QColor(0, 0, 255));     // below it
    EXPECT_EQ(pic.At(m.x() + 19, m.y() - 23), QColor(255, 0, 0));     // above it
    EXPECT_EQ(pic.At(m.x() + 5, m.y() - 9), QColor(0, 128, 0));       // through it
    EXPECT_EQ(pic.At(m.x() - 30, m.y() + 10), kBlack);                // the frame
    EXPECT_EQ(pic.At(m.x(), m.y() - 25), kBlack);                     // the arrow

    auto lim = MakeBauteil<TBTLimiter>();
    m = lim->BodyCentre();
    SheetPicture limPic(kZoom, QPoint(lim->Body.Left, lim->Body.Top), QSize(lim->Body.Width(), lim->Body.Height()));
    limPic.Paint(*lim);
    EXPECT_EQ(limPic.At(m.x() + 35, m.y() - 14), kBlack);
    EXPECT_EQ(limPic.At(m.x(), m.y() + 20), kBlack);
    EXPECT_EQ(limPic.At(m.x() - 22, m.y() + 16), kRed);
    EXPECT_EQ(limPic.At(m.x() + 22, m.y() - 44), kRed);
    // The red samples follow the limiter's transfer line, whose middle slope passes through the
    // centre, with black axes.
    EXPECT_EQ(limPic.At(m.x(), m.y() - 14), kRed); // the slope crosses the axis origin
}

} // namespace
