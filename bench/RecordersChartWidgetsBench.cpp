// The y(t) recorder with full buffers: a repaint of its chart with four
// channels of 72 000 samples each (zoomed to all data and to a page), the
// rebuild of the decimated curves after a range change, and the cost of
// appending a sample per channel per step (alone, and with the chart
// following the data ten times a second of sample time).
#include "recorders/widgets/FP_Yt_Schreiber.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kSamples = 72000;

void Fill(TFPGrafView &view)
{
    view.Recording().SamplePeriod = 0.001;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < kSamples; ++k)
            view.Recording().AddPoint(c, k * 0.001, 8 * std::sin(k * (0.001 + c * 0.0007)) + c);
}

void BM_RepaintFullChart(benchmark::State &state)
{
    TFPGrafView view;
    view.resize(int(state.range(0)), int(state.range(1)));
    view.show();
    Fill(view);
    view.ZoomAll();
    TGraf *chart = view.Graf();
    QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        chart->render(&p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["points drawn"] = double(chart->Curves()[0]->Points.size() * 4);
}
BENCHMARK(BM_RepaintFullChart)->Args({640, 400})->Args({1280, 600})->Args({1920, 1000})->Unit(benchmark::kMillisecond);

void BM_RepaintAfterZoom(benchmark::State &state)
{
    TFPGrafView view;
    view.resize(1280, 600);
    view.show();
    Fill(view);
    view.ZoomAll();
    TGraf *chart = view.Graf();
    QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
    bool in = true;
    for (auto _ : state) {
        // A range change rebuilds the four decimated curves, then the chart paints.
        in ? chart->ZoomInY() : chart->ZoomOutY();
        in = !in;
        QPainter p(&image);
        chart->render(&p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintAfterZoom)->Unit(benchmark::kMillisecond);

void BM_AppendPointPerChannel(benchmark::State &state)
{
    TFPGrafView view;
    view.Recording().SamplePeriod = 0.001;
    int k = 0;
    for (auto _ : state) {
        const double t = k * 0.001;
        for (int c = 0; c < 4; ++c)
            view.AddPoint(c, t, c + 0.5);
        if (++k == kSamples) {
            state.PauseTiming();
            view.Recording().Clear();
            k = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendPointPerChannel);

void BM_AppendPointAndFollow(benchmark::State &state)
{
    TFPGrafView view;
    view.resize(1280, 600);
    view.show();
    // The component follows ten times a second of sample time: every 100
    // samples at 1 ms, every 10 at 10 ms.
    const int kPerUpdate = int(state.range(0));
    const double period = 0.1 / kPerUpdate;
    view.Recording().SamplePeriod = period;
    int k = 0;
    for (auto _ : state) {
        const double t = k * period;
        for (int c = 0; c < 4; ++c)
            view.AddPoint(c, t, 0.5 * (k % 100) + c);
        if (++k % kPerUpdate == 0)
            view.FollowData(kPerUpdate);
        if (k == kSamples) {
            state.PauseTiming();
            view.Recording().Clear();
            k = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendPointAndFollow)->Arg(100)->Arg(10);

} // namespace
