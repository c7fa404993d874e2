/*
 * Drives TSimulationControl through whole runs against fakes, checking the order of everything it
 * does. The probe component logs its hooks and counts its steps, FakeDde hands out conversations,
 * and FakeSimulationHost records each UI call into the same log, so one vector shows the full
 * start or stop sequence. The fixture points the program folder at a temporary directory. It saves
 * the global MainState, Release and program-folder settings and puts them back in TearDown. The
 * tests cover start and stop sequences, the signals, both speeds, the slow timer's catch-up under
 * a manual clock, display ticks, configure brackets, and the speed and element-state files.
 */
#include "core/model/BauteilPin.h"
#include "core/files/IniFile.h"
#include "core/program/Clock.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/simulation/SimulationControl.h"
#include "core/simulation/SimulationHost.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SimulationServices.h"
#include "core/text/Sprachen.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

namespace {

// One log for the host and the sheet's components, so the order of a whole
// sequence shows.
using Log = QStringList;

// What the test components report.
struct Probe {
    Log &log;
    // When set, PrepareSim throws, so the start fails during preparation.
    bool failPrepare = false;
    long steps = 0;
    // Counts Calculate calls made between SimStop and SimStart. The bracket tests require it to
    // stay 0.
    long stepsWhileStopped = 0;
    int refreshes = 0;
    int loadedValue = 0;
    // Called after each step with the running step count. Tests use it to throw, stop the run or
    // cap a fast loop.
    std::function<void(long)> onStep;
};

// A component that logs its hooks and counts its steps; on the display list
// and, for the DDE services below, a DDE client.
class TProbeComponent : public TIOBauteil {
public:
    explicit TProbeComponent(Probe *probe) : m_probe(probe)
    {
        // With prefix PRB the component is read back under the section MAIN.PRB1 in the
        // unnamed-project test.
        SetOutputCount(1);
        SetPraefix(QStringLiteral("PRB"));
        OnDisplayList = true;
    }
    QString ClassName() const override { return QStringLiteral("TProbeComponent"); }
    QString BiboName() const override { return QStringLiteral("Probe"); }

    void PrepareSim() override
    {
        if (m_probe->failPrepare)
            throw std::runtime_error("prepare failed");
    }
    void SimStart() override
    {
        started = true;
        // Shows whether Attach gave the component a conversation before SimStart. The bracket test
        // checks this after each restart.
        startedWithConversation = conversation != nullptr;
        m_probe->log << QStringLiteral("comp.SimStart");
    }
    void SimStop() override
    {
        started = false;
        m_probe->log << QStringLiteral("comp.SimStop");
    }
    void Calculate() override
    {
        ++m_probe->steps;
        if (!started)
            ++m_probe->stepsWhileStopped;
        if (m_probe->onStep)
            m_probe->onStep(m_probe->steps);
    }
    void RefreshDisplay() override { ++m_probe->refreshes; }
    void SaveState(IniFile &ini, const QString &levelName) override
    {
        // Writes 7 under levelName.Designator(). LoadState reads the same key and falls back to -1
        // when it is absent.
        ini.WriteInteger(levelName + u'.' + Designator(), QStringLiteral("Value"), 7);
        m_probe->log << QStringLiteral("comp.SaveState");
    }
    bool LoadState(IniFile &ini, const QString &levelName, bool) override
    {
        m_probe->loadedValue = ini.ReadInteger(levelName + u'.' + Designator(), QStringLiteral("Value"), -1);
        m_probe->log << QStringLiteral("comp.LoadState");
        return true;
    }

    bool started = false;
    bool startedWithConversation = false;
    DdeClientConversation *conversation = nullptr;

private:
    Probe *m_probe;
};

class FakeConversation : public DdeClientConversation {
public:
    QString Service() const override { return m_service; }
    QString Topic() const override { return m_topic; }
    bool SetLink(const QString &service, const QString &topic) override
    {
        m_service = service;
        m_topic = topic;
        return true;
    }

private:
    QString m_service;
    QString m_topic;
};

class FakeDde : public SimulationDdeServices {
public:
    explicit FakeDde(Log &log) : m_log(log) {}
    // Only probe components count as DDE clients, and Attach relies on that when it casts back to
    // TProbeComponent.
    bool IsDdeClient(const TIOBauteil &c) const override { return dynamic_cast<const TProbeComponent *>(&c); }
    QString Service(const TIOBauteil &) const override { return QStringLiteral("Excel"); }
    QString Topic(const TIOBauteil &) const override { return QStringLiteral("Tabelle1"); }
    std::unique_ptr<DdeClientConversation> CreateConversation() override
    {
        // Logged, so the log shows where in a start or bracket a fresh conversation is made.
        m_log << QStringLiteral("dde.CreateConversation");
        return std::make_unique<FakeConversation>();
    }
    void Attach(TIOBauteil &client, DdeClientConversation *conversation, bool) override
    {
        static_cast<TProbeComponent &>(client).conversation = conversation;
    }
    ConversationList &Conversations() override { return m_conversations; }

private:
    Log &m_log;
    ConversationList m_conversations;
};

class FakeSimulationHost : public SimulationHost {
public:
    explicit FakeSimulationHost(Log &log) : m_log(log) {}

