// The refresh of a running design's indicators: every element gets a new
// value, then the window system's repaint runs (what the 50 ms display
// refresh costs).
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Registers both element class sets on the first call only: the static local's initializer runs
// the lambda once, so building several panels does not register the classes again.
void Register()
{
    static const bool once = [] {
        RegisterFrontPanelElementClasses();
        RegisterIndicatorElementClasses();
        return true;
    }();
    (void)once;
}

struct Panel {
    TFrontplatte window;
    std::vector<TMeter *> meters;
    std::vector<TNumDisplay *> numbers;
    std::vector<TCounter *> counters;
    std::vector<TLEDBAR *> bars;
    std::vector<TPLED *> leds;

    // 100 meters and 100 numeric displays, or with `mixed` 40 each of
    // meters, numeric displays, counters, LED bars and LEDs.
    explicit Panel(bool mixed)
    {
        Register();
        window.resize(1900, 1100);
        TDesign &page = *window.MainDesign();
        for (int i = 0; i < 200; ++i) {
            // With `mixed`, i % 5 cycles through all five kinds, so each of the 200 gets 40;
            // otherwise i % 2 alternates meters and numeric displays, 100 each.
            const int kind = mixed ? i % 5 : i % 2;
            // Twenty elements per row, 92 px apart, rows 100 px apart; for example i = 45 lands at
            // (460, 200). The ten rows span 1000 px and fit the 1100 px window.
            const QPoint at((i % 20) * 92, (i / 20) * 100);
            switch (kind) {
            case 0: {
                auto *m = static_cast<TMeter *>(page.AddElement(QStringLiteral("TMeter")));
                m->setGeometry(QRect(at, QSize(90, 54)));
                m->SetMTraegheit(0);
                meters.push_back(m);
                break;
            }
            case 1: {
                auto *n = static_cast<TNumDisplay *>(page.AddElement(QStringLiteral("TNumDisplay")));
                n->setGeometry(QRect(at, QSize(90, 32)));
                numbers.push_back(n);
                break;
            }
            case 2: {
                auto *c = static_cast<TCounter *>(page.AddElement(QStringLiteral("TCounter")));
                c->move(at);
                counters.push_back(c);
                break;
            }
            case 3: {
                auto *b = static_cast<TLEDBAR *>(page.AddElement(QStringLiteral("TLEDBAR")));
                b->setGeometry(QRect(at, QSize(16, 96)));
                b->SetLEDAttack(0);
                b->SetLEDDecay(0);
                bars.push_back(b);
                break;
            }
            default: {
                auto *l = static_cast<TPLED *>(page.AddElement(QStringLiteral("TPLED")));
                l->move(at);
                leds.push_back(l);
                break;
            }
            }
        }
        window.show();
        // Lets the first layout and paint happen here, so the benchmarks' timed loops do not
        // include them.
        QApplication::processEvents();
    }

    void Step(int step)
    {
        // The phase advances 0.05 per step, and each element adds its index, so neighbouring
        // elements show different values. Meters stay within 5 to 95, numeric displays within -100
        // to 100, and LED bars within 0 to 100.
        const double phase = step * 0.05;
        for (size_t i = 0; i < meters.size(); ++i)
            meters[i]->SetMWert(50 + 45 * std::sin(phase + double(i)));
        for (size_t i = 0; i < numbers.size(); ++i)
            numbers[i]->SetNDValue(100 * std::sin(phase + double(i)));
        for (TCounter *c : counters)
            c->Increment();
        for (size_t i = 0; i < bars.size(); ++i)
            bars[i]->SetWert(50 + 50 * std::sin(phase + double(i)));
        // LED i is on when step + i is even, so every LED toggles on each step and neighbouring
        // LEDs are always opposite.
        for (size_t i = 0; i < leds.size(); ++i)
            leds[i]->SetEingeschaltet((step + int(i)) % 2 == 0);
        // Runs the repaints that the setters above queued, so each timed step includes the
        // painting, not only the value changes.
        QApplication::processEvents();
    }
};

void BM_Refresh100MetersAnd100NumericDisplays(benchmark::State &state)
{
    Panel panel(false);
    int step = 0;
    // The step is incremented before use, so the first timed step is 1 and every later one gets a
    // new phase.
    for (auto _ : state)
        panel.Step(++step);
}
BENCHMARK(BM_Refresh100MetersAnd100NumericDisplays)->Unit(benchmark::kMillisecond);

void BM_Refresh200MixedDisplayElements(benchmark::State &state)
{
    Panel panel(true);
    int step = 0;
    for (auto _ : state)
        panel.Step(++step);
}
BENCHMARK(BM_Refresh200MixedDisplayElements)->Unit(benchmark::kMillisecond);

// For comparison: the whole page painted from scratch.
void BM_RepaintWholePageOf200Indicators(benchmark::State &state)
{
    Panel panel(true);
    QPixmap target(panel.window.MainDesign()->size());
    // Renders the whole page into an off-screen pixmap of the page's size, which skips the window
    // system. DoNotOptimize keeps the result from being discarded.
    for (auto _ : state) {
        panel.window.MainDesign()->render(&target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_RepaintWholePageOf200Indicators)->Unit(benchmark::kMillisecond);

} // namespace
