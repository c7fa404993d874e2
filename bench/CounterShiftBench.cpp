// Stepping designs of 1 000 counters and 1 000 shift registers that share
// one clock: evaluations per second, through the sheet's step and, for the
// components' own share, by calling their step directly.
#include "../tests/support/SimHarness.h"
#include "components/logic/BT_Schieberegister.h"
#include "components/logic/BT_Zaehler.h"
#include "components/logic/LogicGates.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kEach = 1'000;

// An inverter fed back onto itself is the clock (its level flips every
// step); a trunk carries it to the clock input of every component, which
// all stand in one column.
std::vector<TIOBauteil *> Build(TPlatine &sheet, int each)
{
    std::vector<TIOBauteil *> parts;
    parts.reserve(size_t(2 * each));
    int y = 300;
    for (int i = 0; i < 2 * each; ++i) {
        TIOBauteil *c = i % 2 == 0 ? static_cast<TIOBauteil *>(simharness::PlaceFast<TBTCNT16>(sheet, 1000, y))
                                   : static_cast<TIOBauteil *>(simharness::PlaceFast<TBTSREG16>(sheet, 1000, y));
        y = c->Body.Bottom + 100;
        parts.push_back(c);
    }
    TIOBauteil *clock = simharness::PlaceFast<TBTInverter>(sheet, 100, 100);
    const TBauteilPin &out = clock->Output(0);
    const TBauteilPin &in = clock->Input(0);
    // Feedback: out -> up -> left -> down into the input.
    sheet.AddSegment(QPoint(out.X, out.Y), QPoint(out.X, 20));
    sheet.AddSegment(QPoint(out.X, 20), QPoint(in.X - 20, 20));
    sheet.AddSegment(QPoint(in.X - 20, 20), QPoint(in.X - 20, in.Y));
    sheet.AddSegment(QPoint(in.X - 20, in.Y), QPoint(in.X, in.Y));
    // The trunk: from the clock output down the column, split at every tap.
    const int trunk = 800;
    sheet.AddSegment(QPoint(out.X, out.Y), QPoint(trunk, out.Y));
    int last = out.Y;
    for (TIOBauteil *c : parts) {
        const TBauteilPin &ck = c->Input(0);
        sheet.AddSegment(QPoint(trunk, last), QPoint(trunk, ck.Y));
        sheet.AddSegment(QPoint(trunk, ck.Y), QPoint(ck.X, ck.Y));
        last = ck.Y;
    }
    return parts;
}

void StepSheet(benchmark::State &state)
{
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    const auto parts = Build(sheet, int(state.range(0)));
    sheet.PrepareSimulation();
    for (auto _ : state)
        sheet.SimStep();
    const double steps = double(state.iterations());
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["evaluations/s"] = benchmark::Counter(steps * double(parts.size() + 1), benchmark::Counter::kIsRate);
    // Half a count per step, so the 16-bit counters stand at half the steps.
    auto *first = static_cast<TBTZaehler *>(parts.front());
    state.counters["count"] = double(first->Count());
}
BENCHMARK(StepSheet)->Arg(kEach)->Unit(benchmark::kMicrosecond);

// The components alone: their clock pins read one test output that the
// loop flips, as the clock would.
void CalculateDirectly(benchmark::State &state)
{
    const int each = int(state.range(0));
    std::vector<std::unique_ptr<TIOBauteil>> parts;
    TBauteilPin clock;
    for (int i = 0; i < each; ++i) {
        parts.push_back(MakeBauteil<TBTCNT16>());
        parts.push_back(MakeBauteil<TBTSREG16>());
    }
    for (auto &c : parts) {
        c->Input(0).Driver = &clock;
        c->SimStart();
    }
    bool high = false;
    for (auto _ : state) {
        high = !high;
        clock.Value = high ? 5.0L : 0.0L;
        for (auto &c : parts)
            c->Calculate();
    }
    const double evaluations = double(state.iterations()) * double(parts.size());
    state.counters["evaluations/s"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
}
BENCHMARK(CalculateDirectly)->Arg(kEach)->Unit(benchmark::kMicrosecond);

} // namespace