    QString ProjectFileName() const override { return projectFileName; }
    void SaveStartBackup(const QString &fileName) override
    {
        // Records the backup name as the project name. The control's later SetProjectTitle has to
        // put the real name back, and the start test checks that it does.
        projectFileName = fileName;
        Add(QStringLiteral("SaveStartBackup(%1)").arg(fileName));
    }
    void SetProjectTitle(const QString &fileName) override
    {
        projectFileName = fileName;
        Add(QStringLiteral("SetProjectTitle(%1)").arg(fileName));
    }
    void ReadHardwareSettings(const QString &iniFile) override
    {
        Add(QStringLiteral("ReadHardwareSettings(%1)").arg(iniFile));
    }
    void ShowStatus(const QString &text) override
    {
        status = text;
        Add(QStringLiteral("ShowStatus(%1)").arg(text));
    }
    void SetBusyCursor(bool busy) override { Add(QStringLiteral("SetBusyCursor(%1)").arg(busy)); }
    void SetUiLocked(bool locked) override { Add(QStringLiteral("SetUiLocked(%1)").arg(locked)); }
    void SetRunTimeView(bool running) override { Add(QStringLiteral("SetRunTimeView(%1)").arg(running)); }
    void RepaintCurrentSheet() override
    {
        // The sheet is repainted in the state the run is in.
        Add(QStringLiteral("RepaintCurrentSheet(running %1)").arg(MainState::SimulationRunning));
    }
    void ApplyEditMode() override { Add(QStringLiteral("ApplyEditMode")); }
    void UpdateEditButtons() override { Add(QStringLiteral("UpdateEditButtons")); }
    void ShowRunButton(bool start) override { Add(QStringLiteral("ShowRunButton(%1)").arg(start)); }
    void ShowPinHint(const QString &text) override { hint = text; }
    void HidePinHint() override { hint.clear(); }
    void CloseMainWindow() override { Add(QStringLiteral("CloseMainWindow")); }
    void ShowSimulationError(const QString &message) override
    {
        Add(QStringLiteral("ShowSimulationError(%1)").arg(message));
    }
    void ShowRunFailure(const QString &message) override { failures << message; }
    void PreparePanelPage() override { Add(QStringLiteral("PreparePanelPage")); }
    void SetPanelRunMode(bool running) override { Add(QStringLiteral("SetPanelRunMode(%1)").arg(running)); }
    void ShowFrontPanel() override { Add(QStringLiteral("ShowFrontPanel")); }
    void BringPanelToFront() override { Add(QStringLiteral("BringPanelToFront")); }
    void ShowPanelCurrentPage() override { Add(QStringLiteral("ShowPanelCurrentPage")); }
    void RefreshPanelPage() override { Add(QStringLiteral("RefreshPanelPage")); }
    bool PanelRemembersSettings() const override { return remember; }
    void LoadElementStates(const QString &stateFile) override
    {
        Add(QStringLiteral("LoadElementStates(%1)").arg(stateFile));
    }
    // Writes a real file, so a folder that takes no files makes this fail with the ini file's
    // error text. That is the path the unwritable-states test takes.
    bool SaveElementStates(const QString &stateFile, QString *error) override
    {
        Add(QStringLiteral("SaveElementStates(%1)").arg(stateFile));
        // The panel writes its file as the window does.
        IniFile ini(stateFile, false);
        ini.WriteInteger(QStringLiteral("Zentrova"), QStringLiteral("Width"), 600);
        if (ini.UpdateFile())
            return true;
        *error = ini.LastError();
        return false;
    }
    void SetElementsToStartState() override { Add(QStringLiteral("SetElementsToStartState")); }
    // Runs the test's dialog hook inside the call, the way a modal dialog would block here.
    void ShowHardwareDialog() override
    {
        Add(QStringLiteral("ShowHardwareDialog"));
        if (dialog)
            dialog();
    }
    void ShowConfigurationTree() override
    {
        Add(QStringLiteral("ShowConfigurationTree"));
        if (dialog)
            dialog();
    }
    void SetTcpServersActive(bool active) override { Add(QStringLiteral("SetTcpServersActive(%1)").arg(active)); }

    QString projectFileName;
    QStringList failures;
    QString status;
    QString hint;
    bool remember = false;
    std::function<void()> dialog;

private:
    void Add(const QString &entry) { m_log << entry; }
    Log &m_log;
};

// Lets the event loop run until the condition holds or five seconds pass.
bool ProcessEventsUntil(const std::function<bool()> &done)
{
    // Runs the event loop in 10 ms slices and returns false once 5 s pass without the condition
    // holding.
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class SimulationControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The Release40 edition keeps its speed and hardware files in Settings, so the folder must
        // exist.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Settings")));
        m_savedFolder = Publics::ProgramFolder();
        m_savedRelease = Release::Current();
        m_savedStandAlone = MainState::StandAloneMode;
        Publics::SetProgramFolder(ProgramFolder());
        MainState::StandAloneMode = false;
        MainState::SimulationRunning = false;
        sheet.SimServices.dde = &dde;
        // Points the sheet at the fake DDE services before adding the probe. Every test starts
        // with exactly this one component on the sheet.
        component = static_cast<TProbeComponent *>(sheet.AddComponent(MakeBauteil<TProbeComponent>(&probe)));
        // A stray step would never end a fast loop that misses its stop.
        probe.onStep = [](long n) {
            if (n > kStepLimit)
                MainState::SimulationRunning = false;
        };
    }
    void TearDown() override
    {
        // Stops a run a test left going, so the global flags and timers are reset before the saved
        // state is restored.
        if (control.SimulationRunning())
            control.SB_StopClick();
        MainState::SimulationRunning = false;
        MainState::StandAloneMode = m_savedStandAlone;
        Release::Install(m_savedRelease);
        Publics::SetProgramFolder(m_savedFolder);
    }

    // Has a trailing slash, as the control's file-name helpers expect for the program folder.
    QString ProgramFolder() const { return m_dir.path() + u'/'; }
    QString InFolder(const QString &name) const { return m_dir.path() + u'/' + name; }

    // Starts a "Slow" run, so that the start returns, and clears the log.
    void StartSlow()
    {
        control.FastSpeed = false;
        // A slow start returns at once because the timer does the stepping. A fast start would
        // loop here until the run stops.
        control.StartSimulation();
        ASSERT_TRUE(control.SimulationRunning());
        log.clear();
    }

    static constexpr long kStepLimit = 2'000'000;

    QTemporaryDir m_dir;
    QString m_savedFolder;
    ReleaseInfo m_savedRelease;
    bool m_savedStandAlone = false;
    Log log;
    // Initialised from log, which is declared above it. control is declared last because it binds
    // sheet and host.
    Probe probe{log, false, 0, 0, 0, 0, {}};
    FakeDde dde{log};
    TPlatine sheet;
    TProbeComponent *component = nullptr;
    FakeSimulationHost host{log};
    TSimulationControl control{sheet, host};
};

