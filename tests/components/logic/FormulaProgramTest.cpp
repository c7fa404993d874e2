// The compiled formula program against the rewriting evaluator, which is
// the reference: the same result text for the same formula and inputs;
// forms the compiler does not accept stay with the rewriting.
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Formel.h"
#include "components/logic/Formel_Berechnung.h"
#include "components/logic/FormulaProgram.h"
#include "core/program/Publics.h"
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The rewriting's result text, as the component feeds the evaluator.
QString Rewritten(const QString &formula, const std::vector<Extended> &inputs)
{
    QString text = Formel_Berechnung::SubstituteInputs(formula, inputs.data(), int(inputs.size()));
    Formel_Berechnung::CleanSigns(text);
    return Formel_Berechnung::EvaluateFormula(text);
}

// The compiled program's result text; nothing when the compiler does not
// accept the formula with these inputs.
std::optional<QString> Compiled(const QString &formula, const std::vector<Extended> &inputs)
{
    const int count = int(inputs.size());
    const uint32_t named = FormulaProgram::NamedInputs(formula, count);
    uint32_t negative = 0;
    std::vector<double> magnitudes(size_t(FormulaProgram::kMaxInputs), 0.0);
    for (int n = 0; n < count; ++n) {
        if (!((named >> n) & 1))
            continue;
        const auto r = FormulaNumbers::Round(inputs[size_t(n)]);
        if (!r)
            return std::nullopt;
        magnitudes[size_t(n)] = r->magnitude;
        negative |= r->negative ? 1u << n : 0;
    }
    const auto program = FormulaProgram::Compile(formula, count, negative);
    if (!program)
        return std::nullopt;
    const auto result = program->Run(magnitudes.data());
    return result ? Formel_Berechnung::NumberText(*result) : QStringLiteral("#");
}

TEST(FormulaProgram, GivesTheRewritingsResultWhereItAcceptsTheFormula)
{
    struct Case {
        const char *formula;
        std::vector<Extended> inputs;
        bool accepted;
    };
    const Case cases[] = {
        // Grouping: powers right to left and before divisions, divisions
        // before multiplications, differences before sums.
        {"2*3+4*5", {0}, true},
        {"8/2*4", {0}, true},
        {"2*8/3*7/9", {0}, true},
        {"2^3^2", {0}, true},
        {"1/3*3", {0}, true},
        {"1-2+3-4-5+6", {0}, true},
        {"0.1+0.2-0.3", {0}, true},
        {"1E+5*2-1.5E-3", {0}, true},
        {"0.12345678901234567+1", {0}, true},
        // Signs: a sign in front of a power applies to the power; after an
        // operator it belongs to the operand.
        {"-2^2", {0}, true},
        {"(-2)^2", {0}, true},
        {"2*-3", {0}, true},
        {"2^-2^2", {0}, true},
        {"3*-2^2/4", {0}, true},
        {"+5+3", {0}, true},
        {"3---2", {0}, false}, // a sign run the cleaning leaves
        {"2^3^-2", {0}, false}, // the operand ends at that sign
        // Inputs: the substituted sign merges with the signs around it.
        {"E0^2", {-4}, true},
        {"(E0)^2", {-4}, true},
        {"2-E0", {-3}, true},
        {"2*E0+E1/E0", {-3, 7}, true},
        {"E0+SIN(SIN(E0+-(-(E0))+-(-(E0))))", {-1}, true},
        {"E10-E1", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 30}, true},
        {"2E3", {0, 0, 0, 5}, false}, // digits run into the value
        {"E0E1", {1, 2}, false},
        // Functions, errors, zeros.
        {"SIN(0.5)^2+COS(0.5)^2+LOG(1000)*LN(2)", {0}, true},
        {"INT(-2.5)+ABS(-1.5)", {0}, true},
        {"LN(0)", {0}, true},
        {"1/(E0-E0)", {3}, true},
        {"(-2)^0.5", {0}, true},
        {"0^-1+0^0", {0}, true},
        {"(-2)^3+(-2)^-2", {0}, true},
        {"1E300*1E300", {0}, true},
        {"1E-300*1E-300-1E-320", {0}, true},
        {"E0-E0-E0", {1e-320L}, true},
        // Not accepted: the rewriting decides.
        {"(1+2", {0}, false},
        {"5+", {0}, false},
        {"TAN(1)", {0}, false},
        {"", {0}, false},
        {"2(3)", {0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        const QString formula = QString::fromLatin1(c.formula);
        const std::optional<QString> compiled = Compiled(formula, c.inputs);
        EXPECT_EQ(compiled.has_value(), c.accepted);
        if (compiled) {
            EXPECT_EQ(compiled->toStdString(), Rewritten(formula, c.inputs).toStdString());
        }
    }
}

// The rounding without text: written as a 15-digit number text and read
// back as a double, as the rewriting does, for values where the digits
// carry over, halves, powers of ten, the ends of the ranges.
TEST(FormulaNumbers, RoundingMatchesTheNumberTextReadBack)
{
    std::vector<Extended> values = {1,
                                    -1,
                                    0.1L,
                                    1.0L / 3.0L,
                                    999999999999999.5L,
                                    9999999999999995.0L,
                                    0.9999999999999995L,
                                    123456789012345500.0L,
                                    123456789012345499.0L,
                                    1e-8L,
                                    9.99999999999999e-9L,
                                    1e37L,
                                    1e308L,
                                    1.7976931348623157e308L,
                                    1e309L,
                                    1e-320L,
                                    1e-400L,
                                    5e-324L,
                                    2.2250738585072014e-308L};
    std::mt19937_64 rng(36);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const Extended m = Extended(mantissa(rng)) + Extended(mantissa(rng)) * 1e-17L;
        values.push_back((i % 2 ? -m : m) * std::pow(10.0L, exponent(rng)));
        // 18-digit values that end in 499, 500 and 501.
        const uint64_t digits = 100'000'000'000'000'000ULL + rng() % 900'000'000'000'000ULL * 1000 + 499 + i % 3;
        values.push_back(Extended(digits) * std::pow(10.0L, exponent(rng)));
    }
    for (const Extended v : values) {
        SCOPED_TRACE(double(v));
        const std::optional<double> read = Formel_Berechnung::TextToDouble(Formel_Berechnung::NumberText(v));
        const std::optional<FormulaNumbers::Rounded> r = FormulaNumbers::Round(v);
        ASSERT_EQ(r.has_value(), read.has_value());
        if (!r)
            continue;
        EXPECT_EQ(r->magnitude, std::fabs(*read));
        EXPECT_EQ(r->negative, v < 0);
        // The component's output: the result's text read as an extended float.
        const double result = r->negative ? -r->magnitude : r->magnitude;
        EXPECT_EQ(FormulaNumbers::OutputValue(result), formats::TextToNumber(Formel_Berechnung::NumberText(result)));
    }
}

