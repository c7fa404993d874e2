/*
 * Tests how a component reads its inputs and writes its outputs: bits, numbers, levels, words and
 * texts. This includes inversion, text pins and nets where several outputs combine. Bench links
 * one input to a numeric or a text driver, and Net gives two or three outputs a shared NetOutputs
 * list. A write recomputes the Value of every output on the net from each output's OwnValue
 * contribution. An input reads its driver's Value or text at the moment of the call.
 */
#include "core/model/Iobt.h"
#include "support/ScopedSettings.h"
#include "support/TestBauteil.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <optional>

using testsupport::ScopedLocale;
using testsupport::TTestBauteil;

namespace {

// One driving component with a numeric output A0 and a text output "$T",
// and one reading component with a single input.
struct Bench {
    // Two outputs, so output 1 can be renamed into a text pin.
    std::unique_ptr<TTestBauteil> source = MakeBauteil<TTestBauteil>(0, 2);
    std::unique_ptr<TTestBauteil> sink = MakeBauteil<TTestBauteil>(1, 0);

    // The "$" prefix makes output 1 a text driver.
    Bench() { source->Output(1).SetName(QStringLiteral("$T")); }
    TBauteilPin &Numeric() { return source->Output(0); }
    TBauteilPin &Text() { return source->Output(1); }
    TBauteilPin &In() { return sink->Input(0); }
};

struct ReadCase {
    const char *what;
    // At most one of value and text is set. If neither is set, the input has no driver.
    std::optional<Extended> value;    // numeric driver, or
    std::optional<QString> text;      // text driver, or neither: unconnected
    bool inverted;
    bool bit;
    Extended number;
    int word;
    Extended level;
    QString asText;
};

} // namespace

TEST(PinRules, Reading)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    // Numbers read as texts use a comma. A bit is high from 2.5 upward, so 2.4999 is low. A word
    // is the number rounded half to even and clamped to 0 … 65535 (for example 0.5 → 0, 33.5 → 34,
    // 70000 → 65535). Inversion negates the number and the bit, and the inverted level is 0 or 5.
    // A text driver gives 5 if it contains "true" in any case, otherwise the number in its text.
    const ReadCase cases[] = {
        {"unconnected", {}, {}, false, true, 0, 0, 5, QString()},
        {"unconnected inverted", {}, {}, true, false, 0, 0, 0, QString()},
        {"HIGH", 5.0L, {}, false, true, 5, 5, 5, QStringLiteral("5")},
        {"HIGH inverted", 5.0L, {}, true, false, -5, 0, 0, QStringLiteral("5")},
        {"exactly 2.5", 2.5L, {}, false, true, 2.5L, 2, 2.5L, QStringLiteral("2,5")},
        {"exactly 2.5 inverted", 2.5L, {}, true, false, -2.5L, 0, 5, QStringLiteral("2,5")},
        {"just below 2.5", 2.4999L, {}, false, false, 2.4999L, 2, 2.4999L, QStringLiteral("2,4999")},
        {"-1", -1.0L, {}, false, false, -1, 0, -1, QStringLiteral("-1")},
        {"-1 inverted", -1.0L, {}, true, true, 1, 1, 5, QStringLiteral("-1")},
        {"70000", 70000.0L, {}, false, true, 70000, 65535, 70000, QStringLiteral("70000")},
        {"70000 inverted", 70000.0L, {}, true, false, -70000, 0, 0, QStringLiteral("70000")},
        {"0.5", 0.5L, {}, false, false, 0.5L, 0, 0.5L, QStringLiteral("0,5")},
        {"1.5", 1.5L, {}, false, false, 1.5L, 2, 1.5L, QStringLiteral("1,5")},
        {"1.5 inverted", 1.5L, {}, true, true, -1.5L, 0, 5, QStringLiteral("1,5")},
        {"32.5", 32.5L, {}, false, true, 32.5L, 32, 32.5L, QStringLiteral("32,5")},
        {"33.5", 33.5L, {}, false, true, 33.5L, 34, 33.5L, QStringLiteral("33,5")},
        {"65535.5", 65535.5L, {}, false, true, 65535.5L, 65535, 65535.5L, QStringLiteral("65535,5")},
        {"3.7 level unclamped", 3.7L, {}, false, true, 3.7L, 4, 3.7L, QStringLiteral("3,7")},
        {"3.7 inverted", 3.7L, {}, true, false, -3.7L, 0, 0, QStringLiteral("3,7")},
        {"NaN", nan, {}, false, false, nan, 0, nan, QStringLiteral("NAN")},
        {"text true", {}, QStringLiteral("true"), false, true, 5, 5, 5, QStringLiteral("true")},
        {"text TRUE inside", {}, QStringLiteral("ist TRUE?"), false, true, 5, 5, 5, QStringLiteral("ist TRUE?")},
        {"text true inverted", {}, QStringLiteral("True"), true, false, -5, 0, 0, QStringLiteral("True")},
        {"text number", {}, QStringLiteral("12,5"), false, true, 12.5L, 12, 12.5L, QStringLiteral("12,5")},
        {"text number with point", {}, QStringLiteral("1.5"), false, false, 1.5L, 2, 1.5L, QStringLiteral("1.5")},
        {"text without digits", {}, QStringLiteral("false"), false, false, 0, 0, 0, QStringLiteral("false")},
        {"empty text", {}, QString(), false, false, 0, 0, 0, QString()},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.In().Inverted = c.inverted;
        if (c.value) {
            b.Numeric().Value = *c.value;
            // The unused field on each driver is set to a decoy value, so a read from the wrong
            // field would fail.
            b.Numeric().Text = QStringLiteral("99"); // a numeric pin's text plays no part
            b.In().Driver = &b.Numeric();
        } else if (c.text) {
            b.Text().SetText(*c.text);
            b.Text().Value = 77; // the number comes from the text, not the stored value
            b.In().Driver = &b.Text();
        }
        EXPECT_EQ(b.sink->ReadInputBit(0), c.bit);
        const Extended number = b.sink->ReadInputValue(0);
        const Extended level = b.sink->ReadInputLevel(0);
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(number));
            EXPECT_TRUE(std::isnan(level));
        } else {
            EXPECT_EQ(number, c.number);
            EXPECT_EQ(level, c.level);
        }
        EXPECT_EQ(b.sink->ReadInputWord(0), c.word);
        EXPECT_EQ(b.sink->ReadInputText(0), c.asText);
    }
}

