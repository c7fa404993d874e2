#pragma once
#include "components/panel_io/textinfo/ProgramInfo.h"
#include "app/MainOptions.h"
#include "app/MainWindowHooks.h"
#include "app/ToolbarPictures.h"
#include "core/simulation/SimulationHost.h"
#include <QByteArray>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class HardwareSettingsServices;
class IniFile;
class MainFileHost;
class OwnMessages;
class TProjectFiles;
class PlatineView;
class QAction;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QTabBar;
class QWheelEvent;
class QToolBar;
class QToolButton;
class TBauteil;
class TBiboPanel;
class TFrontplatte;
class FrontPanelLink;
class THintBox;
class TIOBauteil;
class TMakro;
class TPlatine;
class TProgressWindow;
class TSimulationControl;
class TSList;
class TObjektliste;
class TIUpdater;
class UpdateDownloader;
class ValueReader;
class ValueWriter;

// The main window: the circuit editor's frame with its menus, tool bar,
// button bar, component list, sheet view with tabs, speed box and rate
// read-out. It owns the sheets and the settings files for the program's
// lifetime, reacts to the sheets' events and serves the simulation control
// as its host.
//
// Construction runs the creation steps in the program's order; FormShow
// runs what showing the window does; closing runs the two-pass close query
// (a running simulation is stopped first, the window closes one second later).
class TForm1 : public QMainWindow, public SimulationHost {
    Q_OBJECT
public:
    struct StartUp {
        QString programFolder;   // the executable's folder
        QString executablePath;  // its file name decides the run mode
        QStringList arguments;   // command-line parameters, program name excluded
        int splashMilliseconds = 800;
    };

    static constexpr int kCloseDelayMs = 1000;
    static constexpr int kEditorPaletteSize = 4;
    static constexpr QSize kDesignSize{1024, 720};

    explicit TForm1(const StartUp &startUp, QWidget *parent = nullptr);
    ~TForm1() override;

    // What showing the window does. False in stand-alone mode when the
    // project "comp.mod" beside the program is missing or unreadable: the
    // program then ends without a window.
    bool FormShow();
    // The desktop ends the program (a termination signal): open dialogs end
    // as if cancelled, and the window closes without the save question.
    void Terminate();

    // --- Shared state ------------------------------------------------------
    QString ProgramFolder;
    QString ProjectsFolder;
    QString MacroFolder;
    QString LibraryFolder;
    bool UpdateInfoOption = false;
    bool CtrlKeyLatch = false;
    bool StandAloneContainer = false;
    // Run under the maintainers' name: the supported-hardware list asks for
    // the language and edits the device table.
    bool HardwareMaintainer = false;
    bool ComponentHintsOn = true;
    int64_t PerformanceFrequency = 0;
    QByteArray ClipboardStream;
    TPlatine *RootSheet = nullptr;
    TPlatine *CurrentSheet = nullptr;
    std::vector<TPlatine *> SheetList;
    MainOptions Options;
    // The hardware subsystem's services; none until it is part of the build.
    HardwareSettingsServices *HardwareServices = nullptr;

    IniFile *OptionsIni() const { return m_optionsIni.get(); }
    IniFile *HardwareLinksIni() const { return m_hardwareLinksIni.get(); }
    TSimulationControl &Simulation() const { return *m_simulation; }
    TProjectFiles &Files() const { return *m_files; }
    // Opens the stand-alone program builder on the project (MainCompiler.cpp).
    void CompilierenClick();
    const ImageLists &Pictures() const { return m_pictures; }

    // --- Window parts (names of the window) --------------------------------
    QToolBar *ToolBar1 = nullptr;
    QWidget *Panel7 = nullptr;
    QToolButton *StandardBtn = nullptr;
    QToolButton *LineBtn = nullptr;
    QToolButton *ZoomBtn = nullptr;
    QToolButton *SB_Start = nullptr;
    QToolButton *SB_Stop = nullptr;
    QToolButton *SB_HILO = nullptr;
    QToolButton *SB_Status = nullptr;
    QToolButton *SB_Front = nullptr;
    QToolButton *HintBtn = nullptr;
    QToolButton *CloseBibo = nullptr;
    QComboBox *cbSpeed = nullptr;
    QLabel *Status = nullptr;
    QWidget *P_Bibo = nullptr;
    TBiboPanel *BiboPanel = nullptr;
    // Every registered component by name, while the program folder has no
    // library files.
    QListWidget *BiboList = nullptr;
    PlatineView *PlatineScrollbox = nullptr;
    QTabBar *TabSet = nullptr;
    THintBox *HintBox = nullptr;
    QTimer CloseTimer;

