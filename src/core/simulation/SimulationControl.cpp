#include "core/simulation/SimulationControl.h"
#include "core/model/BauteilPin.h"
#include "core/files/IniFile.h"
#include "core/program/Clock.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/simulation/SimulationHost.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <exception>

namespace {

const QString kSpeedSection = QStringLiteral("Speed");
const QString kSpeedKey = QStringLiteral("Fast");

void ProcessEvents() { QCoreApplication::processEvents(); }

} // namespace

TSimulationControl::TSimulationControl(TPlatine &rootSheet, SimulationHost &host, QObject *parent)
    : QObject(parent), m_root(rootSheet), m_host(host)
{
    m_simTimer.setTimerType(Qt::PreciseTimer);
    m_simTimer.setInterval(kSimTimerInterval);
    connect(&m_simTimer, &QTimer::timeout, this, &TSimulationControl::SimTimerTimer);
    m_displayTimer.setTimerType(Qt::PreciseTimer);
    m_displayTimer.setInterval(kDisplayTimerInterval);
    connect(&m_displayTimer, &QTimer::timeout, this, &TSimulationControl::LMDHiTimer1Timer);
}

TSimulationControl::~TSimulationControl()
{
    // The shared switch must not outlive the run it describes.
    if (SimulationRunning())
        MainState::SimulationRunning = false;
}

bool TSimulationControl::SimulationRunning() const { return MainState::SimulationRunning; }

int TSimulationControl::MeasuredRate() const { return m_root.MeasuredRate; }

// --- Start and stop -----------------------------------------------------------

void TSimulationControl::SB_StartClick() { StartPending = true; }

void TSimulationControl::SB_StartMouseMove()
{
    if (StartPending)
        StartSimulation();
}

void TSimulationControl::StartSimulation()
{
    const QString programFolder = Publics::ProgramFolder();
    if (!SimulationRunning())
        emit RunStarting();
    if (!MainState::StandAloneMode && Release::Has(Feature::StartBackup)) {
        // The backup goes through the ordinary save, which renames the
        // project; the title and name are put back at once.
        const QString projectName = m_host.ProjectFileName();
        m_host.SaveStartBackup(BackupFileName(programFolder));
        m_host.SetProjectTitle(projectName);
    }
    if (FastSpeed)
        m_simTimer.stop();
    else
        m_simTimer.start();
    if (MainState::StandAloneMode)
        m_host.ReadHardwareSettings(HardwareFileName(programFolder));
    StartPending = false;
    if (SimulationRunning())
        return;

    m_host.ShowStatus(QStringLiteral("Start..."));
    m_host.SetBusyCursor(true);
    try {
        m_root.PrepareSimulation();
    } catch (const std::exception &e) {
        // Start hooks may already have opened devices: give them their stop.
        m_simTimer.stop();
        m_host.SetBusyCursor(false);
        m_host.ShowStatus(QStringLiteral("---"));
        m_root.StopAll();
        emit RunStartFailed();
        m_host.ShowSimulationError(QString::fromLocal8Bit(e.what()));
        return;
    }
    m_root.MeasuredRate = 0;
    m_host.SetBusyCursor(false);
    m_host.PreparePanelPage();
    m_host.SetPanelRunMode(true);
    m_host.SetUiLocked(true);
    m_host.SetRunTimeView(true);
    m_host.ShowFrontPanel();
    m_root.StepCount = 0;
    m_lostSteps = 0;
    DisplayTick = 0;
    m_displayTimer.start();
    MainState::SimulationRunning = true;
    m_root.PlainBackground = true;
    m_host.RepaintCurrentSheet();
    m_host.ShowFrontPanel();
    if (m_host.PanelRemembersSettings())
        m_host.LoadElementStates(ElementStateFileName(m_host.ProjectFileName(), programFolder));
    else
        m_host.SetElementsToStartState();
    if (Release::Has(Feature::RestoreComponentStates))
        LoadComponentStates(m_host.ProjectFileName());
    m_host.RefreshPanelPage();
    m_host.SetTcpServersActive(true);
    if (FastSpeed)
        RunFastLoop();
    else
        RestartSchedule();
}

void TSimulationControl::RunFastLoop()
{
    // A loop further down the stack is waiting in its event processing and
    // carries on when that returns; a second one would only nest deeper.
    if (m_fastLoopActive)
        return;
    // Inside a configure bracket the components are stopped; the loop
    // starts once the bracket has ended.
    if (m_bracketDepth > 0)
        return;
    m_fastLoopActive = true;
    while (SimulationRunning() && FastSpeed) {
        if (!Step())
            break;
        if (m_root.StepCount % kStepsPerEventCheck == 0)
            ProcessEvents();
    }
    m_fastLoopActive = false;
}