// The driver being a text pin decides the result. Renaming the input to "$In" still gives the
// numeric driver's value formatted as text.
TEST(PinRules, TextPinIsDecidedByTheDriverNotTheInput)
{
    Bench b;
    b.In().SetName(QStringLiteral("$In"));
    b.Numeric().Value = 0.25L;
    b.In().Driver = &b.Numeric();
    EXPECT_EQ(b.sink->ReadInputText(0), QStringLiteral("0,25"));
    EXPECT_EQ(b.sink->ReadInputValue(0), 0.25L);
}

TEST(PinRules, NumberTextsUseCommaInEveryLocale)
{
    // Both locales give the same text, so the comma comes from the read rules, not from the
    // locale.
    for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const ScopedLocale scoped(locale);
        Bench b;
        b.Numeric().Value = -1234.5L;
        b.In().Driver = &b.Numeric();
        EXPECT_EQ(b.sink->ReadInputText(0), QStringLiteral("-1234,5"));
        b.Text().SetText(QStringLiteral("0,5"));
        b.In().Driver = &b.Text();
        EXPECT_EQ(b.sink->ReadInputValue(0), 0.5L);
    }
}

TEST(PinRules, SingleOutputWritesStraightToValue)
{
    auto c = MakeBauteil<TTestBauteil>(0, 1);
    TBauteilPin &out = c->Output(0);
    ASSERT_TRUE(out.NetOutputs.empty());

    c->WriteOutputBit(0, true);
    EXPECT_EQ(out.Value, 5.0L);
    c->WriteOutputBit(0, false);
    EXPECT_EQ(out.Value, 0.0L);
    c->WriteOutputValue(0, 3.7L);
    EXPECT_EQ(out.Value, 3.7L);
    c->WriteOutputLevel(0, 3.0L);
    EXPECT_EQ(out.Value, 3.0L);
    // The output is not on a net, so the write goes straight to Value and OwnValue stays
    // untouched.
    EXPECT_EQ(out.OwnValue, 0.0L); // only nets of several outputs keep a contribution

    // A net of one output (after preparation) behaves the same.
    out.NetOutputs = {&out};
    c->WriteOutputValue(0, -8.0L);
    EXPECT_EQ(out.Value, -8.0L);
    EXPECT_EQ(out.OwnValue, 0.0L);

    // Inversion flips a written bit and negates a written number.
    out.Inverted = true;
    c->WriteOutputBit(0, true);
    EXPECT_EQ(out.Value, 0.0L);
    c->WriteOutputBit(0, false);
    EXPECT_EQ(out.Value, 5.0L);
    c->WriteOutputValue(0, 2.0L);
    EXPECT_EQ(out.Value, -2.0L);
}

