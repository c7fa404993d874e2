// Stepping prepared designs of 1 000 to 100 000 gates ("Fast" mode without
// a window): steps per second and gate evaluations per second on one core.
#include "support/GateDesign.h"
#include "support/InverterChains.h"
#include <benchmark/benchmark.h>

namespace {

void Step(benchmark::State &state)
{
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    const auto gates = gatedesign::Build(sheet, int(state.range(0)));
    sheet.PrepareSimulation();
    for (auto _ : state)
        sheet.SimStep();
    const double steps = double(state.iterations());
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["evaluations/s"] =
        benchmark::Counter(steps * double(gates.size()), benchmark::Counter::kIsRate);
}

// 1 000 gates fit the core's cache; 10 000 do not.
BENCHMARK(Step)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Chains of inverters fed by a clock that flips in every step (as the
// display timer flips it, only faster), with a counter on the clock.
void StepInverterChains(benchmark::State &state)
{
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    const inverterchains::Design design = inverterchains::Build(sheet, int(state.range(0)));
    sheet.PrepareSimulation();
    for (auto _ : state) {
        design.clock->State = !design.clock->State;
        sheet.SimStep();
    }
    const double steps = double(state.iterations());
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["evaluations/s"] =
        benchmark::Counter(steps * double(design.Components()), benchmark::Counter::kIsRate);
}

BENCHMARK(StepInverterChains)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The same with the live pictures on, at a measured rate that redraws
// every 105th step.
void StepWithLivePictures(benchmark::State &state)
{
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    const auto gates = gatedesign::Build(sheet, int(state.range(0)));
    sheet.Visible = true;
    sheet.ShowWireStates = true;
    sheet.MeasuredRate = 6000;
    sheet.PrepareSimulation();
    for (auto _ : state)
        sheet.SimStep();
    state.counters["steps/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["evaluations/s"] =
        benchmark::Counter(double(state.iterations()) * double(gates.size()), benchmark::Counter::kIsRate);
}

BENCHMARK(StepWithLivePictures)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