void TSimulationControl::SB_StopClick()
{
    m_simTimer.stop();
    if (!SimulationRunning())
        return;
    m_displayTimer.stop();
    MainState::SimulationRunning = false;
    const QString programFolder = Publics::ProgramFolder();
    const bool remember = m_host.PanelRemembersSettings();
    // A folder that takes no files loses both writes: the user hears of it
    // once.
    QString notSaved;
    if (remember)
        m_host.SaveElementStates(ElementStateFileName(m_host.ProjectFileName(), programFolder), &notSaved);
    // Every stop keeps the components' states in the element-state file,
    // also in the program whose start does not give them back.
    SaveComponentStates(m_host.ProjectFileName(), notSaved.isEmpty() ? &notSaved : nullptr);
    m_host.SetPanelRunMode(false);
    if (!MainState::StandAloneMode)
        m_host.SetUiLocked(false);
    m_host.SetRunTimeView(false);
    m_host.ShowStatus(QStringLiteral("---"));
    m_host.ApplyEditMode();
    if (m_root.ShowWireStates) {
        // Only the live picture goes off; the button and the flag stay.
        m_root.SetShowWireStates(false);
        m_root.ShowWireStates = true;
    }
    m_root.StopAll();
    m_root.PlainBackground = false;
    m_host.RepaintCurrentSheet();
    m_host.ShowPanelCurrentPage();
    m_host.SetTcpServersActive(false);
    if (!remember)
        m_host.SetElementsToStartState();
    m_host.BringPanelToFront();
    m_host.UpdateEditButtons();
    PinHintTarget = nullptr;
    if (!notSaved.isEmpty())
        m_host.ShowRunFailure(StatesNotSavedText(notSaved));
    emit RunStopped();
}

void TSimulationControl::PanelStartRequest()
{
    if (SimulationRunning())
        return;
    m_host.ShowRunButton(true);
    StartSimulation();
}

void TSimulationControl::PanelStopRequest()
{
    if (!SimulationRunning())
        return;
    SB_StopClick();
    m_host.ShowRunButton(false);
}

void TSimulationControl::StandAloneClose()
{
    m_root.StopAll();
    m_host.CloseMainWindow();
}

void TSimulationControl::ConfigureHardwareBracket() { ConfigureBracket(Dialog::Hardware); }

void TSimulationControl::ConfigureApplicationBracket() { ConfigureBracket(Dialog::Application); }

void TSimulationControl::ConfigureBracket(Dialog dialog)
{
    const auto showDialog = [&] {
        if (dialog == Dialog::Hardware)
            m_host.ShowHardwareDialog();
        else
            m_host.ShowConfigurationTree();
    };
    // Outside a run no component was started, so none is stopped or
    // started around the dialog (start hooks would open devices nobody
    // closes).
    if (!SimulationRunning()) {
        showDialog();
        return;
    }
    struct BracketGuard {
        int &depth;
        explicit BracketGuard(int &d) : depth(d) { ++depth; }
        ~BracketGuard() { --depth; }
    };
    {
        const BracketGuard guard(m_bracketDepth);
        m_root.StopAll();
        showDialog();
        // The stop hooks freed the shared DDE conversations; the clients
        // need them again before they start.
        m_root.OpenDdeConversations();
        m_root.StartAll();
    }
    // No step was due while the dialog was open.
    if (m_bracketDepth == 0)
        RestartSchedule();
    // A fast run whose loop is not waiting further down the stack (the speed
    // was switched inside the dialog) resumes from the event loop.
    if (m_bracketDepth == 0 && SimulationRunning() && FastSpeed && !m_fastLoopActive)
        QTimer::singleShot(0, this, &TSimulationControl::RunFastLoop);
}

// --- Speed and timers ---------------------------------------------------------

void TSimulationControl::cbSpeedChange(int index)
{
    FastSpeed = index == kSpeedFast;
    WriteSpeedSetting();
    if (FastSpeed) {
        RunFastLoop();
    } else if (SimulationRunning()) {
        RestartSchedule();
        m_simTimer.start();
    } else {
        m_simTimer.stop();
    }
}

void TSimulationControl::SimTimerTimer()
{
    if (!SlowStepsAllowed())
        return;
    const int64_t now = Clock::Current().PerformanceCounter();
    int64_t due = (now - m_scheduleStart) / kTicksPerSlowStep - m_scheduleDone;
    bool scheduled = true;
    if (due > kCatchUpSteps) {
        // A stall beyond the catch-up: those steps are lost, and the steps
        // of this tick belong to no schedule.
        m_lostSteps += due - kCatchUpSteps;
        due = kCatchUpSteps;
        m_scheduleStart = now;
        m_scheduleDone = 0;
        scheduled = false;
    }
    due = std::max<int64_t>(due, 1);
    for (int64_t i = 0; i < due; ++i) {
        if (!Step())
            return;
        if (scheduled)
            ++m_scheduleDone;
        // A step may have stopped the run or opened a dialog.
        if (!SlowStepsAllowed())
            return;
    }
}

void TSimulationControl::RestartSchedule()
{
    m_scheduleStart = Clock::Current().PerformanceCounter();
    m_scheduleDone = 0;
}

