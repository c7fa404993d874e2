#include "app/Main.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "app/Bibo.h"
#include "core/widgets/Fortschritt.h"
#include "app/HintBox.h"
#include "core/widgets/InfoDlg.h"
#include "core/widgets/WindowPlacement.h"
#include "app/MainFileHost.h"
#include "app/OpeningFit.h"
#include "app/OwnMessages.h"
#include "app/PlatineView.h"
#include "app/QtTranslations.h"
#include "app/RunMode.h"
#include "app/ScreenCursors.h"
#include "components/AllClasses.h"
#include "components/logic/LogicClasses.h"
#include "components/panel_io/RunMessages.h"
#include "components/panel_io/SourceClasses.h"
#include "core/program/Clock.h"
#include "core/project/HardwareIni.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/files/SaveFile.h"
#include "core/files/SaveNotes.h"
#include "core/program/CommandBoxes.h"
#include "core/simulation/SimulationControl.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/files/WinPath.h"
#include "components/panel_io/OutsideClasses.h"
#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "help/widgets/HelpViewer.h"
#include "platform/MakerLibrary.h"
#include "platform/PortAccess.h"
#include <QApplication>
#include <QDialog>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QToolButton>
#include <QtDebug>

namespace {

QString WithTrailingSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Where the edition keeps its settings files.
QString SettingsFile(const QString &programFolder, const QString &name)
{
    return WinPath::Resolve(Release::SettingsFile(programFolder, name));
}

} // namespace