    QMenu *FileMenu = nullptr;
    QMenu *EditMenu = nullptr;
    QMenu *PanelMenu = nullptr;
    QMenu *ConfigMenu = nullptr;
    QMenu *OptionsMenu = nullptr;
    QMenu *WindowMenu = nullptr;
    QMenu *HelpMenu = nullptr;
    QMenu *BauteilMenu = nullptr;

    // Menu entries and tool buttons share one action per command.
    struct Actions {
        QAction *New, *Open, *Save, *SaveAs, *Examples, *ImportMacro, *SaveAsMacro, *Print, *Compile, *CompileSeparator,
            *Quit;
        QAction *History[4];
        QAction *Cut, *Copy, *Paste, *Duplicate, *SelectAll, *CleanUp, *Delete, *ToFront, *ToBack;
        QAction *PanelProperties, *PanelTitle, *PanelAdd, *PanelDelete, *PanelShow, *PanelPrint, *PanelCopy;
        QAction *ConfigApplication, *ConfigHardware;
        QAction *Grid, *Hints, *PartsList;
        QAction *NextSheet, *CloseMacroSheet;
        QAction *HelpTopics, *SupportedHardware, *ManufacturerLinks, *Update, *Forum, *Info;
        // Tool bar only.
        QAction *TextTool, *ZoomPlus, *ZoomMinus, *ZoomAll, *ZoomObjects, *ZoomMarked, *tb_Frontplatte, *tb_Config,
            *tb_ConfigHW, *tb_Compile, *SB_Raster;
        // Context menu.
        QAction *PopProperties, *PopHelp, *PopMoreInfo, *PopCut, *PopCopy, *PopPaste, *PopDuplicate, *PopDelete,
            *PopToFront, *PopToBack, *PopFlip, *PopEditMacro;
    } Act{};

    // --- Sheets and their events ---------------------------------------------
    // A new sheet bound to this window's handlers; the caller owns it.
    std::unique_ptr<TPlatine> CreateSheet();
    // Binds a sheet's events (again) to the handlers.
    void ConnectSheet(TPlatine *sheet);
    void FollowSheetView();
    void ShowSheetMenu();
    void HandleNewComponent(TPlatine *sheet, TIOBauteil *component, ValueReader *reader, int version);
    void WriteComponentElement(TPlatine *sheet, TIOBauteil *component, ValueWriter *writer);
    void HandleRemovedComponent(TPlatine *sheet, TIOBauteil *component);
    void HandleNewMacro(TIOBauteil *macro, ValueReader *reader, TPlatine *sheet);
    void ShowMacroName(TMakro *macro);
    void OpenMacroSheet(TMakro *macro);
    void ShowMacroPages(TPlatine *sheet);
    // Binds every macro on `sheet` and inside it to this window.
    void BindMacros(TPlatine *sheet);
    void ShowComponentHint(const QString &text);
    // Component hints show only while the user selects, with no menu open.
    bool ComponentHintAllowed() const;
    void HideComponentHintWhileEditing();

    // --- Commands ---------------------------------------------------------------
    void ShowSheet(int index);
    void CloseMacroSheet();
    void NextSheet();
    void SetEditMode(int tag);      // 1 Standard, 2 Zoom, 3 wire drawing
    void TextMode();
    void SelectAll();
    void DeleteCommand();
    void CleanUp();
    void ToFront();
    void ToBack();
    void Flip();
    void EditProperties();
    void EditMacro();
    void ZoomCommand(int which);    // ImageLists::ZoomPlus .. ZoomMarked
    void SB_RasterClick();
    void HintBtnClick();
    void CloseBiboClick();
    void HintsClick();
    void HelpClick();
    void InfoClick();
    // Places a registered component at the middle of the view, selected, as a
    // stand-in for the library panel. Nullptr for an unknown class name.
    TIOBauteil *PlaceComponent(const QString &className);
    TIOBauteil *PlaceComponent(const QString &className, const QPoint &sheetPoint);
    // A library class entry (a component class, or "Hardware" and a device
    // class) placed the same way; nullptr when it cannot be made.
    TIOBauteil *PlaceLibraryEntry(const QString &classEntry);

    // Copy buffer and project file commands.
    bool ClipboardAvailable() const;
    void CutCommand();
    void CopyCommand();
    // Copy and paste through the program's clipboard, with the trust of
    // what is copied.
    void CopyToClipboard();
    void PasteFromClipboard();
    void PasteCommand();
    void DuplicateCommand();
    void DateiNeuBtnClick();
    void OpenCommand();
    // Save, or Save as for an unnamed project; false when nothing was saved.
    bool Speichern1Click();
    void Speichernals1Click();
    void ExamplesCommand();
    void ImportMacroCommand();
    void SaveAsMacroCommand();
    // Recent file 0..3.
    void HistoryClick(int index);
    // The list of placeable components, filled from the class registry.
    void FillComponentList();
    // The library panel's picks: a one-object stream hangs at the pointer
    // for placing; a macro file is imported for placing; a search result's
    // class is created and placed the same way.
    // A pick takes the place of whatever still hangs at the pointer.
    void LibraryComponentPicked(const QByteArray &stream);
    void LibraryMacroPicked(const QString &macroFile);
    void SearchAddClick(const QString &classEntry);
    static constexpr int kDefaultLibraryGroup = 16;

