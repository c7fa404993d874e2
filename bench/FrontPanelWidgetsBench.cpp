// A page of 500 elements repainted whole, and a selection of 100 elements
// moved by one grid step, as the designer does it.
#include "core/text/Sprachen.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/Frontpl.h"
#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

void Register()
{
    static const bool once = [] {
        RegisterFrontPanelElementClasses();
        return true;
    }();
    (void)once;
}

// 500 decorations of every kind in a 25 x 20 grid of 40 x 30 cells.
void Fill(TDesign &page)
{
    const char *kinds[] = {"TBeschriftung", "TRahmen", "TFlaeche", "TSkale", "TLogo"};
    for (int i = 0; i < 500; ++i) {
        TFP_Element *e = page.AddElement(QString::fromLatin1(kinds[i % 5]));
        e->setGeometry((i % 25) * 40, (i / 25) * 30, 36, 26);
    }
}

void BM_RepaintPageOf500Elements(benchmark::State &state)
{
    Register();
    TFrontplatte window;
    window.resize(1040, 680);
    Fill(*window.MainDesign());
    window.show();
    QApplication::processEvents();
    QPixmap target(window.MainDesign()->size());
    for (auto _ : state) {
        window.MainDesign()->render(&target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_RepaintPageOf500Elements)->Unit(benchmark::kMillisecond);

void BM_Move100SelectedElementsOneGridStep(benchmark::State &state)
{
    Register();
    TFrontplatte window;
    window.resize(1040, 680);
    TDesign &page = *window.MainDesign();
    Fill(page);
    window.show();
    QApplication::processEvents();
    for (int i = 100; i < 200; ++i)
        page.SelectElement(i);
    int step = 0;
    for (auto _ : state) {
        // Right and back left, one grid step each time.
        window.MoveSelectionBy(step++ % 2 == 0 ? 4 : 1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Move100SelectedElementsOneGridStep)->Unit(benchmark::kMillisecond);

} // namespace
