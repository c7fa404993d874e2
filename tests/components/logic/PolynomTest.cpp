/*
 * Tests ExtMath::Power and the polynomial element, whose output is the sum of Ci·X^i. Its input
 * count is the order plus two: X, then C0 to Cn. Overflowing or non-finite results give 1e99. A
 * spin row in the dialog sets the order. The stream record carries only the input count, which is
 * brought back into the range 2 to 17 on reading.
 */
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Polynom.h"
#include "components/logic/ExtMath.h"
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

TEST(ExtMath, Power)
{
    struct Case {
        Extended base, exponent;
        std::optional<Extended> result;
    };
    // A missing result means no value: zero to a negative power, a negative base with a
    // non-integral exponent, results beyond the 80-bit range (10^4933 and 1e-10^-500 both pass the
    // largest long double), and non-finite operands.
    const Case cases[] = {
        {0, 0, 1},
        {5, 0, 1},
        {0, 3, 0},
        {0, 0.5L, 0},
        {0, -1, std::nullopt},
        {-2, 3, -8},
        {-2, 2, 4},
        {2, -2, 0.25L},
        {2, 64, 18446744073709551616.0L},
        {3, 40, 12157665459056928801.0L}, // needs the 64-bit mantissa
        {-8, 1.0L / 3, std::nullopt},
        {10, 4933, std::nullopt},
        {1e-10L, -500, std::nullopt},
        {1e3000L, 2, std::nullopt},
        {kNaN, 2, std::nullopt},
        {2, kInf, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.base));
        SCOPED_TRACE(double(c.exponent));
        const auto r = ExtMath::Power(c.base, c.exponent);
        // Presence is asserted first, so an absent result is never dereferenced.
        ASSERT_EQ(r.has_value(), c.result.has_value());
        if (r) {
            EXPECT_EQ(*r, *c.result);
        }
    }
    // Non-integral exponents are only checked within a tolerance, not exactly.
    EXPECT_NEAR(double(*ExtMath::Power(8, 1.0L / 3)), 2.0, 1e-15);
    EXPECT_NEAR(double(*ExtMath::Power(2, 0.5L)), 1.4142135623730951, 1e-15);
    // The largest integral exponents end at once.
    EXPECT_FALSE(ExtMath::Power(10, 2147483647));
    // Underflow to exactly zero still counts as a result, unlike overflow.
    EXPECT_EQ(*ExtMath::Power(0.5L, 2147483647), 0.0L);
}

// One case of the polynomial element; inputs must hold order + 2 entries.
struct PolyCase {
    const char *what;
    int order;
    std::vector<std::optional<Extended>> inputs; // X, C0, C1, ...; empty: open
    Extended y;
};

TEST(Polynom, SumOfTheTerms)
{
    // Worked case "order 2": 1 + 0·3 + 2·3² = 19. Open coefficients count as 0, so "open
    // coefficients" gives 1 + 3·2 = 7. With X open, 0^0 = 1 leaves only C0, which is 2.
    const PolyCase cases[] = {
        {"order 2", 2, {3, 1, 0, 2}, 19},
        {"0^0 counts as 1", 2, {0, 4, 5, 6}, 4},
        {"open coefficients", 3, {2, 1, 3, {}, {}}, 7},
        {"open X", 1, {{}, 2, 9}, 2},
        {"order 0", 0, {8, 3}, 3},
        {"order 15", 15, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 65535},
        {"negative x", 3, {-2, 0, 0, 0, 1}, -8},
        {"80 bits", 2, {1e2000L, 0, 0, 1}, 1e2000L * 1e2000L},
        {"power overflows", 2, {1e3000L, 0, 0, 1}, 1e99L},
        {"even with a zero coefficient", 2, {1e3000L, 0, 0, 0}, 1e99L},
        {"product overflows", 1, {1e4000L, 0, 1e4000L}, 1e99L},
        {"sum overflows", 1, {1, kMaxExtended, kMaxExtended}, 1e99L},
        {"non-finite x", 1, {kNaN, 1, 1}, 1e99L},
        {"non-finite coefficient", 1, {0, kInf, 1}, 1e99L},
    };
    for (const PolyCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto poly = MakeBauteil<TBTPolynom>();
        // X plus the coefficients C0 to Cn makes order + 2 inputs.
        poly->SetInputCount(c.order + 2);
        ASSERT_EQ(int(c.inputs.size()), c.order + 2);
        InputDrivers drivers(*poly);
        // Entries left empty stay undriven, so open pins take part in the sum as they are.
        for (size_t i = 0; i < c.inputs.size(); ++i)
            if (c.inputs[i])
                drivers.Set(int(i), *c.inputs[i]);
        poly->Calculate();
        // Exact equality: the 80-bit sum must match, including the 1e99 marker for failures.
        EXPECT_EQ(poly->Output(0).Value, c.y);
    }
}

