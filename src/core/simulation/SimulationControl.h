#pragma once
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

class SimulationHost;
class TBauteilPin;
class TPlatine;

// Starts and stops the simulation of the root sheet, drives its steps at one
// of two speeds, refreshes displays and the step-rate read-out every 50 ms
// and restores and saves run-time states. Everything runs in the
// user-interface thread:
// - "Fast": RunFastLoop runs steps back to back and lets the event loop run
//   after every 17th step, nested inside the event that started it, until
//   the run stops or the speed changes;
// - "Slow": 1000 steps a second by the clock. Each tick of SimTimer, a
//   precise 1 ms timer, runs back to back every step due since the schedule
//   began (at least one); the event loop runs after the tick. A tick more
//   than kCatchUpSteps behind runs that many, counts the rest as lost and
//   starts the schedule again from now.
// The window, front panel, project and hardware work of the sequences goes
// through SimulationHost; the method names follow the main window's
// handlers that call them.
class TSimulationControl : public QObject {
    Q_OBJECT
public:
    static constexpr int kSimTimerInterval = 1;       // ms, speed "Slow"
    static constexpr int kDisplayTimerInterval = 50;  // ms
    static constexpr int kDisplayTicksPerSecond = 20;
    static constexpr int kStepsPerEventCheck = 17;    // speed "Fast"
    static constexpr int kSpeedFast = 0;              // speed box indexes
    static constexpr int kSpeedSlow = 1;
    static constexpr int kCatchUpSteps = 50;          // speed "Slow": most steps of one tick
    static constexpr int64_t kTicksPerSlowStep = 10'000; // one step a millisecond (10 MHz counter)

    TSimulationControl(TPlatine &rootSheet, SimulationHost &host, QObject *parent = nullptr);
    ~TSimulationControl() override;

    // --- State -------------------------------------------------------------
    bool FastSpeed = true;
    // The Start button was clicked; the start follows the next mouse move
    // over it.
    bool StartPending = false;
    // 50 ms ticks since the last rate read-out, 0..19.
    int DisplayTick = 0;
    // The output pin shown in the hint box during a run; set by the run-time
    // view as the mouse moves over a driven wire. Not owned.
    TBauteilPin *PinHintTarget = nullptr;

    // Steps counted in the last second; kept on the root sheet, whose steps
    // pace their live pictures by it.
    int MeasuredRate() const;
    bool SimulationRunning() const;
    bool SimTimerActive() const { return m_simTimer.isActive(); }
    bool DisplayTimerActive() const { return m_displayTimer.isActive(); }
    bool InConfigureBracket() const { return m_bracketDepth > 0; }
    bool FastLoopActive() const { return m_fastLoopActive; }
    // Steps "Slow" could not make up since the run started (stalls longer
    // than the catch-up allows).
    int64_t LostSteps() const { return m_lostSteps; }

    // --- Start and stop ------------------------------------------------------
    void SB_StartClick();
    void SB_StartMouseMove();
    void StartSimulation();
    void RunFastLoop();
    // The stop sequence; with no run active it only switches SimTimer off.
    void SB_StopClick();
    // F9: starts when no run is active.
    void PanelStartRequest();
    // Esc, or the front panel closed in editor mode: stops a run.
    void PanelStopRequest();
    // The front panel closed in stand-alone mode.
    void StandAloneClose();
    // Configuring during a run: every stop hook, the dialog, every start
    // hook. No step runs inside, and the shared DDE conversations the stop
    // hooks free are opened again before the start hooks.
    void ConfigureHardwareBracket();
    void ConfigureApplicationBracket();

    // --- Speed and timers ---------------------------------------------------
    void cbSpeedChange(int index);
    void SimTimerTimer();
    void LMDHiTimer1Timer();

    // --- Live pictures --------------------------------------------------------
    // The wire-state and pin-state buttons' new down state.
    void SB_Hilo1Click(bool down);
    void SB_StatusClick(bool down);

    // --- Run-time states --------------------------------------------------------
    // False with the reason in `error` when the file could not be written.
    bool SaveComponentStates(const QString &projectFileName, QString *error = nullptr);
    // The message of a stop whose states could not be written.
    static QString StatesNotSavedText(const QString &reason);
    void LoadComponentStates(const QString &projectFileName);

    // --- Speed setting ------------------------------------------------------------
    // [Speed] Fast of the speed file into FastSpeed (default true).
    void ReadSpeedSetting();
    // False when the file cannot be written; the setting is then lost for
    // the next start only.
    bool WriteSpeedSetting() const;

    // --- Rules ---------------------------------------------------------------------
    // "Settings\SPEED.INI" in the program folder ("SPEED.INI" beside the
    // release-3.0 program).
    static QString SpeedFileName(const QString &programFolder);
    static QString HardwareFileName(const QString &programFolder);
    static QString BackupFileName(const QString &programFolder);
    // The project's folder + its name without folder and extension in upper
    // case + "_Default.set"; an unnamed project stands as "UNSAVED.PRJ" in the
    // program folder.
    static QString ElementStateFileName(const QString &projectFileName, const QString &programFolder);
    // "9999 Hz" below 10000 steps, else thousands with one decimal, "12.3 kHz"
    // (the locale's decimal separator).
    static QString RateText(int steps, const QLocale &locale = QLocale());
    // Name, " = ", then the text of a text pin or the number of any other.
    static QString PinHintText(const TBauteilPin &pin);

signals:
    // A run's start begins (before its backup and its preparation); it ends
    // with RunStartFailed, or the run goes on until RunStopped. A start
    // while a run goes on begins none.
    void RunStarting();
    // The preparation failed: no run (its error has been shown).
    void RunStartFailed();
    // The stop sequence has ended (a stop, a failed step, a close).
    void RunStopped();

private:
    enum class Dialog { Hardware, Application };
    void ConfigureBracket(Dialog dialog);
    // One step, guarded: an error ends the run.
    bool Step();
    void StepFailed(const QString &reason);
    // "Slow" counts its steps from now.
    void RestartSchedule();
    bool SlowStepsAllowed() const { return SimulationRunning() && !FastSpeed && m_bracketDepth == 0; }

    TPlatine &m_root;
    SimulationHost &m_host;
    QTimer m_simTimer;
    QTimer m_displayTimer;
    int m_bracketDepth = 0;
    bool m_fastLoopActive = false;
    // The "Slow" schedule: its start on the clock's performance counter and
    // the steps made for it since.
    int64_t m_scheduleStart = 0;
    int64_t m_scheduleDone = 0;
    int64_t m_lostSteps = 0;
};