// The component evaluates only after an input it names changed, with the
// program or, for a form the compiler leaves alone, by rewriting; a formula
// edited during a run is compiled anew.
TEST(FormulaProgram, ComponentEvaluatesOnlyWhenANamedInputChanged)
{
    for (const char *formula : {"E0*2+E2", "2E0+E2"}) {
        SCOPED_TRACE(formula);
        auto frm = MakeFormel(QString::fromLatin1(formula), 3);
        InputDrivers drivers(*frm);
        drivers.Set(0, 1.5);
        drivers.Set(1, 7);
        drivers.Set(2, -0.25);
        frm->SimStart();
        frm->Calculate();
        const Extended first = frm->Output(0).Value;
        EXPECT_EQ(first, formats::TextToNumber(Rewritten(frm->Formula, {1.5, 7, -0.25})));
        // Unchanged inputs, or a change of an input the formula does not
        // name: no evaluation, the output stays as it was set.
        frm->Output(0).Value = 42;
        frm->Calculate();
        drivers.Set(1, 8);
        frm->Calculate();
        EXPECT_EQ(frm->Output(0).Value, 42.0L);
        drivers.Set(2, -0.5);
        frm->Calculate();
        EXPECT_EQ(frm->Output(0).Value, formats::TextToNumber(Rewritten(frm->Formula, {1.5, 8, -0.5})));
    }
    auto frm = MakeFormel(QStringLiteral("E0+1"), 1);
    InputDrivers drivers(*frm);
    drivers.Set(0, 2);
    frm->SimStart();
    frm->Calculate();
    EXPECT_EQ(frm->Output(0).Value, 3.0L);
    frm->Formula = QStringLiteral("E0*10");
    frm->Calculate();
    EXPECT_EQ(frm->Output(0).Value, 20.0L);
}

} // namespace
