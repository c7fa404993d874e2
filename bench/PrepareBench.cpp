// Preparing a design for a run: object lists, net numbering, input and wire
// binding, output lists and start hooks, for designs of 1 000 to 100 000
// gates (each gate brings two input wires of three segments).
#include "support/GateDesign.h"
#include <benchmark/benchmark.h>

namespace {

void Prepare(benchmark::State &state)
{
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    gatedesign::Build(sheet, int(state.range(0)));
    for (auto _ : state)
        sheet.PrepareSimulation();
    state.counters["objects"] = double(sheet.ObjectCount());
    state.SetComplexityN(state.range(0));
}

BENCHMARK(Prepare)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// The floor of any pass over a design: one plain walk over the objects that
// asks each whether it is selected. Its cost per object grows with the
// design as the objects outgrow the processor's caches; set beside Prepare,
// it shows how much of the preparation's growth per gate is that memory.
void WalkObjects(benchmark::State &state)
{
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    gatedesign::Build(sheet, int(state.range(0)));
    for (auto _ : state)
        sheet.DeselectAll();
    state.counters["objects"] = double(sheet.ObjectCount());
}

BENCHMARK(WalkObjects)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same design split over macros: 100 macros of n / 100 gates, each macro
// passing its chain on to the next through its pins.
void PrepareWithMacros(benchmark::State &state)
{
    using namespace simharness;
    TPlatine root;
    root.PaintSuppressed = true;
    const int perMacro = int(state.range(0)) / 100;
    TMakro *previous = nullptr;
    for (int m = 0; m < 100; ++m) {
        TMakro *macro = PlaceMacro(root, 300, 300 + 300 * m);
        TPlatine &inner = *macro->InnerSheet();
        inner.PaintSuppressed = true;
        TBTPin *in = PlaceMacroPin(*macro, 100, 100);
        TBTPin *out = PlaceMacroPin(*macro, 100, 500);
        const auto gates = gatedesign::Build(inner, perMacro);
        Connect(inner, in->Input(0), gates[1]->Input(1));
        Connect(inner, gates[size_t(perMacro) - 1]->Output(0), out->Input(0));
        if (previous)
            root.AddSegment(End(previous->Output(0)), End(macro->Input(0)));
        previous = macro;
    }
    for (auto _ : state)
        root.PrepareSimulation();
    state.SetComplexityN(state.range(0));
}

BENCHMARK(PrepareWithMacros)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
