// A user's project as the main window runs it: one net, toggled by an
// inverter that feeds itself, drives display components (numeric displays,
// LEDs and meters, every one changing in every step) whose elements lie on
// the front panel, shown or hidden, at the speeds "Fast" and "Slow"; and,
// for comparison, two inverters without any element. Beside the runs, the
// step cost of one display component next to that of a logic gate.
//
// Counters: steps_per_s (steps a second of wall time), share (the steps a
// "Slow" run made of the 1000 a second it should make), cores (processor
// time of the program per second of wall time), paints_per_s (widget paint
// events a second), lost ("Slow" steps its catch-up could not make up).
// "Slow" runs last ZEN_SLOW_SECONDS seconds (default 10).
#include "app/Main.h"
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "../tests/support/SimHarness.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <functional>
#include <memory>

namespace {

// Counts the steps (one call per step).
class TStepCounter : public TIOBauteil {
public:
    TStepCounter() { SetPraefix(QStringLiteral("CNT")); }
    QString ClassName() const override { return QStringLiteral("TStepCounter"); }
    void Calculate() override { ++Steps; }
    int64_t Steps = 0;
};

// Counts the paint events of every widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
    int64_t Paints = 0;
};

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

int SlowSeconds()
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("ZEN_SLOW_SECONDS", &ok);
    return ok && s > 0 ? s : 10;
}

// Components in one column, each fed from the toggling net through a wire
// of its own that crosses no other component's pins; their elements in rows
// on the panel. With no components the inverter drives a second one.
TIOBauteil *BuildDesign(TForm1 &f, int count, const std::function<const char *(int)> &classOf)
{
    TIOBauteil *driver = f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(1000, 1000));
    int lane = 0;
    const auto wire = [&](const TBauteilPin &from, const TBauteilPin &to) {
        simharness::ConnectVia(*f.RootSheet, simharness::End(from), simharness::End(to), 1600 + 4 * lane++);
    };
    if (count == 0) {
        TIOBauteil *second = f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(3000, 1000));
        wire(driver->Output(0), second->Input(0));
    } else {
        // The inverter feeds itself: its output toggles in every step.
        const TBauteilPin &out = driver->Output(0), &in = driver->Input(0);
        f.RootSheet->AddSegment(simharness::End(out), QPoint(out.X + 40, out.Y));
        f.RootSheet->AddSegment(QPoint(out.X + 40, out.Y), QPoint(out.X + 40, out.Y - 200));
        f.RootSheet->AddSegment(QPoint(out.X + 40, out.Y - 200), QPoint(in.X - 40, out.Y - 200));
        f.RootSheet->AddSegment(QPoint(in.X - 40, out.Y - 200), QPoint(in.X - 40, in.Y));
        f.RootSheet->AddSegment(QPoint(in.X - 40, in.Y), simharness::End(in));
    }
    for (int i = 0; i < count; ++i) {
        TIOBauteil *c = f.PlaceComponent(QString::fromLatin1(classOf(i)), QPoint(3000, 2000 + 600 * i));
        wire(driver->Output(0), c->Input(0));
        if (auto *meter = dynamic_cast<TMeter *>(c->FrontElement))
            meter->SetMTraegheit(0);
        if (c->FrontElement)
            c->FrontElement->move(QPoint(100 * (i % 18), 60 * (i / 18)));
    }
    f.RootSheet->CleanAll();
    f.RootSheet->DeselectAll();
    f.FrontPanel()->resize(1900, 800);
    return driver;
}