void TSimulationControl::LMDHiTimer1Timer()
{
    if (!SimulationRunning())
        return;
    if (++DisplayTick >= kDisplayTicksPerSecond) {
        m_root.MeasuredRate = int(std::min<int64_t>(m_root.StepCount, INT_MAX));
        m_host.ShowStatus(RateText(m_root.MeasuredRate));
        DisplayTick = 0;
        m_root.StepCount = 0;
    }
    // Stopped components are not refreshed inside a configure bracket.
    if (m_bracketDepth == 0)
        m_root.RefreshDisplay();
    if (PinHintTarget)
        m_host.ShowPinHint(PinHintText(*PinHintTarget));
    else
        m_host.HidePinHint();
}

bool TSimulationControl::Step()
{
    try {
        m_root.SimStep();
        return true;
    } catch (const std::exception &e) {
        StepFailed(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

void TSimulationControl::StepFailed(const QString &reason)
{
    SB_StopClick();
    m_host.ShowSimulationError(reason);
}

// --- Live pictures --------------------------------------------------------------

void TSimulationControl::SB_Hilo1Click(bool down)
{
    m_root.ShowWireStates = down;
    if (SimulationRunning()) {
        m_root.SetShowWireStates(down);
        m_host.BringPanelToFront();
    }
}

void TSimulationControl::SB_StatusClick(bool down)
{
    m_root.ShowPinMarkers = down;
    m_root.SetShowPinMarkers(down);
    m_host.BringPanelToFront();
}

// --- Run-time states ---------------------------------------------------------------

bool TSimulationControl::SaveComponentStates(const QString &projectFileName, QString *error)
{
    IniFile ini(ElementStateFileName(projectFileName, Publics::ProgramFolder()), false);
    m_root.SaveStates(ini);
    // Without a state to keep there is no file to write.
    if (!ini.Modified() || ini.UpdateFile())
        return true;
    if (error)
        *error = ini.LastError();
    return false;
}

QString TSimulationControl::StatesNotSavedText(const QString &reason)
{
    return Sprachen::Pick(QStringLiteral("Die Zustände der Bedienelemente und Bauteile konnten nicht gespeichert werden."),
                          QStringLiteral("The states of the panel elements and components could not be saved."),
                          QStringLiteral("Les états des éléments de commande et des composants n'ont pas pu être "
                                         "enregistrés.")) +
           QStringLiteral("\n\n") + reason;
}

void TSimulationControl::LoadComponentStates(const QString &projectFileName)
{
    // Never written back: loading leaves the file as it was.
    IniFile ini(ElementStateFileName(projectFileName, Publics::ProgramFolder()), false);
    m_root.LoadStates(ini, false);
}

// --- Speed setting -----------------------------------------------------------------

void TSimulationControl::ReadSpeedSetting()
{
    const IniFile ini(SpeedFileName(Publics::ProgramFolder()), false);
    FastSpeed = ini.ReadBool(kSpeedSection, kSpeedKey, true);
}

bool TSimulationControl::WriteSpeedSetting() const
{
    IniFile ini(SpeedFileName(Publics::ProgramFolder()), false);
    ini.WriteBool(kSpeedSection, kSpeedKey, FastSpeed);
    return ini.UpdateFile();
}

// --- Rules -------------------------------------------------------------------------------

QString TSimulationControl::SpeedFileName(const QString &programFolder)
{
    return Release::SettingsFile(programFolder, QStringLiteral("SPEED.INI"));
}

QString TSimulationControl::HardwareFileName(const QString &programFolder)
{
    return Release::SettingsFile(programFolder, QStringLiteral("HARDWARE.INI"));
}

QString TSimulationControl::BackupFileName(const QString &programFolder)
{
    return WinPath::Join(programFolder, QStringLiteral("Backup.prj"));
}

QString TSimulationControl::ElementStateFileName(const QString &projectFileName, const QString &programFolder)
{
    const QString project = projectFileName.isEmpty() ? WinPath::Join(programFolder, QStringLiteral("UNSAVED.PRJ"))
                                                      : WinPath::ToLocal(projectFileName);
    const QFileInfo info(project);
    return WinPath::Join(info.path(), info.completeBaseName().toUpper() + QStringLiteral("_Default.set"));
}

QString TSimulationControl::RateText(int steps, const QLocale &locale)
{
    if (steps < 10000)
        return QString::number(steps) + QStringLiteral(" Hz");
    // Thousands with one decimal, halves rounded up; beyond seven significant
    // digits the fixed format keeps whole thousands and writes a zero decimal.
    const qint64 n = steps;
    QString whole;
    int tenth = 0;
    if (n < 1'000'000'000) {
        const qint64 tenths = (n + 50) / 100;
        whole = QString::number(tenths / 10);
        tenth = int(tenths % 10);
    } else {
        whole = QString::number((n + 500) / 1000);
    }
    return whole + locale.decimalPoint() + QString::number(tenth) + QStringLiteral(" kHz");
}

QString TSimulationControl::PinHintText(const TBauteilPin &pin)
{
    const QString value = pin.IsTextPin() ? pin.Text : Publics::FloatToText(pin.Value);
    return pin.Name + QStringLiteral(" = ") + value;
}
