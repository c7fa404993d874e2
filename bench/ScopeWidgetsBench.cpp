// The oscilloscope's display work per 50 ms of simulated time, both
// channels shown: at the fastest time base (a sample every 0.1 ms, the
// screen repainted once per 10 ms sweep) and at 50 ms per division (a
// sample every 5 ms, each drawn as its own segment).
#include "core/program/Clock.h"
#include "recorders/scope/ScopeSweep.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void Refresh50ms(benchmark::State &state, int timebaseIndex)
{
    ManualClock clock;
    ScopedClock guard(clock);
    TFP_Scope element;
    element.resize(470, 310);
    element.show();
    element.Window().CB_TimeBase->setCurrentIndex(timebaseIndex);
    element.Window().SetTriggerIndex(0);
    TScopeSweep sweep;
    sweep.Reset(clock.PerformanceCounter());
    TScopeSweep::Inputs in;
    in.aConnected = in.bConnected = true;
    int k = 0;
    for (auto _ : state) {
        // 500 simulation steps of 0.1 ms.
        for (int i = 0; i < 500; ++i, ++k) {
            clock.Advance(1000);
            in.a = 8 * std::sin(k * 0.01);
            in.b = (k / 37) % 2 ? 5 : -5;
            sweep.Step(element, in, clock.PerformanceCounter());
        }
        benchmark::DoNotOptimize(element.Window().WritePos());
    }
}

void BM_ScopeFastestSweepPer50ms(benchmark::State &state)
{
    Refresh50ms(state, 0);
}
BENCHMARK(BM_ScopeFastestSweepPer50ms)->Unit(benchmark::kMillisecond);

void BM_ScopeSegmentsAt50msPerDivisionPer50ms(benchmark::State &state)
{
    Refresh50ms(state, 5);
}
BENCHMARK(BM_ScopeSegmentsAt50msPerDivisionPer50ms)->Unit(benchmark::kMillisecond);

} // namespace
