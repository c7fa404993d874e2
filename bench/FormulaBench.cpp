// The benchmark programs link only the model core; the evaluator is a
// single self-contained file, so it is compiled in here.
#include "components/logic/Formel_Berechnung.h"
#include <benchmark/benchmark.h>

namespace {

void Evaluate(benchmark::State &state, const char *formula)
{
    const QString text = QString::fromLatin1(formula);
    for (auto _ : state)
        benchmark::DoNotOptimize(Formel_Berechnung::EvaluateFormula(text));
}

// A formula component's typical text after its inputs were substituted.
BENCHMARK_CAPTURE(Evaluate, Substituted, "2.5*1.25E+0001+3.75/(1.5-0.25)");
BENCHMARK_CAPTURE(Evaluate, Functions, "SIN(0.5)^2+COS(0.5)^2+LOG(1000)*LN(2)");
BENCHMARK_CAPTURE(Evaluate, Nested, "((((1+2)*3-4)/5+6)*7-8)/9");
BENCHMARK_CAPTURE(Evaluate, LongSum, "1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20");
BENCHMARK_CAPTURE(Evaluate, Error, "TAN(1)+2*X");

void LongChain(benchmark::State &state)
{
    QString text = QStringLiteral("1");
    for (int i = 1; i < state.range(0); ++i)
        text += i % 2 ? QStringLiteral("*1.5") : QStringLiteral("-0.5");
    for (auto _ : state)
        benchmark::DoNotOptimize(Formel_Berechnung::EvaluateFormula(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LongChain)->RangeMultiplier(4)->Range(4, 256)->Complexity();

} // namespace