TForm1::TForm1(const StartUp &startUp, QWidget *parent) : QMainWindow(parent), m_startUp(startUp)
{
    setObjectName(QStringLiteral("Form1"));
    // Every window from here on opens wholly on a screen.
    WindowPlacement::Install();
    Translator::BuildTranslations();
    m_pictures = ImageLists::LoadImageLists();

    // The window as its resources describe it (German texts), then the
    // language of "SPRACHE.INI".
    ProgramFolder = WithTrailingSeparator(startUp.programFolder);
    // What the program tells on its own goes over its only window: the
    // editor, or a stand-alone program's front panel.
    m_own = std::make_unique<OwnMessages>([this]() -> QWidget * {
        if (MainState::StandAloneMode && m_frontPanel)
            return m_frontPanel.get();
        return this;
    });
    BuildMenus();
    BuildToolBar();
    BuildButtonBar();
    ApplyButtonBarPictures();
    BuildCentre();
    ConnectWindowCommands();
    // The size before any is stored: what shows until the window is
    // maximised, and without a window manager that would maximise it.
    resize(kDesignSize.boundedTo(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize()
                                                                  : kDesignSize));
    Sprachen::SetLanguageIndex(static_cast<uint8_t>(Sprachen::ReadLanguage(ProgramFolder)));
    QtTranslations::Install(Sprachen::LanguageIndex());
    ApplyMenuLanguage();

    MainState::StandAloneMode = !RunMode::IsEditorExecutable(startUp.executablePath, Release::Current().executableName);
    HardwareMaintainer = RunMode::IsMaintainerExecutable(startUp.executablePath);
    Publics::SetProgramFolder(ProgramFolder);
    if (MainState::StandAloneMode && QFileInfo::exists(QStringLiteral("ICON.ICO")))
        qApp->setWindowIcon(QIcon(QStringLiteral("ICON.ICO")));
    if (!MainState::StandAloneMode)
        ShowSplash(startUp.splashMilliseconds);

    m_hardwareLinksIni = std::make_unique<IniFile>(SettingsFile(ProgramFolder, QStringLiteral("HardwareLinks.ini")), false);
    m_optionsIni = std::make_unique<IniFile>(MainOptions::FileName(ProgramFolder));
    OutsideTrust::SetSettingsFile(SettingsFile(ProgramFolder, QStringLiteral("Trust.ini")));
    // The size the user gives the help lasts from one run to the next.
    HelpViewer::SetSettingsFile(MainState::StandAloneMode ? QString()
                                                          : SettingsFile(ProgramFolder, QStringLiteral("Help.ini")));
    // The example projects come with the program and are trusted as it is.
    QStringList exampleFolders;
    for (const QString &name : TProjectFiles::ExampleFolderNames())
        exampleFolders << ProgramFolder + name;
    OutsideTrust::SetOwnFolders(exampleFolders);
    // A built program may bring the mail passwords its project keeps out.
    MailAccounts::SetProgramSettingsFolder(MainState::StandAloneMode ? ProgramFolder + QStringLiteral("Settings")
                                                                     : QString());
    CheckProgramFolderWritable();

    RegisterAllClasses();

    ClipboardStream.clear();
    m_rootSheet = CreateSheet();
    RootSheet = CurrentSheet = m_rootSheet.get();
    RootSheet->Visible = true;
    SheetList = {RootSheet};
    PlatineScrollbox->SetSheet(RootSheet);
    m_progress = std::make_unique<TProgressWindow>();
    RootSheet->SimServices.progress = m_progress.get();
    InstallHardware();
    InstallRecorders();
    m_simulation = std::make_unique<TSimulationControl>(*RootSheet, *this, this);
    m_fileHost = std::make_unique<MainFileHost>(*this);
    m_files = std::make_unique<TProjectFiles>(*RootSheet, *m_fileHost, m_optionsIni.get(), MainState::StandAloneMode);
    // A run changes what the project's records hold (a device pin's current
    // value): the project files note the design as the run finds it.
    connect(m_simulation.get(), &TSimulationControl::RunStarting, this, [this] {
        m_files->RunStarting();
        m_own->RunStarting();
    });
    connect(m_simulation.get(), &TSimulationControl::RunStartFailed, this, [this] { m_own->RunStartFailed(); });
    connect(m_simulation.get(), &TSimulationControl::RunStopped, this, [this] { m_own->RunStopped(); });
    m_files->ProgramFolder = ProgramFolder;
    CreateFrontPanel();
    ConnectPanelPrinting();

    LibraryFolder = ProgramFolder + QStringLiteral("EXP_BIBO/");
    BiboPanel->SetLibraryFolder(LibraryFolder);
    BiboPanel->SetMacroImporter(
        [this](const QString &fileName, TPlatine &sheet) { return m_files->ImportMacroFile(fileName, false, sheet); },
        [] { return FrontPanelLink::OnPageOfItsOwn(); });
    FillComponentList();
    ApplyEditionFeatures();
    ScreenCursors::Load();
    SetProjectTitle(QString());
    StandAloneContainer = false;
    CtrlKeyLatch = false;
    m_files->ReadRecentFiles();
    StandardBtn->setChecked(true);
    SB_Stop->setChecked(true);
    ProjectsFolder = ProgramFolder;
    m_files->ProjectsFolder = ProjectsFolder;
    MainState::LibraryLoading = false;
    m_simulation->StartPending = false;
    // No driver is installed here: a device asks the port-access layer for
    // its ports when it opens, and a refusal is shown to the user.
    PortAccess::Instance().SetReporter(
        [this](const QString &message) { m_own->Tell(QMessageBox::Warning, message); });
    // Files that cannot be written and missing sound devices during a run.
    RunMessages::SetReporter([this](const QString &message) { m_own->TellRunMessage(message); });
    // What a save that went through still has to say (a copy a cut-short
    // save left beside the file). While a run starts or runs it comes from a
    // writer the run drives (a file writer's reset, the sampler's file), maybe
    // at every step: each distinct note goes with the run's messages, once
    // per run.
    SaveNotes::SetTeller([this](const QString &note) { m_own->TellNote(note); });
    // The boxes of the libraries' commands (an export whose program is
    // missing): by the same rule as the file commands' boxes.
    CommandBoxes::SetTeller([this](CommandBoxes::Kind kind, const QString &caption, const QString &text) {
        const QMessageBox::Icon icon = kind == CommandBoxes::Kind::Critical  ? QMessageBox::Critical
                                       : kind == CommandBoxes::Kind::Warning ? QMessageBox::Warning
                                                                             : QMessageBox::Information;
        m_own->TellCommandBox(icon, caption, text);
    });
    UpdateEditButtons();
    EnableFileCommands();
    PerformanceFrequency = Clock::kPerformanceFrequency;
    HintBox = new THintBox(this);

    m_simulation->ReadSpeedSetting();
    cbSpeed->setCurrentIndex(m_simulation->FastSpeed ? TSimulationControl::kSpeedFast : TSimulationControl::kSpeedSlow);

    CloseTimer.setInterval(kCloseDelayMs);
    connect(&CloseTimer, &QTimer::timeout, this, [this] { close(); });
    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    // The window goes without being closed: nobody may be there to answer.
    m_own->Ending();
    if (!m_closed)
        FormClose();
    PortAccess::Instance().SetReporter({});
    RunMessages::SetReporter({});
    SaveNotes::SetTeller({});
    CommandBoxes::SetTeller({});
    PortAccess::Instance().ReleaseAll();
    m_simulation.reset();
    m_files.reset();
    // The options file outlives everything that holds it (the recent files).
    m_optionsIni.reset();
    // Macro sheets in the list belong to their macros, which go with the root.
    SheetList.clear();
    PlatineScrollbox->SetSheet(nullptr);
    RootSheet = CurrentSheet = nullptr;
    m_rootSheet.reset();
    // The elements went with their components; the window goes last.
    m_panelLink.reset();
    m_frontPanel.reset();
    // The devices went with the sheets; their makers' libraries follow.
    MakerLibraries::UnloadAtExit();
    m_hardwareLinksIni.reset();
    Translator::FreeTranslations();
}