TEST(PinRules, InvertedLevel)
{
    struct Case {
        Extended in;
        Extended inverted;
    };
    // An inverted level write swaps 5 and 0 and negates any other value, so 3 becomes −3.
    const Case cases[] = {{5.0L, 0.0L}, {0.0L, 5.0L}, {3.0L, -3.0L}, {-2.0L, 2.0L}, {2.5L, -2.5L}};
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.in));
        auto comp = MakeBauteil<TTestBauteil>(0, 2);
        comp->Output(0).Inverted = true;
        comp->WriteOutputLevel(0, c.in);
        EXPECT_EQ(comp->Output(0).Value, c.inverted);
        // Output 1 is not inverted and passes the level through.
        comp->WriteOutputLevel(1, c.in);
        EXPECT_EQ(comp->Output(1).Value, c.in);

        // On a net the level is the output's contribution, negated only once.
        TBauteilPin &a = comp->Output(0);
        TBauteilPin &b = comp->Output(1);
        a.NetOutputs = {&a, &b};
        b.NetOutputs = {&a, &b};
        b.OwnValue = 1.0L;
        // On a net, the inverted level becomes a's contribution, and each output's Value is that
        // contribution plus b's 1.
        comp->WriteOutputLevel(0, c.in);
        EXPECT_EQ(a.OwnValue, c.inverted);
        EXPECT_EQ(a.Value, c.inverted + 1.0L);
        EXPECT_EQ(b.Value, c.inverted + 1.0L);
    }
}

namespace {

// Three components whose outputs A0 share one net.
struct Net {
    std::unique_ptr<TTestBauteil> a = MakeBauteil<TTestBauteil>(0, 1);
    std::unique_ptr<TTestBauteil> b = MakeBauteil<TTestBauteil>(0, 1);
    std::unique_ptr<TTestBauteil> c = MakeBauteil<TTestBauteil>(0, 1);

    // The list of all three outputs is cut to the given count, so by default C is not on the net.
    explicit Net(int outputs = 2)
    {
        std::vector<TBauteilPin *> all{&A(), &B(), &C()};
        all.resize(size_t(outputs));
        for (TBauteilPin *p : all)
            p->NetOutputs = all;
    }
    TBauteilPin &A() { return a->Output(0); }
    TBauteilPin &B() { return b->Output(0); }
    TBauteilPin &C() { return c->Output(0); }
};

} // namespace

// A bit write sets the writer's contribution and then ORs all contributions: the net is 5 if any
// of them is high.
TEST(PinRules, WiredOrOfBits)
{
    Net net;
    net.a->WriteOutputBit(0, true);
    EXPECT_EQ(net.A().Value, 5.0L);
    EXPECT_EQ(net.B().Value, 5.0L);
    net.b->WriteOutputBit(0, false);
    EXPECT_EQ(net.A().Value, 5.0L);
    EXPECT_EQ(net.B().Value, 5.0L);
    net.a->WriteOutputBit(0, false);
    EXPECT_EQ(net.A().Value, 0.0L);
    EXPECT_EQ(net.B().Value, 0.0L);

    // An inverted output contributes its negated bit.
    net.B().Inverted = true;
    net.b->WriteOutputBit(0, false);
    EXPECT_EQ(net.B().OwnValue, 5.0L);
    EXPECT_EQ(net.A().Value, 5.0L);
}

