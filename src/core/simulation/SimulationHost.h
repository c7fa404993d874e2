#pragma once
#include <QString>

// What the simulation control asks of the main window, the front panel
// window, the project files, the hardware settings and the TCP servers while
// it starts, stops and configures a run. The main window implements it; the
// control decides only when each of these happens and in which order.
class SimulationHost {
public:
    virtual ~SimulationHost() = default;

    // --- Project -----------------------------------------------------------
    // The current project file name; empty for an unnamed project.
    virtual QString ProjectFileName() const = 0;
    // The backup a run's start writes, through the ordinary project save
    // (it also enters the file into the recent files and sets the title to
    // it); a failure says that the start backup could not be written.
    virtual void SaveStartBackup(const QString &fileName) = 0;
    virtual void SetProjectTitle(const QString &fileName) = 0;
    // Applies a hardware settings file to the hardware components (counter 1).
    virtual void ReadHardwareSettings(const QString &iniFile) = 0;

    // --- Main window ---------------------------------------------------------
    // The status label, painted at once.
    virtual void ShowStatus(const QString &text) = 0;
    // The hourglass while preparing; false restores the previous cursor.
    virtual void SetBusyCursor(bool busy) = 0;
    // Disables (true) or enables the editor's controls.
    virtual void SetUiLocked(bool locked) = 0;
    // True: the editor's scroll box becomes the run-time zoom tool with the
    // magnifier cursor; false: it gets the default cursor back.
    virtual void SetRunTimeView(bool running) = 0;
    virtual void RepaintCurrentSheet() = 0;
    // Presses the edit-mode button of the current sheet's mode again, which
    // sets every open sheet's mode and cursor.
    virtual void ApplyEditMode() = 0;
    // The edit tool buttons follow the selection.
    virtual void UpdateEditButtons() = 0;
    // Shows the Start (true) or the Stop button pressed.
    virtual void ShowRunButton(bool start) = 0;
    // The pin-value hint box; hiding an invisible box does nothing.
    virtual void ShowPinHint(const QString &text) = 0;
    virtual void HidePinHint() = 0;
    virtual void CloseMainWindow() = 0;
    // A preparation or a step failed (the run has been ended).
    virtual void ShowSimulationError(const QString &message) = 0;
    // Something of the run failed that the user must know about, although
    // the run went on or ended as usual (the states could not be saved).
    virtual void ShowRunFailure(const QString &message) = 0;

    // --- Front panel window -------------------------------------------------
    // The current page deselects all its elements and restores its z-order.
    virtual void PreparePanelPage() = 0;
    virtual void SetPanelRunMode(bool running) = 0;
    virtual void ShowFrontPanel() = 0;
    virtual void BringPanelToFront() = 0;
    // The window shows the current page again.
    virtual void ShowPanelCurrentPage() = 0;
    // The current page refreshes its transparent elements and the window
    // paints at once.
    virtual void RefreshPanelPage() = 0;
    // The option "Letzte Einstellung merken".
    virtual bool PanelRemembersSettings() const = 0;
    virtual void LoadElementStates(const QString &stateFile) = 0;
    // False with the reason, in the current language, in `error` when the
    // file could not be written.
    virtual bool SaveElementStates(const QString &stateFile, QString *error) = 0;
    // Every element of the main design takes its start state.
    virtual void SetElementsToStartState() = 0;

    // --- Configuration dialogs ------------------------------------------------
    // The project hardware dialog and the configuration tree, shown modally.
    virtual void ShowHardwareDialog() = 0;
    virtual void ShowConfigurationTree() = 0;

    // --- TCP ---------------------------------------------------------------------
    // True activates the servers; false deactivates them and empties the
    // server and client lists.
    virtual void SetTcpServersActive(bool active) = 0;
};