    // --- Commands of other windows (MainWindowCommands.cpp) --------------------
    // The hooks of the windows that other subsystems bring; entries without
    // theirs stay disabled.
    MainWindowHooks Hooks;
    // The messages the program gives on its own, and whether a box may
    // open now.
    OwnMessages &Messages() const { return *m_own; }
    void SetHooks(MainWindowHooks hooks);
    // Enables the entries that open windows by what is there to open.
    void EnableWindowCommands();
    void PrintClick();
    void ShowFrontPanelWindow();
    void HardwareDialogClick();
    void SupportedHardwareClick();
    void MoreInfoClick();
    void ForumClick();
    static constexpr const char *kForumAddress = "https://forum.zentrova.de/";
    // The parts list window (MainPartsList.cpp); none before its first use.
    TSList *SList = nullptr;
    void SB_SListClick();
    // The configuration tree window (MainConfigTree.cpp); none before its
    // first use.
    TObjektliste *Objektliste = nullptr;
    void ConfigTreeClick();
    // The internet updater (MainUpdate.cpp): the menu command, and the
    // silent check once the window shows when the option is set. Tests
    // replace the transfers and see each updater window before it shows.
    void UpdateClick();
    void CheckForUpdate();
    std::function<std::unique_ptr<UpdateDownloader>()> UpdateDownloaderFactory;
    std::function<void(TIUpdater &)> OnUpdaterCreated;

    // --- Keys and wheel -------------------------------------------------------
    // True when the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormKeyUp();
    // The wheel over the window's parts; true when it was handled.
    bool FormMouseWheel(QObject *watched, QWheelEvent *event);

    // --- SimulationHost -------------------------------------------------------
    QString ProjectFileName() const override;
    void SaveStartBackup(const QString &fileName) override;
    void SetProjectTitle(const QString &fileName) override;
    void ReadHardwareSettings(const QString &iniFile) override;
    void ShowStatus(const QString &text) override;
    void SetBusyCursor(bool busy) override;
    void SetUiLocked(bool locked) override;
    void SetRunTimeView(bool running) override;
    void RepaintCurrentSheet() override;
    void ApplyEditMode() override;
    void UpdateEditButtons() override;
    void ShowRunButton(bool start) override;
    void ShowPinHint(const QString &text) override;
    void HidePinHint() override;
    void CloseMainWindow() override;
    void ShowSimulationError(const QString &message) override;
    void ShowRunFailure(const QString &message) override;
    // The front panel's part of a run (MainFrontPanel.cpp).
    void PreparePanelPage() override;
    void SetPanelRunMode(bool running) override;
    void ShowFrontPanel() override;
    void BringPanelToFront() override;
    void ShowPanelCurrentPage() override;
    void RefreshPanelPage() override;
    bool PanelRemembersSettings() const override;
    void LoadElementStates(const QString &file) override;
    bool SaveElementStates(const QString &file, QString *error) override;
    void SetElementsToStartState() override;
    void ShowHardwareDialog() override;
    void ShowConfigurationTree() override;
    void SetTcpServersActive(bool active) override;

    // --- Front panel (MainFrontPanel.cpp) --------------------------------------
    TFrontplatte *FrontPanel() const { return m_frontPanel.get(); }
    FrontPanelLink *PanelLink() const { return m_panelLink.get(); }
    // The panel's side of reading, writing and emptying a project.
    void PanelBeforeWriting();
    void PanelAfterReading();
    void PanelProjectEmptied();
    // A panel window over the circuit the sheet view shows moves, at its
    // size, to the nearest place where it hides the least of the circuit
    // and of the main window's menus and bars (where the screen allows,
    // nothing of them). Where every place hides some of the circuit, a
    // sheet just fitted to the view (FitSheetBeside) is fitted again beside
    // the panel, which then lies inside the view along one of its edges,
    // if the circuit keeps at least half its size there.
    enum class PanelRoom { KeepSheet, FitSheetBeside };
    void PlacePanelClearOfSheet(PanelRoom room);
    // Where the objects of the shown sheet lie on the desktop, as far as
    // the view shows them.
    QList<QRect> CircuitOnDesktop() const;
    // The panel's grid and window place from the options file, and back
    // into the options.
    void ApplyPanelOptions();
    void TakePanelOptions();
    void PanelComponentAdded(TPlatine *sheet, TIOBauteil *component);
    // The builder's panel step: COMP_Default.set when the panel keeps its
    // element states, the help document and the icon beside the program.
    void BuildPanelFiles(class TStandAloneBuilder &builder, const QString &folder);
    // The files the panel's elements read in a run, every page through.
    QStringList PanelNamedFiles() const;
    // Asks whether mail passwords kept out of the project go into the built
    // program, and writes them there when the user agrees.
    void CopyKeptMailPasswords(class TStandAloneBuilder &builder, const std::vector<const TIOBauteil *> &components,
                               const QString &folder);
    void PanelComponentRemoved(TIOBauteil *component);
    void PanelMacroAdded(TMakro *macro, TPlatine *sheet);