// --- Start and stop sequences --------------------------------------------------

TEST_F(SimulationControlTest, StartInEditorModeSavesBackupThenPreparesAndRuns)
{
    host.projectFileName = QStringLiteral("/projects/plant.prj");
    control.FastSpeed = false;
    // Under Release40 in editor mode, the start saves Backup.prj into the program folder first,
    // then restores the title and runs the steps below.
    control.StartSimulation();

    const Log expected = {
        QStringLiteral("SaveStartBackup(%1)").arg(InFolder(QStringLiteral("Backup.prj"))),
        QStringLiteral("SetProjectTitle(/projects/plant.prj)"),
        QStringLiteral("ShowStatus(Start...)"),
        QStringLiteral("SetBusyCursor(1)"),
        QStringLiteral("dde.CreateConversation"),
        QStringLiteral("comp.SimStart"),
        QStringLiteral("SetBusyCursor(0)"),
        QStringLiteral("PreparePanelPage"),
        QStringLiteral("SetPanelRunMode(1)"),
        QStringLiteral("SetUiLocked(1)"),
        QStringLiteral("SetRunTimeView(1)"),
        QStringLiteral("ShowFrontPanel"),
        QStringLiteral("RepaintCurrentSheet(running 1)"),
        QStringLiteral("ShowFrontPanel"),
        QStringLiteral("SetElementsToStartState"),
        QStringLiteral("comp.LoadState"),
        QStringLiteral("RefreshPanelPage"),
        QStringLiteral("SetTcpServersActive(1)"),
    };
    // ShowFrontPanel appears twice, before and after the repaint, and the default start state is
    // set before the components load their saved values.
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(control.SimulationRunning());
    EXPECT_TRUE(sheet.PlainBackground);
    EXPECT_TRUE(control.SimTimerActive());
    EXPECT_TRUE(control.DisplayTimerActive());
    EXPECT_EQ(host.projectFileName, QStringLiteral("/projects/plant.prj"));
}

TEST_F(SimulationControlTest, StopReversesTheRunInOrder)
{
    host.projectFileName = QStringLiteral("/projects/plant.prj");
    StartSlow();
    // The stop saves component states first, then unlocks the UI. The components are stopped only
    // after edit mode is back, and the repaint happens with the run flag cleared.
    control.SB_StopClick();

    const Log expected = {
        QStringLiteral("comp.SaveState"),
        QStringLiteral("SetPanelRunMode(0)"),
        QStringLiteral("SetUiLocked(0)"),
        QStringLiteral("SetRunTimeView(0)"),
        QStringLiteral("ShowStatus(---)"),
        QStringLiteral("ApplyEditMode"),
        QStringLiteral("comp.SimStop"),
        QStringLiteral("RepaintCurrentSheet(running 0)"),
        QStringLiteral("ShowPanelCurrentPage"),
        QStringLiteral("SetTcpServersActive(0)"),
        QStringLiteral("SetElementsToStartState"),
        QStringLiteral("BringPanelToFront"),
        QStringLiteral("UpdateEditButtons"),
    };
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(control.SimulationRunning());
    EXPECT_FALSE(sheet.PlainBackground);
    EXPECT_FALSE(control.SimTimerActive());
    EXPECT_FALSE(control.DisplayTimerActive());
}

TEST_F(SimulationControlTest, RememberedPanelSettingsUseTheElementStateFile)
{
    host.projectFileName = InFolder(QStringLiteral("plant.prj"));
    host.remember = true;
    // The state file is the project's base name upper-cased with _Default.set, in the project's
    // folder.
    const QString stateFile = InFolder(QStringLiteral("PLANT_Default.set"));
    control.FastSpeed = false;
    control.StartSimulation();
    EXPECT_TRUE(log.contains(QStringLiteral("LoadElementStates(%1)").arg(stateFile)));
    EXPECT_FALSE(log.contains(QStringLiteral("SetElementsToStartState")));
    EXPECT_LT(log.indexOf(QStringLiteral("LoadElementStates(%1)").arg(stateFile)),
              log.indexOf(QStringLiteral("comp.LoadState")));

    log.clear();
    // With remembered settings the stop writes the element-state file itself, not just the
    // components' states.
    control.SB_StopClick();
    // The elements' states are saved before the components' and nothing is
    // reset to its start state.
    EXPECT_EQ(log.value(0), QStringLiteral("SaveElementStates(%1)").arg(stateFile));
    EXPECT_EQ(log.value(1), QStringLiteral("comp.SaveState"));
    EXPECT_FALSE(log.contains(QStringLiteral("SetElementsToStartState")));
}

TEST_F(SimulationControlTest, StandAloneReadsHardwareSettingsAndStaysLocked)
{
    MainState::StandAloneMode = true;
    control.FastSpeed = false;
    control.StartSimulation();
    // A stand-alone start reads the hardware settings from Settings first and saves no backup.
    EXPECT_EQ(log.value(0), QStringLiteral("ReadHardwareSettings(%1)").arg(InFolder(QStringLiteral("Settings/HARDWARE.INI"))));
    EXPECT_EQ(log.value(1), QStringLiteral("ShowStatus(Start...)"));
    EXPECT_FALSE(log.filter(QStringLiteral("SaveStartBackup")).size());

    log.clear();
    control.SB_StopClick();
    // In stand-alone mode the stop leaves the UI locked but still takes the panel out of run mode.
    EXPECT_FALSE(log.contains(QStringLiteral("SetUiLocked(0)")));
    EXPECT_TRUE(log.contains(QStringLiteral("SetPanelRunMode(0)")));
}

