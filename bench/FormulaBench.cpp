// The formula component's evaluators side by side: the rewriting evaluator
// on a formula text, and the program compiled once from the same text.
// The benchmark programs link only the model core and the logic library.
#include "components/logic/Formel_Berechnung.h"
#include "components/logic/FormulaProgram.h"
#include "core/program/Publics.h"
#include <benchmark/benchmark.h>
#include <array>

namespace {

void Rewriting(benchmark::State &state, const char *formula)
{
    const QString text = QString::fromLatin1(formula);
    for (auto _ : state)
        benchmark::DoNotOptimize(Formel_Berechnung::EvaluateFormula(text));
}

void Compiled(benchmark::State &state, const char *formula)
{
    const std::optional<FormulaProgram> program = FormulaProgram::Compile(QString::fromLatin1(formula), 1, 0);
    if (!program) {
        state.SkipWithError("not accepted");
        return;
    }
    const std::array<double, FormulaProgram::kMaxInputs> inputs{};
    for (auto _ : state)
        benchmark::DoNotOptimize(program->Run(inputs.data()));
}

// A formula component's typical text after its inputs were substituted.
constexpr const char *kSubstituted = "2.5*1.25E+0001+3.75/(1.5-0.25)";
constexpr const char *kFunctions = "SIN(0.5)^2+COS(0.5)^2+LOG(1000)*LN(2)";
constexpr const char *kNested = "((((1+2)*3-4)/5+6)*7-8)/9";
constexpr const char *kLongSum = "1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20";
BENCHMARK_CAPTURE(Rewriting, Substituted, kSubstituted);
BENCHMARK_CAPTURE(Compiled, Substituted, kSubstituted);
BENCHMARK_CAPTURE(Rewriting, Functions, kFunctions);
BENCHMARK_CAPTURE(Compiled, Functions, kFunctions);
BENCHMARK_CAPTURE(Rewriting, Nested, kNested);
BENCHMARK_CAPTURE(Compiled, Nested, kNested);
BENCHMARK_CAPTURE(Rewriting, LongSum, kLongSum);
BENCHMARK_CAPTURE(Compiled, LongSum, kLongSum);
BENCHMARK_CAPTURE(Rewriting, Error, "TAN(1)+2*X");

// What the component does in a step whose inputs changed: put the inputs
// in as texts and rewrite, or round them and run the program.
constexpr const char *kWithInputs = "E0*E1+E2/(E3-E4)";
const std::array<Extended, 5> kInputs = {2.5L, 12.5L, 3.75L, 1.5L, 0.25L};

void ComponentRewriting(benchmark::State &state)
{
    const QString formula = QString::fromLatin1(kWithInputs);
    for (auto _ : state) {
        QString text = Formel_Berechnung::SubstituteInputs(formula, kInputs.data(), int(kInputs.size()));
        Formel_Berechnung::CleanSigns(text);
        benchmark::DoNotOptimize(formats::TextToNumber(Formel_Berechnung::EvaluateFormula(text)));
    }
}
BENCHMARK(ComponentRewriting);

void ComponentCompiled(benchmark::State &state)
{
    CompiledFormula compiled;
    compiled.Reset(QString::fromLatin1(kWithInputs), int(kInputs.size()));
    std::array<double, FormulaProgram::kMaxInputs> magnitudes{};
    for (auto _ : state) {
        uint32_t negative = 0;
        for (size_t n = 0; n < kInputs.size(); ++n) {
            const auto r = FormulaNumbers::Round(kInputs[n]);
            magnitudes[n] = r->magnitude;
            negative |= r->negative ? 1u << n : 0;
        }
        const std::optional<double> result = compiled.For(negative)->Run(magnitudes.data());
        benchmark::DoNotOptimize(FormulaNumbers::OutputValue(*result));
    }
}
BENCHMARK(ComponentCompiled);

// The cost over the formula's length: a chain of n terms.
QString Chain(int64_t n)
{
    QString text = QStringLiteral("1");
    for (int64_t i = 1; i < n; ++i)
        text += i % 2 ? QStringLiteral("*1.5") : QStringLiteral("-0.5");
    return text;
}

void LongChain(benchmark::State &state)
{
    const QString text = Chain(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Formel_Berechnung::EvaluateFormula(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LongChain)->RangeMultiplier(4)->Range(4, 256)->Complexity();

void LongChainCompiled(benchmark::State &state)
{
    const std::optional<FormulaProgram> program = FormulaProgram::Compile(Chain(state.range(0)), 1, 0);
    const std::array<double, FormulaProgram::kMaxInputs> inputs{};
    for (auto _ : state)
        benchmark::DoNotOptimize(program->Run(inputs.data()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LongChainCompiled)->RangeMultiplier(4)->Range(4, 4096)->Complexity();

} // namespace