    // The question before the project is emptied or replaced: false means
    // cancel.
    bool AskSaveChanges();
    // Empties the project: every object of the root sheet goes.
    void NewProject();
    // Opens a project file into the editor; false when it cannot be read
    // (the reason has been shown).
    bool OpenProjectFile(const QString &fileName);

signals:
    // The window has closed for good (after the second close pass).
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Creation steps (MainMenus.cpp).
    void BuildMenus();
    void BuildToolBar();
    void BuildButtonBar();
    void BuildCentre();
    void ConnectWindowCommands();
    void ApplyButtonBarPictures();
    void ApplyMenuLanguage();
    // Hides what the installed edition lacks (MainEdition.cpp).
    void ApplyEditionFeatures();
    void EditMenuPopup();
    void PanelMenuPopup();
    void OptionsMenuPopup();
    void WindowMenuPopup();
    void FileMenuPopup();
    void EnableFileCommands();
    // MainHardware.cpp
    void InstallHardware();
    // The recorder components and elements, and circuit printing (MainRecorders.cpp).
    void InstallRecorders();
    void ShowSupportedHardware();
    // The makers' links of the selected hardware component's device.
    void ShowManufacturerLinks();
    void SheetToolsChanged();
    // Show steps (Main.cpp).
    void ApplyWindowOptions();
    void CheckProgramFolderWritable();
    void ShowSplash(int milliseconds);
    // The close's writes; the window goes after it. Whether a user may
    // hear what could not be written, OwnMessages decides.
    void FormClose();
    void TellNotSavedAtClose(const QStringList &messages);
    // Writes the options file; false, with the message, when that fails.
    bool WriteOptions(QString *error);
    bool OpenStandAloneProject();
    // Sheets (MainSheets.cpp).
    void RemoveSheetTab(int index);
    int SheetIndex(const TPlatine *sheet) const;
    TIOBauteil *PlaceAt(std::unique_ptr<TIOBauteil> component, const QPoint &sheetPoint);
    // What hangs at the pointer of the current sheet goes, as with a right
    // click.
    void DropWhatHangs();
    // An imported macro that hangs at the pointer: its actors reviewed by
    // its file's folder, the main window's callbacks bound (MainFiles.cpp).
    void TakeImportedMacro(TMakro *macro);
    // The grid point in the middle of the sheet view.
    QPoint MiddleOfView() const;
    // Creates the front panel window and its link to the sheets.
    void CreateFrontPanel();
    void ConnectPanelPrinting();
    // Mouse events on the view while a simulation runs; true when taken.
    bool RunTimeViewEvent(QEvent *event);

    StartUp m_startUp;
    QString m_startWarning; // shown once when the window first shows
    // The start says the settings will not be saved (a program folder that
    // takes no files): the close does not say it again.
    bool m_settingsNotSavedTold = false;
    ImageLists m_pictures;
    std::unique_ptr<IniFile> m_optionsIni;
    std::unique_ptr<IniFile> m_hardwareLinksIni;
    std::unique_ptr<TPlatine> m_rootSheet;
    std::unique_ptr<TSimulationControl> m_simulation;
    std::unique_ptr<MainFileHost> m_fileHost;
    std::unique_ptr<TProjectFiles> m_files;
    std::unique_ptr<TProgressWindow> m_progress;
    std::unique_ptr<TFrontplatte> m_frontPanel;
    std::unique_ptr<FrontPanelLink> m_panelLink;
    std::unique_ptr<ProgramInfo> m_programInfo; // the panel as the text information reads it
    QButtonGroup *m_modeGroup = nullptr;
    QButtonGroup *m_runGroup = nullptr;
    // The messages the program gives on its own, the one rule for their
    // boxes, and whether the program ends.
    std::unique_ptr<OwnMessages> m_own;
    bool m_closed = false;
    bool m_closeAsking = false; // the close question is open
    // Where the clipboard's objects were copied from, and whether outside
    // actors among them were held there: pasting those asks again.
    QString m_clipboardFolder;
    bool m_clipboardHeld = false;
    QPoint m_runBandStart;
    bool m_runBandActive = false;
    bool m_tipsOn = true;
};