TEST_F(SimulationControlTest, Release30SavesNoBackupAndRestoresNoComponentStates)
{
    Release::Install(Release::Release30());
    MainState::StandAloneMode = true;
    control.FastSpeed = false;
    control.StartSimulation();
    // The Release30 edition keeps HARDWARE.INI in the program folder itself and does not call
    // LoadState on the components.
    EXPECT_EQ(log.value(0), QStringLiteral("ReadHardwareSettings(%1)").arg(InFolder(QStringLiteral("HARDWARE.INI"))));
    EXPECT_FALSE(log.contains(QStringLiteral("comp.LoadState")));
    MainState::StandAloneMode = false;
    control.SB_StopClick();
    log.clear();
    // Outside stand-alone mode too, the Release30 edition saves no backup.
    control.StartSimulation();
    EXPECT_FALSE(log.filter(QStringLiteral("SaveStartBackup")).size());
}

// Each program's start and stop side by side: release 4.0 saves the backup
// at the start and gives the components back the run-time states of the
// last run; release 3.0 does neither, and keeps its speed and hardware
// files in the program folder itself. Both stops save the components'
// states into the element-state file.
TEST_F(SimulationControlTest, EachEditionStartsAndStopsItsOwnWay)
{
    struct Case {
        ReleaseInfo edition;
        bool backup, restoresStates;
        const char *speedFile;
    } const cases[] = {{Release::Release40(), true, true, "Settings/SPEED.INI"},
                       {Release::Release30(), false, false, "SPEED.INI"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edition.title.toStdString());
        Release::Install(c.edition);
        // Removed first, so the check after the stop shows this edition's stop wrote the file
        // again.
        QFile::remove(InFolder(QStringLiteral("UNSAVED_Default.set")));
        log.clear();
        control.FastSpeed = false;
        control.StartSimulation();
        ASSERT_TRUE(control.SimulationRunning());
        EXPECT_EQ(log.contains(QStringLiteral("SaveStartBackup(%1)").arg(InFolder(QStringLiteral("Backup.prj")))),
                  c.backup);
        EXPECT_EQ(log.contains(QStringLiteral("comp.LoadState")), c.restoresStates);
        control.SB_StopClick();
        EXPECT_TRUE(log.contains(QStringLiteral("comp.SaveState")));
        EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("UNSAVED_Default.set"))));
        EXPECT_EQ(TSimulationControl::SpeedFileName(ProgramFolder()),
                  InFolder(QString::fromLatin1(c.speedFile)));
        // Cleared, so the next edition's case also runs with the unnamed project and its UNSAVED
        // file.
        host.projectFileName.clear();
    }
}

TEST_F(SimulationControlTest, SecondStartOnlySavesBackupAndSetsTheTimer)
{
    host.projectFileName = QStringLiteral("/projects/plant.prj");
    StartSlow();
    // FastSpeed and StartPending are set while a slow run goes on, to see that a second start does
    // not begin a new run.
    control.FastSpeed = true;
    control.StartPending = true;
    control.StartSimulation();
    const Log expected = {
        QStringLiteral("SaveStartBackup(%1)").arg(InFolder(QStringLiteral("Backup.prj"))),
        QStringLiteral("SetProjectTitle(/projects/plant.prj)"),
    };
    EXPECT_EQ(log, expected);
    // With FastSpeed now true the slow timer goes off, yet no fast loop is entered, so no step is
    // taken and the pending start is cleared.
    EXPECT_FALSE(control.SimTimerActive());
    EXPECT_FALSE(control.StartPending);
    EXPECT_EQ(probe.steps, 0);
}

TEST_F(SimulationControlTest, StartFollowsTheClickOnTheNextMouseMove)
{
    control.FastSpeed = false;
    control.SB_StartMouseMove();
    EXPECT_FALSE(control.SimulationRunning());
    // A click only marks the start as pending. The run begins on the mouse move that follows it.
    control.SB_StartClick();
    EXPECT_TRUE(control.StartPending);
    EXPECT_FALSE(control.SimulationRunning());
    control.SB_StartMouseMove();
    EXPECT_TRUE(control.SimulationRunning());
    EXPECT_FALSE(control.StartPending);
}

TEST_F(SimulationControlTest, PanelRequestsStartAndStopOnlyWhenTheyChangeSomething)
{
    control.FastSpeed = false;
    // With no run, a panel stop request does nothing and logs nothing.
    control.PanelStopRequest();
    EXPECT_TRUE(log.isEmpty());

    control.SB_StartClick();
    // The request takes up the pending click, shows the run button as running and starts the run.
    control.PanelStartRequest();
    EXPECT_EQ(log.value(0), QStringLiteral("ShowRunButton(1)"));
    EXPECT_TRUE(control.SimulationRunning());
    EXPECT_FALSE(control.StartPending);

    log.clear();
    // A second start request while running changes nothing, so nothing is logged.
    control.PanelStartRequest();
    EXPECT_TRUE(log.isEmpty());

    control.PanelStopRequest();
    EXPECT_FALSE(control.SimulationRunning());
    EXPECT_EQ(log.last(), QStringLiteral("ShowRunButton(0)"));
}

TEST_F(SimulationControlTest, StopWithoutRunOnlySwitchesTheSlowTimerOff)
{
    // Choosing Slow with no run going leaves the timer off, so the stop has nothing to switch off
    // or log.
    control.cbSpeedChange(TSimulationControl::kSpeedSlow);
    log.clear();
    control.SB_StopClick();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(control.SimTimerActive());
}

TEST_F(SimulationControlTest, StopTurnsTheLiveWirePictureOffButKeepsTheFlag)
{
    sheet.ShowWireStates = true;
    StartSlow();
    EXPECT_TRUE(component->ShowLiveLevels);
    // Stopping clears the components' live levels but keeps the sheet's setting for the next run.
    control.SB_StopClick();
    EXPECT_FALSE(component->ShowLiveLevels);
    EXPECT_TRUE(sheet.ShowWireStates);
}

TEST_F(SimulationControlTest, StandAloneCloseStopsComponentsAndClosesTheWindow)
{
    StartSlow();
    // The stand-alone close only stops the components and closes the window. It saves nothing and
    // unlocks nothing.
    control.StandAloneClose();
    EXPECT_EQ(log, (Log{QStringLiteral("comp.SimStop"), QStringLiteral("CloseMainWindow")}));
}

