// Opening and emptying a project of the inverter-chain design (a clock, a
// counter and n inverters) through the editor's own commands: the benchmark
// saves the file once, then opens it in every iteration. The time per gate
// should stay flat from 1 000 to 100 000 gates.
#include "support/InverterChains.h"
#include "../tests/support/SilentProjectHost.h"
#include "components/logic/LogicClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/project/ProjectFiles.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {


void RegisterOnce()
{
    static const bool done = [] {
        RegisterCoreClasses();
        RegisterLogicClasses(ClassRegistry::Instance());
        return true;
    }();
    (void)done;
}

// A project file of n gates in a private folder, written once per size.
class SavedProject {
public:
    explicit SavedProject(int gates)
    {
        RegisterOnce();
        TPlatine sheet;
        sheet.PaintSuppressed = true;
        inverterchains::Build(sheet, gates);
        sheet.CleanAll();
        sheet.DeselectAll();
        SilentProjectHost host;
        TProjectFiles files(sheet, host, nullptr, false);
        path = dir.filePath(QStringLiteral("chains.prj"));
        objects = sheet.ObjectCount();
        saved = files.SaveProject(path);
    }
    QTemporaryDir dir;
    QString path;
    int objects = 0;
    bool saved = false;
};

void OpenProject(benchmark::State &state)
{
    const SavedProject project(int(state.range(0)));
    if (!project.saved) {
        state.SkipWithError("the project could not be saved");
        return;
    }
    TPlatine sheet;
    SilentProjectHost host;
    TProjectFiles files(sheet, host, nullptr, false);
    for (auto _ : state) {
        state.PauseTiming();
        files.NewProject();
        state.ResumeTiming();
        if (!files.OpenProject(project.path)) {
            state.SkipWithError("the project could not be opened");
            return;
        }
    }
    state.counters["objects"] = double(sheet.ObjectCount());
    state.counters["per gate"] = benchmark::Counter(double(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK(OpenProject)
    ->Arg(600)
    ->Arg(1'000)
    ->Arg(1'200)
    ->Arg(2'400)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// Emptying the opened project again (New), which deletes every object.
void NewProject(benchmark::State &state)
{
    const SavedProject project(int(state.range(0)));
    TPlatine sheet;
    SilentProjectHost host;
    TProjectFiles files(sheet, host, nullptr, false);
    for (auto _ : state) {
        state.PauseTiming();
        files.OpenProject(project.path);
        state.ResumeTiming();
        files.NewProject();
    }
    state.counters["per gate"] = benchmark::Counter(double(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK(NewProject)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