TEST(PinRules, ExactlyHalfDoesNotMakeTheWiredOrHigh)
{
    Net net;
    // On a bit write, a contribution of exactly 2.5 counts as low, so the OR gives 0, while
    // 2.5000001 counts as high.
    net.a->WriteOutputValue(0, 2.5L);
    net.b->WriteOutputBit(0, false);
    EXPECT_EQ(net.A().Value, 0.0L);
    EXPECT_EQ(net.B().Value, 0.0L);

    net.a->WriteOutputValue(0, 2.5000001L);
    net.b->WriteOutputBit(0, false);
    EXPECT_EQ(net.A().Value, 5.0L);
    EXPECT_EQ(net.B().Value, 5.0L);
}

// Number writes sum the contributions of all outputs on the net, and each output keeps its own
// share in OwnValue.
TEST(PinRules, NumbersOnOneNetAdd)
{
    Net net;
    net.a->WriteOutputValue(0, 2.0L);
    EXPECT_EQ(net.A().Value, 2.0L);
    EXPECT_EQ(net.B().Value, 2.0L); // B never wrote: its contribution is 0
    net.b->WriteOutputValue(0, 3.0L);
    EXPECT_EQ(net.A().Value, 5.0L);
    EXPECT_EQ(net.B().Value, 5.0L);
    EXPECT_EQ(net.A().OwnValue, 2.0L);
    EXPECT_EQ(net.B().OwnValue, 3.0L);

    // An inverted output adds its negated number: 2 + (−3) = −1.
    net.B().Inverted = true;
    net.b->WriteOutputValue(0, 3.0L);
    EXPECT_EQ(net.A().Value, -1.0L);

    // The sum is taken in extended precision.
    net.B().Inverted = false;
    net.a->WriteOutputValue(0, 0.1L);
    net.b->WriteOutputValue(0, 0.2L);
    // The sum is compared with the same sum in long double, not with 0.3.
    EXPECT_EQ(net.A().Value, 0.1L + 0.2L);
}

TEST(PinRules, AnOutputThatNeverWroteKeepsItsLastContribution)
{
    Net net(3);
    // An output on the net that never writes keeps its stored contribution, and that value still
    // counts in sums and ORs.
    net.C().OwnValue = 10.0L; // left over from an earlier run
    net.a->WriteOutputValue(0, 2.0L);
    EXPECT_EQ(net.A().Value, 12.0L);
    EXPECT_EQ(net.B().Value, 12.0L);
    EXPECT_EQ(net.C().Value, 12.0L);
    net.b->WriteOutputBit(0, false);
    // The bit write gives B a low contribution, and the OR of 2, 0 and 10 is high, so every output
    // reads 5.
    EXPECT_EQ(net.C().Value, 5.0L); // 10 and 2 are both above the threshold
}

TEST(PinRules, TextWriteLeavesTheNetAlone)
{
    Net net;
    net.A().SetName(QStringLiteral("$Out"));
    net.B().Value = 3.0L;
    net.B().OwnValue = 3.0L;
    net.A().Inverted = true; // plays no part for texts
    // A text write stores the text and sets the writer's Value from it: "true" gives 5, a comma
    // number gives its value. Inversion, OwnValue and the other outputs on the net stay untouched.
    net.a->WriteOutputText(0, QStringLiteral("true"));
    EXPECT_EQ(net.A().Text, QStringLiteral("true"));
    EXPECT_EQ(net.A().Value, 5.0L);
    EXPECT_EQ(net.A().OwnValue, 0.0L);
    EXPECT_EQ(net.B().Value, 3.0L);
    EXPECT_EQ(net.B().OwnValue, 3.0L);

    net.a->WriteOutputText(0, QStringLiteral("-4,25"));
    EXPECT_EQ(net.A().Value, -4.25L);
    EXPECT_EQ(net.A().GetText(), QStringLiteral("-4,25"));
}

TEST(PinRules, InputReadsTheDriverAtThatMoment)
{
    Net net;
    auto sink = MakeBauteil<TTestBauteil>(1, 0);
    // Every output on the net holds the combined Value, so an input may be driven by any of them.
    sink->Input(0).Driver = &net.B(); // any output of the net carries the combined value
    net.a->WriteOutputBit(0, true);
    EXPECT_TRUE(sink->ReadInputBit(0));
    EXPECT_EQ(sink->ReadInputLevel(0), 5.0L);
    net.a->WriteOutputBit(0, false);
    EXPECT_FALSE(sink->ReadInputBit(0));
}