TEST_F(SimulationControlTest, FailedPreparationLeavesTheProgramIdle)
{
    probe.failPrepare = true;
    control.FastSpeed = false;
    control.StartSimulation();
    EXPECT_FALSE(control.SimulationRunning());
    EXPECT_FALSE(control.SimTimerActive());
    EXPECT_FALSE(control.DisplayTimerActive());
    // The components are stopped even though preparation failed, and the error is shown last,
    // after the status has gone back to ---.
    EXPECT_TRUE(log.contains(QStringLiteral("comp.SimStop")));
    EXPECT_EQ(log.last(), QStringLiteral("ShowSimulationError(prepare failed)"));
    EXPECT_EQ(host.status, QStringLiteral("---"));
}

TEST_F(SimulationControlTest, FailingStepEndsTheRunWithTheStopSequence)
{
    probe.onStep = [](long n) {
        // The fifth step throws, so the run ends with exactly five steps and the stop sequence
        // runs before the error is shown.
        if (n == 5)
            throw std::runtime_error("device lost");
    };
    control.FastSpeed = true;
    control.StartSimulation();
    EXPECT_EQ(probe.steps, 5);
    EXPECT_FALSE(control.SimulationRunning());
    EXPECT_TRUE(log.contains(QStringLiteral("comp.SimStop")));
    EXPECT_EQ(log.last(), QStringLiteral("ShowSimulationError(device lost)"));
}

// The control says when a run's start begins, fails and when the run
// stops, each in its place in the sequences: the backup of a start is
// saved inside the start, a failed preparation ends it before its error is
// shown, a failing step stops the run before its error is shown, and a
// start while a run goes on begins none. The main window hears of a run
// from these alone (what its messages may do while one runs).
TEST_F(SimulationControlTest, ARunsStartItsFailureAndItsStopAreSaidInTheirPlaces)
{
    const auto said = [this](const char *what) { return [this, what] { log << QString::fromLatin1(what); }; };
    QObject::connect(&control, &TSimulationControl::RunStarting, said("<starting>"));
    QObject::connect(&control, &TSimulationControl::RunStartFailed, said("<start failed>"));
    QObject::connect(&control, &TSimulationControl::RunStopped, said("<stopped>"));
    // Keeps only the signal markers, backups and shown errors, so each check sees just where the
    // signals fall among them.
    const auto saidOnly = [this] { return log.filter(QRegularExpression(QStringLiteral("^<|SaveStartBackup|ShowSimulationError"))); };

    control.FastSpeed = false;
    control.StartSimulation();
    EXPECT_EQ(saidOnly(), (Log{QStringLiteral("<starting>"),
                               QStringLiteral("SaveStartBackup(%1)").arg(InFolder(QStringLiteral("Backup.prj")))}));
    log.clear();
    // A second start while running saves the backup again but does not emit RunStarting. Of the
    // two stops, only the one that ends a run emits RunStopped.
    control.StartSimulation(); // F9 again: only the backup
    control.SB_StopClick();
    control.SB_StopClick(); // no run: nothing is said
    EXPECT_EQ(saidOnly(), (Log{QStringLiteral("SaveStartBackup(%1)").arg(InFolder(QStringLiteral("Backup.prj"))),
                               QStringLiteral("<stopped>")}));

    log.clear();
    probe.failPrepare = true;
    // RunStartFailed comes after the backup and before the error message. No RunStopped follows
    // it.
    control.StartSimulation();
    probe.failPrepare = false;
    EXPECT_EQ(saidOnly(), (Log{QStringLiteral("<starting>"),
                               QStringLiteral("SaveStartBackup(%1)").arg(InFolder(QStringLiteral("Backup.prj"))),
                               QStringLiteral("<start failed>"), QStringLiteral("ShowSimulationError(prepare failed)")}));

    log.clear();
    probe.onStep = [](long n) {
        if (n == 3)
            throw std::runtime_error("device lost");
    };
    control.FastSpeed = true;
    // A step that throws emits RunStopped, not RunStartFailed, and the error is shown after it.
    control.StartSimulation();
    EXPECT_EQ(saidOnly(), (Log{QStringLiteral("<starting>"),
                               QStringLiteral("SaveStartBackup(%1)").arg(InFolder(QStringLiteral("Backup.prj"))),
                               QStringLiteral("<stopped>"), QStringLiteral("ShowSimulationError(device lost)")}));
}

// --- Speeds -----------------------------------------------------------------------

TEST_F(SimulationControlTest, FastLoopHandlesEventsEvery17StepsAndEndsOnStop)
{
    // The queued stop runs when the loop first handles events, after kStepsPerEventCheck steps, so
    // exactly that many steps are taken.
    QTimer::singleShot(0, &control, [this] { control.SB_StopClick(); });
    control.FastSpeed = true;
    control.StartSimulation(); // returns when the loop ends
    EXPECT_FALSE(control.SimulationRunning());
    EXPECT_EQ(probe.steps, TSimulationControl::kStepsPerEventCheck);
    EXPECT_FALSE(control.FastLoopActive());
}

TEST_F(SimulationControlTest, FastLoopEndsOnSpeedChangeAndTheRunGoesOnSlow)
{
    // The speed change at the first event check ends the fast loop. The run goes on under the slow
    // timer, which must still be stepping afterwards.
    QTimer::singleShot(0, &control, [this] { control.cbSpeedChange(TSimulationControl::kSpeedSlow); });
    control.FastSpeed = true;
    control.StartSimulation();
    EXPECT_TRUE(control.SimulationRunning());
    EXPECT_EQ(probe.steps, TSimulationControl::kStepsPerEventCheck);
    EXPECT_TRUE(control.SimTimerActive());
    EXPECT_TRUE(ProcessEventsUntil([this] { return probe.steps >= 20; }));

    // Back to "Fast": the loop runs from the speed change until the stop.
    QTimer::singleShot(0, &control, [this] { control.SB_StopClick(); });
    const long before = probe.steps;
    // Switching to Fast during a run enters the loop inside cbSpeedChange. The queued stop ends it
    // at its first check, so the call takes between 1 and kStepsPerEventCheck steps.
    control.cbSpeedChange(TSimulationControl::kSpeedFast);
    EXPECT_FALSE(control.SimulationRunning());
    EXPECT_GT(probe.steps, before);
    EXPECT_LE(probe.steps - before, TSimulationControl::kStepsPerEventCheck);
}