void TForm1::ShowSplash(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    TInfoDlg splash;
    splash.ShowAsSplash();
    // Without a picture of its own the splash shows the drawn one.
    splash.LoadTitlePicture(ProgramFolder);
    splash.show();
    splash.repaint();
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

// Settings, recent files, the language and the element states live in the
// program folder; when it takes no files the user hears it once, at start,
// not at every failed write.
void TForm1::CheckProgramFolderWritable()
{
    QStringList folders{ProgramFolder};
    if (!Release::Current().settingsFolder.isEmpty())
        folders << WinPath::Join(ProgramFolder, Release::Current().settingsFolder);
    for (const QString &folder : folders) {
        const QString reason = SaveFile::FolderWriteProblem(WinPath::Resolve(folder));
        if (reason.isEmpty())
            continue;
        m_startWarning = Sprachen::Pick(
                             QStringLiteral("In den Programmordner \"%1\" kann nicht geschrieben werden (%2). "
                                            "Einstellungen, zuletzt geöffnete Dateien und Zustände werden nicht gespeichert."),
                             QStringLiteral("The program folder \"%1\" cannot be written (%2). "
                                            "Settings, recent files and states will not be saved."),
                             QStringLiteral("Le dossier du programme \"%1\" n'est pas accessible en écriture (%2). "
                                            "Les réglages, les derniers fichiers et les états ne seront pas enregistrés."))
                             .arg(QDir::toNativeSeparators(WinPath::Resolve(folder)), reason);
        m_settingsNotSavedTold = true;
        return;
    }
}

bool TForm1::FormShow()
{
    // The program may be told to end before it showed, or while the start
    // warning is open (the message box runs its own event loop).
    if (m_closed)
        return true;
    // A built program's start is its run's start: its warning waits for it
    // below and shows beside the run.
    if (!m_startWarning.isEmpty() && !MainState::StandAloneMode) {
        m_own->Tell(QMessageBox::Warning, std::exchange(m_startWarning, QString()));
        if (m_closed)
            return true;
    }
    if (!MainState::StandAloneMode) {
        if (Release::Has(Feature::LibrarySearch))
            BiboPanel->BuildSearchLists();
        BiboPanel->SelectGroup(kDefaultLibraryGroup);
    }
    // The macros menu starts in "Makros\TTL" when the program brings one.
    const QString ttl = WinPath::FindExisting(WinPath::Join(ProgramFolder, QStringLiteral("MAKROS/TTL")));
    MacroFolder = ttl.isEmpty() ? ProgramFolder : WithTrailingSeparator(ttl);
    Options.ReadDirectories(*m_optionsIni, MacroFolder, ProjectsFolder);
    MacroFolder = Options.Macros;
    ProjectsFolder = Options.Projects;
    BiboPanel->SetMacroFolder(MacroFolder);
    m_files->MacroFolder = MacroFolder;
    m_files->ProjectsFolder = ProjectsFolder;

    if (MainState::StandAloneMode) {
        // A built program's start is its run's start, announced here, once:
        // what the open of its project has to tell (a copy a cut-short save
        // left beside "comp.mod") shows beside the run and holds nothing,
        // and the simulation's start below goes on with the same run.
        m_own->RunStarting();
        if (!m_startWarning.isEmpty())
            m_own->Tell(QMessageBox::Warning, std::exchange(m_startWarning, QString()));
        if (!OpenStandAloneProject()) {
            m_own->RunStartFailed();
            return m_closed;
        }
        if (m_closed)
            return true;
        // Only the front panel shows in this mode; the editor stays hidden.
        m_simulation->StartSimulation();
        return true;
    }

    Act.Compile->setVisible(true);
    Act.CompileSeparator->setVisible(true);
    Act.tb_Compile->setVisible(true);
    ApplyWindowOptions();
    // The panel as the program starts with it is a new project's.
    m_files->TakeNewProjectWindow();
    if (UpdateInfoOption)
        QTimer::singleShot(0, this, &TForm1::CheckForUpdate);
    if (!m_startUp.arguments.isEmpty()) {
        // Blanks in a file name split it into several parameters.
        const QString fileName = m_startUp.arguments.join(QLatin1Char(' '));
        if (OpenProjectFile(fileName) && !m_closed)
            new OpeningFit(PlatineScrollbox->viewport(), RootSheet,
                           [this] { PlacePanelClearOfSheet(PanelRoom::FitSheetBeside); });
    }
    return true;
}

void TForm1::ApplyWindowOptions()
{
    Options.ReadWindowOptions(*m_optionsIni, geometry());
    RootSheet->GridVisible = Options.Raster;
    Act.SB_Raster->setChecked(Options.Raster);
    if (Options.Raster)
        RootSheet->Repaint();
    UpdateInfoOption = Options.UpdateInfo;
    BiboPanel->Bibo()->SetNamesOnly(Options.TextOnly);
    HintBtn->setChecked(Options.ComponentHint);
    HintBtnClick();
    m_tipsOn = Options.Hint;
    ApplyPanelOptions();
    if (Options.Max) {
        showMaximized();
    } else {
        setGeometry(Options.Bounds);
        show();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    // A close request that arrives while the first one asks the user (a
    // termination signal during the save question) waits for that answer.
    if (m_closeAsking) {
        event->ignore();
        return;
    }
    // FormCloseQuery: the second pass after a stop asks nothing, nor does an
    // end the desktop asked for (nobody may be there to answer).
    m_closeAsking = true;
    const bool agreed = m_own->IsEnding() || CloseTimer.isActive() || AskSaveChanges();
    m_closeAsking = false;
    if (m_closed) { // ended while the question was open
        event->accept();
        return;
    }
    if (agreed) {
        // A run being prepared (its progress window shows and lets the
        // event loop paint, which brings an end request here) starts before
        // it can be stopped: the close comes again once it runs.
        if (m_progress->isVisible()) {
            CloseTimer.start();
            event->ignore();
            return;
        }
        if (!m_simulation->SimulationRunning()) {
            CloseTimer.stop();
            event->accept();
            FormClose();
            return;
        }
        m_simulation->SB_StopClick();
        CloseTimer.start();
    }
    event->ignore();
}

void TForm1::Terminate()
{
    // Nothing opens from now on, nor asks; what the program still has to
    // say goes to the log.
    m_own->Ending();
    // Open dialogs end as if cancelled; their callers go on, then the
    // window closes from the event loop. A close under way (a box of its
    // save, a built program's note about a copy beside "comp.mod", or of
    // its settings may stand) goes on to its end the same way.
    for (int i = 0; i < 16 && QApplication::activeModalWidget(); ++i)
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        else
            break;
    if (m_closed)
        return;
    QTimer::singleShot(0, this, [this] { close(); });
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // The settings files the close writes that could not be written.
    QStringList notSaved;
    if (MainState::StandAloneMode) {
        // The project goes back into the container when the user may
        // configure the panel at run time and it remembers its settings.
        const TFrontPanelWindowRecord window = m_frontPanel->Record();
        if (window.DlgBtn && window.AutoSave) {
            m_files->StandAloneContainer = true;
            m_files->SaveProject(WinPath::Join(ProgramFolder, QStringLiteral("comp.mod")));
            m_files->StandAloneContainer = false;
        }
        // Written from the hardware components' settings; without the
        // hardware subsystem they hold none, and an emptied file would lose
        // the settings the program was built with.
        QString error;
        if (HardwareServices &&
            !HardwareIni::WriteFile(HardwareIni::FileName(ProgramFolder), *RootSheet, HardwareServices, &error))
            notSaved << error;
    } else {
        // The panel window's state before emptying the project moves it.
        TakePanelOptions();
        NewProject();
        if (QString error; !WriteOptions(&error))
            notSaved << error;
    }
    TellNotSavedAtClose(notSaved);
    // A stand-alone program's panel, its only window, stayed for that.
    if (MainState::StandAloneMode)
        m_frontPanel->hide();
    ClipboardStream.clear();
    emit Closed();
}

// What the close could not write goes to the log, and the user hears of it
// before the window goes, with the file and the reason: unless nobody may
// be there to answer (OwnMessages), or the start already said that the
// settings will not be saved (a program folder that takes no files).
void TForm1::TellNotSavedAtClose(const QStringList &messages)
{
    for (const QString &message : messages) {
        const QString told = Sprachen::Pick(QStringLiteral("Die Einstellungen wurden nicht gespeichert:\n%1"),
                                            QStringLiteral("The settings were not saved:\n%1"),
                                            QStringLiteral("Les réglages n'ont pas été enregistrés :\n%1"))
                                 .arg(message);
        if (m_settingsNotSavedTold)
            qWarning().noquote() << told;
        else
            m_own->Tell(QMessageBox::Warning, told);
    }
}

bool TForm1::WriteOptions(QString *error)
{
    Options.UpdateInfo = UpdateInfoOption;
    Options.Raster = CurrentSheet->GridVisible;
    Options.Hint = m_tipsOn;
    Options.ComponentHint = HintBtn->isChecked();
    Options.Max = isMaximized();
    Options.Bounds = geometry();
    Options.Macros = MacroFolder = m_files->MacroFolder;
    Options.Projects = ProjectsFolder = m_files->ProjectsFolder;
    Options.Write(*m_optionsIni);
    if (m_optionsIni->UpdateFile())
        return true;
    *error = m_optionsIni->LastError();
    return false;
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (PlatineScrollbox && CurrentSheet)
        PlatineScrollbox->FollowSheetView();
}