// The main window in a private program folder with a design of `displays`
// display components (two fifths numeric displays, two fifths LEDs, one
// fifth meters without inertia) on one toggling net; with no displays, two
// inverters in a row.
class Project {
public:
    explicit Project(int displays)
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("Settings"));
        TForm1::StartUp startUp;
        startUp.programFolder = m_folder.path() + QLatin1Char('/');
        startUp.executablePath = startUp.programFolder + QStringLiteral("zentrova40");
        startUp.splashMilliseconds = 0;
        m_form = std::make_unique<TForm1>(startUp);
        m_form->FormShow();
        m_form->resize(1000, 700);
        TForm1 &f = *m_form;
        m_driver = BuildDesign(f, displays, [](int i) {
            const int kind = i % 5;
            return kind < 2 ? "TBTNumDisplay" : (kind < 4 ? "TBTLed" : "TBTZeiger");
        });
        auto counter = MakeBauteil<TStepCounter>();
        m_counter = counter.get();
        f.RootSheet->AddComponent(std::move(counter));
        QApplication::processEvents();
    }
    ~Project() { MainState::SimulationRunning = false; }

    struct Figures {
        double seconds = 0;
        int64_t steps = 0;
        double cpu = 0;
        int64_t paints = 0;
        int64_t lost = 0;
    };

    // Runs for `seconds` after a short start; the panel hidden or shown.
    Figures Run(bool fast, bool panelShown, double seconds)
    {
        TForm1 &f = *m_form;
        TSimulationControl &control = f.Simulation();
        control.FastSpeed = fast;
        Figures figures;
        QElapsedTimer clock;
        int64_t steps0 = 0;
        double cpu0 = 0;
        PaintCounter paints;
        QEventLoop loop;
        const int warmUp = 300;
        QTimer::singleShot(0, &loop, [&] {
            if (!panelShown)
                f.FrontPanel()->hide();
        });
        QTimer::singleShot(warmUp, &loop, [&] {
            steps0 = m_counter->Steps;
            cpu0 = CpuSeconds();
            qApp->installEventFilter(&paints);
            clock.start();
        });
        QTimer::singleShot(warmUp + int(seconds * 1000), &loop, [&] {
            figures.seconds = double(clock.nsecsElapsed()) * 1e-9;
            figures.steps = m_counter->Steps - steps0;
            figures.cpu = CpuSeconds() - cpu0;
            qApp->removeEventFilter(&paints);
            figures.paints = paints.Paints;
            figures.lost = control.LostSteps();
            control.SB_StopClick();
            loop.quit();
        });
        control.StartSimulation(); // "Fast" returns when the run stops
        if (control.SimulationRunning())
            loop.exec();
        f.FrontPanel()->show();
        QApplication::processEvents();
        return figures;
    }

    bool OutputsJoined() const { return m_driver->Output(0).NetOutputs.size() != 1; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TForm1> m_form;
    TStepCounter *m_counter = nullptr;
    TIOBauteil *m_driver = nullptr;
};

void Report(benchmark::State &state, const Project::Figures &r, bool slow)
{
    state.SetIterationTime(r.seconds);
    state.counters["steps_per_s"] = double(r.steps) / r.seconds;
    state.counters["cores"] = r.cpu / r.seconds;
    state.counters["paints_per_s"] = double(r.paints) / r.seconds;
    if (slow) {
        state.counters["share"] = double(r.steps) / (1000.0 * r.seconds);
        state.counters["lost"] = double(r.lost);
    }
}

void BM_Fast(benchmark::State &state)
{
    Project project(int(state.range(0)));
    for (auto _ : state)
        Report(state, project.Run(true, state.range(1) != 0, 3.0), false);
    if (project.OutputsJoined())
        state.SkipWithError("the design joins outputs");
}
BENCHMARK(BM_Fast)->ArgNames({"displays", "shown"})->Args({0, 1})->Args({200, 1})->Args({200, 0})->Args({20, 1})
    ->Args({20, 0})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Slow(benchmark::State &state)
{
    Project project(int(state.range(0)));
    for (auto _ : state)
        Report(state, project.Run(false, state.range(1) != 0, SlowSeconds()), true);
    if (project.OutputsJoined())
        state.SkipWithError("the design joins outputs");
}
BENCHMARK(BM_Slow)->ArgNames({"displays", "shown"})->Args({0, 1})->Args({200, 1})->Args({200, 0})->Iterations(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// The step of a sheet with 200 components of one class on the toggling net,
// their elements on the shown panel, without the event loop: the time per
// component and step.
void StepCost(benchmark::State &state, const char *className)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Settings"));
    TForm1::StartUp startUp;
    startUp.programFolder = folder.path() + QLatin1Char('/');
    startUp.executablePath = startUp.programFolder + QStringLiteral("zentrova40");
    startUp.splashMilliseconds = 0;
    TForm1 f(startUp);
    f.FormShow();
    constexpr int kCount = 200;
    TIOBauteil *driver = BuildDesign(f, kCount, [className](int) { return className; });
    f.FrontPanel()->show();
    QApplication::processEvents();
    f.RootSheet->PrepareSimulation();
    if (driver->Output(0).NetOutputs.size() != 1)
        state.SkipWithError("the design joins outputs");
    MainState::SimulationRunning = true;
    f.FrontPanel()->SetRunMode(true);
    int64_t steps = 0;
    for (auto _ : state) {
        f.RootSheet->SimStep();
        ++steps;
        // The display rate: the event loop about every 17 ms of "Fast".
        if (steps % 4096 == 0) {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    MainState::SimulationRunning = false;
    f.FrontPanel()->SetRunMode(false);
    f.RootSheet->StopAll();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK_CAPTURE(StepCost, Inverter, "TBTInverter")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepCost, NumDisplay, "TBTNumDisplay")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepCost, Led, "TBTLed")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepCost, Meter, "TBTZeiger")->Unit(benchmark::kMicrosecond);

} // namespace