TEST_F(SimulationControlTest, SpeedChangeToFastWithoutRunReturnsAtOnce)
{
    // With no run there is no loop to enter, so the call returns without stepping or starting the
    // timer.
    control.cbSpeedChange(TSimulationControl::kSpeedFast);
    EXPECT_EQ(probe.steps, 0);
    EXPECT_FALSE(control.SimTimerActive());
}

TEST_F(SimulationControlTest, SlowTimerStepsOnlyWhileRunning)
{
    control.cbSpeedChange(TSimulationControl::kSpeedSlow);
    // Choosing Slow with no run leaves the timer off. The start turns it on.
    EXPECT_FALSE(control.SimTimerActive()); // no run: the timer stays off
    control.StartSimulation();
    EXPECT_TRUE(control.SimTimerActive());
    EXPECT_TRUE(ProcessEventsUntil([this] { return probe.steps >= 3; }));
    control.SB_StopClick();
    const long stopped = probe.steps;
    // A tick that arrives after the stop is ignored and takes no step.
    control.SimTimerTimer();
    EXPECT_EQ(probe.steps, stopped);
}

// "Slow" keeps 1000 steps a second by the clock: a late tick runs the steps
// due back to back; a stall beyond the catch-up loses the rest, counted,
// and the schedule starts again.
TEST_F(SimulationControlTest, SlowCatchesUpLateTicksAndCountsStepsLostToALongStall)
{
    ManualClock clock;
    // Swaps in the manual clock for this scope, so each tick sees exactly the wait given in the
    // table.
    const ScopedClock use(clock);
    StartSlow();
    struct Tick {
        int waitMs;
        long steps;
        int64_t lost;
    };
    const Tick ticks[] = {
        {1, 1, 0},    // on time
        {20, 20, 0},  // a stall of 20 ms: made up at once
        {1, 1, 0},
        {50, 50, 0},  // the most one tick makes up
        {200, 50, 150},
        {1, 1, 150},  // the schedule starts from the stall
        {3, 3, 150},
        {0, 1, 150},  // a tick without a due step still steps once,
        {2, 1, 150},  // and that step counts for the schedule
    };
    for (const Tick &t : ticks) {
        SCOPED_TRACE(t.waitMs);
        const long before = probe.steps;
        clock.AdvanceMs(t.waitMs);
        control.SimTimerTimer();
        EXPECT_EQ(probe.steps - before, t.steps);
        EXPECT_EQ(control.LostSteps(), t.lost);
    }
    // A whole second of ticks a millisecond apart: 1000 steps.
    const long before = probe.steps;
    for (int ms = 0; ms < 1000; ++ms) {
        clock.AdvanceMs(1);
        control.SimTimerTimer();
    }
    EXPECT_EQ(probe.steps - before, 1000);

    // A step that stops the run ends the tick; the next start counts anew.
    probe.onStep = [this, stopAt = probe.steps + 5](long n) {
        if (n == stopAt)
            control.SB_StopClick();
    };
    clock.AdvanceMs(30);
    const long atStop = probe.steps;
    control.SimTimerTimer();
    EXPECT_EQ(probe.steps - atStop, 5);
    probe.onStep = nullptr;
    StartSlow();
    // The new start resets the lost count and the schedule, so a 2 ms wait gives exactly 2 steps.
    EXPECT_EQ(control.LostSteps(), 0);
    clock.AdvanceMs(2);
    const long restarted = probe.steps;
    control.SimTimerTimer();
    EXPECT_EQ(probe.steps - restarted, 2);
}

// --- Display refresh and rate read-out ----------------------------------------------

TEST_F(SimulationControlTest, RateIsReadOutOncePerSecondOfDisplayTicks)
{
    StartSlow();
    sheet.StepCount = 12345;
    // Display ticks 1 to 19 only refresh the components and count, with no rate in the status yet.
    for (int tick = 1; tick < TSimulationControl::kDisplayTicksPerSecond; ++tick)
        control.LMDHiTimer1Timer();
    EXPECT_EQ(control.DisplayTick, 19);
    EXPECT_FALSE(log.filter(QStringLiteral("Hz")).size());
    // The 20th tick reads StepCount as the rate, shows it, and resets both the tick counter and
    // StepCount. Each of the 20 ticks has refreshed the probe once.
    control.LMDHiTimer1Timer();
    EXPECT_EQ(control.MeasuredRate(), 12345);
    EXPECT_EQ(host.status, TSimulationControl::RateText(12345));
    EXPECT_EQ(control.DisplayTick, 0);
    EXPECT_EQ(sheet.StepCount, 0);
    EXPECT_EQ(probe.refreshes, 20);
}

TEST_F(SimulationControlTest, RateTextTable)
{
    struct Case {
        int steps;
        const char *english;
        const char *german;
    };
    // Below 10000 the rate is shown in whole Hz. From 10000 up it is kHz with one decimal and the
    // locale's separator: 12345 gives 12.3, and 12350 gives 12.4, so halves round up.
    const Case cases[] = {
        {0, "0 Hz", "0 Hz"},
        {1, "1 Hz", "1 Hz"},
        {9999, "9999 Hz", "9999 Hz"},
        {10000, "10.0 kHz", "10,0 kHz"},
        {12345, "12.3 kHz", "12,3 kHz"},
        {12349, "12.3 kHz", "12,3 kHz"},
        {12350, "12.4 kHz", "12,4 kHz"},
        {99999, "100.0 kHz", "100,0 kHz"},
        {1234567, "1234.6 kHz", "1234,6 kHz"},
        {2147483647, "2147484.0 kHz", "2147484,0 kHz"},
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const Case &c : cases) {
        EXPECT_EQ(TSimulationControl::RateText(c.steps, english), QString::fromUtf8(c.english)) << c.steps;
        EXPECT_EQ(TSimulationControl::RateText(c.steps, german), QString::fromUtf8(c.german)) << c.steps;
    }
}