// Start and stop leave the output level untouched.
TEST(Polynom, NoStartLevels)
{
    auto poly = MakeBauteil<TBTPolynom>();
    poly->Output(0).Value = 12;
    poly->SimStart();
    poly->SimStop();
    EXPECT_EQ(poly->Output(0).Value, 12.0L);
}

using PolynomDialog = LogicDialogTest;

TEST_F(PolynomDialog, OrderSpinSetsTheInputs)
{
    auto poly = MakeBauteil<TBTPolynom>();
    poly->SetLabel(QStringLiteral("Kennlinie"));
    EXPECT_EQ(poly->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Polynom"));
    EXPECT_EQ(user.LastHelpContext, 18496);
    ASSERT_EQ(user.LastRows.size(), 1u);
    const TPropRow &row = user.LastRows[0];
    EXPECT_EQ(row.Kind, TPropKind::Spin);
    EXPECT_EQ(row.Name, QStringLiteral("n-Polynom"));
    EXPECT_EQ(row.Width, 80);
    EXPECT_EQ(row.Minimum, 0);
    EXPECT_EQ(row.Maximum, 15);
    // The default order 1 matches the three inputs X, C0 and C1.
    EXPECT_EQ(row.Value.Number, 1);
    EXPECT_EQ(poly->InputCount, 3);

    const auto choose = [this](int order) {
        user.OnShow = [order](ScriptedPropertyDialog &dlg) {
            dlg.Value(0).Number = order;
            dlg.Choose(PropertyDialog::mrOK);
        };
    };
    choose(3);
    poly->EditProperties();
    QStringList names;
    for (int i = 0; i < poly->InputCount; ++i)
        names << poly->Input(i).Name;
    EXPECT_EQ(names, QStringList({"X", "C0", "C1", "C2", "C3"}));
    EXPECT_EQ(poly->Output(0).Name, QStringLiteral("Y"));
    choose(1);
    poly->EditProperties();
    // Lowering the order removes the surplus coefficient pins again.
    EXPECT_EQ(poly->InputCount, 3);
    EXPECT_EQ(poly->Input(2).Name, QStringLiteral("C1"));

    Sprachen::SetLanguageIndex(1);
    poly->EditProperties();
    EXPECT_EQ(user.LastCaption, QStringLiteral("Polynomial"));
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("n-Polynom")); // untranslated
}

TEST(PolynomRecord, InputCountCarriesTheOrder)
{
    struct Case {
        int stored, read;
    };
    // A stored count of 1 reads back as 2, which is order 0, and 30 reads back as 17, which is
    // order 15; 5 and 17 come back as stored.
    for (const Case c : {Case{5, 5}, Case{17, 17}, Case{1, 2}, Case{30, 17}}) {
        auto source = MakeBauteil<TBTPolynom>();
        source->SetInputCount(c.stored);
        const QByteArray bytes = RecordWithMarker(*source);
        // The record adds nothing after the component part; chopped(3) drops the three marker
        // bytes.
        EXPECT_EQ(bytes.chopped(3).toHex(' '), ComponentPart(*source).toHex(' '));
        auto back = MakeBauteil<TBTPolynom>();
        ValueReader reader(bytes);
        back->LoadFromStream(reader, 41);
        // Reading the marker afterwards proves the load stopped exactly at the end of the record.
        EXPECT_EQ(reader.ReadInteger(), 4711);
        EXPECT_EQ(back->InputCount, c.read);
        EXPECT_EQ(back->Order(), c.read - 2);
        // A load with a clamped count must still leave the element able to calculate.
        back->Calculate();
    }
}

} // namespace
