// The cost the "Fast" loop adds to each step: a sheet with one component
// that does nothing, so the figure is the loop, the sheet's step and the
// event check after every 17th step.
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/program/Publics.h"
#include "core/simulation/SimulationControl.h"
#include "core/simulation/SimulationHost.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

// Each step decrements the shared budget, and the step that brings it to zero stops the run; the
// budget must be positive when a run starts, or zero is never reached.
class TIdle : public TIOBauteil {
public:
    explicit TIdle(TSimulationControl **control, int64_t *budget) : m_control(control), m_budget(budget)
    {
        SetOutputCount(1);
        SetPraefix(QStringLiteral("IDL"));
    }
    QString ClassName() const override { return QStringLiteral("TIdle"); }
    void Calculate() override
    {
        if (--*m_budget == 0)
            (*m_control)->SB_StopClick();
    }

private:
    // Reached through the caller's pointer variable, which must stay valid for as long as the
    // component can step.
    TSimulationControl **m_control;
    int64_t *m_budget;
};

// A main window that does nothing.
class NullHost : public SimulationHost {
public:
    // The empty name makes the project unnamed, so its element-state file goes into the program
    // folder.
    QString ProjectFileName() const override { return QString(); }
    void SaveStartBackup(const QString &) override {}
    void SetProjectTitle(const QString &) override {}
    void ReadHardwareSettings(const QString &) override {}
    void ShowStatus(const QString &) override {}
    void SetBusyCursor(bool) override {}
    void SetUiLocked(bool) override {}
    void SetRunTimeView(bool) override {}
    void RepaintCurrentSheet() override {}
    void ApplyEditMode() override {}
    void UpdateEditButtons() override {}
    void ShowRunButton(bool) override {}
    void ShowPinHint(const QString &) override {}
    void HidePinHint() override {}
    void CloseMainWindow() override {}
    void ShowSimulationError(const QString &) override {}
    void ShowRunFailure(const QString &) override {}
    void PreparePanelPage() override {}
    void SetPanelRunMode(bool) override {}
    void ShowFrontPanel() override {}
    void BringPanelToFront() override {}
    void ShowPanelCurrentPage() override {}
    void RefreshPanelPage() override {}
    bool PanelRemembersSettings() const override { return false; }
    void LoadElementStates(const QString &) override {}
    bool SaveElementStates(const QString &, QString *) override { return true; }
    void SetElementsToStartState() override {}
    void ShowHardwareDialog() override {}
    void ShowConfigurationTree() override {}
    void SetTcpServersActive(bool) override {}
};

void BM_FastLoopStep(benchmark::State &state)
{
    QTemporaryDir folder; // the element-state file of the unnamed project goes here
    const QString savedFolder = Publics::ProgramFolder();
    // Points the program folder at the temporary folder so that file lands there; the old value is
    // put back at the end.
    Publics::SetProgramFolder(folder.path() + u'/');
    const bool savedStandAlone = MainState::StandAloneMode;
    MainState::StandAloneMode = true; // no backup save
    constexpr int64_t kSteps = 1'000'000;

    TPlatine sheet;
    NullHost host;
    TSimulationControl control(sheet, host);
    TSimulationControl *controlPtr = &control;
    // Set to kSteps before each run, because the previous run leaves it at zero.
    int64_t budget = 0;
    sheet.AddComponent(MakeBauteil<TIdle>(&controlPtr, &budget));
    // In "Fast" mode StartSimulation blocks until the run stops, so one timed iteration is exactly
    // kSteps steps.
    control.FastSpeed = true;
    for (auto _ : state) {
        budget = kSteps;
        control.StartSimulation(); // returns when the budget stops the run
    }
    // With kSteps steps per iteration, items per second reads as steps per second: 3 iterations
    // count 3 000 000 items.
    state.SetItemsProcessed(state.iterations() * kSteps);
    // Restores both globals so that later benchmarks in the same process see the values they had
    // before this one.
    MainState::StandAloneMode = savedStandAlone;
    Publics::SetProgramFolder(savedFolder);
}
BENCHMARK(BM_FastLoopStep)->Unit(benchmark::kMillisecond);

} // namespace