TEST_F(SimulationControlTest, PinHintFollowsTheTarget)
{
    TBauteilPin number;
    number.SetName(QStringLiteral("A0"));
    number.Value = 2.5;
    TBauteilPin text;
    text.SetName(QStringLiteral("$Out"));
    text.Text = QStringLiteral("Hallo");
    text.Value = 1;
    EXPECT_EQ(TSimulationControl::PinHintText(number), QStringLiteral("A0 = ") + Publics::FloatToText(2.5));
    // This pin is named $Out and has Text set, so its hint shows the text instead of its value 1.
    EXPECT_EQ(TSimulationControl::PinHintText(text), QStringLiteral("$Out = Hallo"));

    StartSlow();
    control.PinHintTarget = &text;
    // During a run each display tick copies the target's hint to the host. A null target hides it.
    control.LMDHiTimer1Timer();
    EXPECT_EQ(host.hint, QStringLiteral("$Out = Hallo"));
    control.PinHintTarget = nullptr;
    control.LMDHiTimer1Timer();
    EXPECT_TRUE(host.hint.isEmpty());
}

// --- Live pictures -----------------------------------------------------------------------

TEST_F(SimulationControlTest, WireStateButtonSwitchesTheLivePictureOnlyDuringARun)
{
    // Outside a run the button only sets the sheet's flag. The components get no live levels, and
    // no UI call is made.
    control.SB_Hilo1Click(true);
    EXPECT_TRUE(sheet.ShowWireStates);
    EXPECT_FALSE(component->ShowLiveLevels);
    EXPECT_TRUE(log.isEmpty());
    // The status button sets pin markers on the sheet and its components and brings the panel to
    // the front, even with no run going.
    control.SB_StatusClick(true);
    EXPECT_TRUE(sheet.ShowPinMarkers);
    EXPECT_TRUE(component->ShowPinMarkers);
    EXPECT_EQ(log, Log{QStringLiteral("BringPanelToFront")});

    StartSlow();
    EXPECT_TRUE(component->ShowLiveLevels);
    // During a run, turning the wire states off clears the components' live levels too and brings
    // the panel to the front.
    control.SB_Hilo1Click(false);
    EXPECT_EQ(log, Log{QStringLiteral("BringPanelToFront")});
    EXPECT_FALSE(sheet.ShowWireStates);
    EXPECT_FALSE(component->ShowLiveLevels);
}

// --- Configure brackets ------------------------------------------------------------------

TEST_F(SimulationControlTest, BracketsStopAndRestartComponentsWithFreshConversations)
{
    StartSlow();
    for (bool hardware : {true, false}) {
        log.clear();
        // The dialog runs a while with the event loop going, as a modal one does.
        host.dialog = [this] {
            EXPECT_TRUE(control.InConfigureBracket());
            const long before = probe.steps;
            QDeadlineTimer wait(30);
            while (!wait.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // Inside a bracket both timer handlers do nothing, so the step count must not change
            // even with the event loop running.
            control.SimTimerTimer();
            control.LMDHiTimer1Timer();
            EXPECT_EQ(probe.steps, before);
        };
        const int refreshes = probe.refreshes;
        if (hardware)
            control.ConfigureHardwareBracket();
        else
            control.ConfigureApplicationBracket();
        // The components are stopped before the dialog. Afterwards a fresh conversation is made
        // and attached before SimStart, with no step or refresh while they were stopped.
        const Log expected = {
            QStringLiteral("comp.SimStop"),
            hardware ? QStringLiteral("ShowHardwareDialog") : QStringLiteral("ShowConfigurationTree"),
            QStringLiteral("dde.CreateConversation"),
            QStringLiteral("comp.SimStart"),
        };
        EXPECT_EQ(log, expected);
        EXPECT_EQ(probe.stepsWhileStopped, 0);
        EXPECT_EQ(probe.refreshes, refreshes);
        EXPECT_TRUE(component->startedWithConversation);
        EXPECT_TRUE(control.SimulationRunning());
        EXPECT_TRUE(control.SimTimerActive());
        EXPECT_FALSE(control.InConfigureBracket());
    }
    const long before = probe.steps;
    // After both brackets the slow timer has to step again.
    EXPECT_TRUE(ProcessEventsUntil([&] { return probe.steps > before; }));
}

TEST_F(SimulationControlTest, FastLoopWaitsWhileABracketRunsAndGoesOnAfterIt)
{
    long stepsAfterBracket = 0;
    bool bracketDone = false;
    host.dialog = [this] {
        QDeadlineTimer wait(20);
        while (!wait.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A speed change to Fast inside the bracket must not start a second loop while the first
        // loop is waiting for the bracket.
        control.cbSpeedChange(TSimulationControl::kSpeedFast); // no second loop
    };
    // Queued, so the bracket opens from inside the fast loop at its first event check.
    QTimer::singleShot(0, &control, [&] {
        control.ConfigureHardwareBracket();
        bracketDone = true;
    });
    // The run stops 100 steps after the bracket returns, which proves the loop went on. The
    // step-limit guard is kept because this hook replaces the fixture's.
    probe.onStep = [&](long n) {
        if (bracketDone && ++stepsAfterBracket == 100)
            control.SB_StopClick();
        if (n > kStepLimit)
            MainState::SimulationRunning = false;
    };
    control.FastSpeed = true;
    control.StartSimulation();
    EXPECT_EQ(probe.stepsWhileStopped, 0);
    EXPECT_GE(stepsAfterBracket, 100);
    EXPECT_FALSE(control.SimulationRunning());
}

TEST_F(SimulationControlTest, BracketOutsideARunOnlyShowsTheDialog)
{
    control.ConfigureHardwareBracket();
    // With no run, the bracket only shows the dialog. No component is stopped or started.
    EXPECT_EQ(log, Log{QStringLiteral("ShowHardwareDialog")});
}

// --- Files ----------------------------------------------------------------------------------

TEST_F(SimulationControlTest, SpeedFileIsWrittenOnChangeAndReadBack)
{
    // A missing speed file reads as Fast.
    control.ReadSpeedSetting();
    EXPECT_TRUE(control.FastSpeed); // missing file

    control.cbSpeedChange(TSimulationControl::kSpeedSlow);
    QFile file(InFolder(QStringLiteral("Settings/SPEED.INI")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Written with CRLF line ends, as an ini section Speed with Fast=0.
    EXPECT_EQ(file.readAll(), QByteArray("[Speed]\r\nFast=0\r\n"));
    file.close();

    control.FastSpeed = true;
    control.ReadSpeedSetting();
    EXPECT_FALSE(control.FastSpeed);
    control.cbSpeedChange(TSimulationControl::kSpeedFast);
    control.FastSpeed = false;
    control.ReadSpeedSetting();
    EXPECT_TRUE(control.FastSpeed);
}

TEST_F(SimulationControlTest, UnwritableSpeedFileOnlyLosesTheSetting)
{
    ASSERT_TRUE(QDir(InFolder(QStringLiteral("Settings"))).removeRecursively());
    // A file named Settings blocks the folder, so the write fails. The speed still changes in
    // memory.
    ASSERT_TRUE(QFile(InFolder(QStringLiteral("Settings"))).open(QIODevice::WriteOnly)); // a file in its way
    control.cbSpeedChange(TSimulationControl::kSpeedSlow);
    EXPECT_FALSE(control.FastSpeed);
    EXPECT_FALSE(control.WriteSpeedSetting());
}

TEST_F(SimulationControlTest, ElementStateFileNameRule)
{
    struct Case {
        const char *project;
        const char *expected; // "@" stands for the program folder
    };
    // Only the last suffix is cut (Anlage.v2.prj gives ANLAGE.V2), and a name without one is kept
    // whole. Non-ASCII letters are upper-cased as well, backslashes become slashes, and an empty
    // name falls back to UNSAVED in the program folder.
    const Case cases[] = {
        {"", "@/UNSAVED_Default.set"},
        {"/data/plant.prj", "/data/PLANT_Default.set"},
        {"/data/Anlage.v2.prj", "/data/ANLAGE.V2_Default.set"},
        {"/data/Müller", "/data/MÜLLER_Default.set"},
        {"\\data\\mixer.PRJ", "/data/MIXER_Default.set"},
    };
    for (const Case &c : cases) {
        const QString expected = QString::fromUtf8(c.expected).replace(QStringLiteral("@"), m_dir.path());
        EXPECT_EQ(TSimulationControl::ElementStateFileName(QString::fromUtf8(c.project), ProgramFolder()), expected)
            << c.project;
    }
}

TEST_F(SimulationControlTest, UnnamedProjectKeepsItsStatesInTheProgramFolder)
{
    StartSlow();
    control.SB_StopClick();
    const QString file = InFolder(QStringLiteral("UNSAVED_Default.set"));
    ASSERT_TRUE(QFile::exists(file));
    // The probe's SaveState value, 7, is stored under MAIN.PRB1. The next start loads it back.
    EXPECT_EQ(IniFile(file, false).ReadInteger(QStringLiteral("MAIN.PRB1"), QStringLiteral("Value"), 0), 7);

    control.StartSimulation();
    EXPECT_EQ(probe.loadedValue, 7);
}

// A project in a folder that takes no files: each stop tells the user once,
// in the current language, that the states were not saved, whether the
// panel's states or only the components' were to be written; a run with
// nothing to keep writes nothing and says nothing.
TEST_F(SimulationControlTest, StatesThatCannotBeWrittenAreReportedOncePerStop)
{
    // A file where the project's folder should be refuses every write, even
    // to a user whose rights a read-only folder would not stop.
    const QString folder = InFolder(QStringLiteral("project"));
    // Creates a file where the project's folder would go, so the state file under it can never be
    // written.
    ASSERT_TRUE(QFile(folder).open(QIODevice::WriteOnly));
    host.projectFileName = folder + QStringLiteral("/plant.prj");
    const struct {
        bool remember;
        int language;
        const char *lead;
    } cases[] = {
        {true, 0, "Die Zustände der Bedienelemente und Bauteile konnten nicht gespeichert werden."},
        {false, 1, "The states of the panel elements and components could not be saved."},
        {true, 2, "Les états des éléments de commande et des composants n'ont pas pu être enregistrés."},
    };
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        host.remember = c.remember;
        host.failures.clear();
        StartSlow();
        control.SB_StopClick();
        // Exactly one message per stop, in the language set by index 0, 1 or 2. It opens with that
        // language's lead sentence, whether or not panel settings are remembered.
        ASSERT_EQ(host.failures.size(), 1) << c.lead;
        EXPECT_TRUE(host.failures[0].startsWith(QString::fromUtf8(c.lead))) << host.failures[0].toStdString();
        // The reason names the file.
        EXPECT_TRUE(host.failures[0].contains(QStringLiteral("PLANT_Default.set"))) << host.failures[0].toStdString();
    }
    // Put back to language 0 so later tests see the default language.
    Sprachen::SetLanguageIndex(0);

    // Nothing to keep: no file and no message.
    host.remember = false;
    host.failures.clear();
    // With the probe deleted and no remembered panel settings, the stop has no states to write, so
    // nothing fails and nothing is reported.
    sheet.DeleteObject(component);
    StartSlow();
    control.SB_StopClick();
    EXPECT_TRUE(host.failures.isEmpty());
}

} // namespace
