#pragma once
#include <optional>
#include "core/files/PanelRecords.h"
#include "core/program/Release.h"
#include "frontpanel/PanelSettings.h"
#include "frontpanel/widgets/FP_Designer.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class IniFile;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;

// The front panel window: the main page (every element of the project), the
// page tabs, edit mode (the designer) and run mode (the elements are
// operated), the keys, the grid and arrangement buttons, the hint box, the
// options, settings files and printing. It hands stop, start and
// configuration requests to the main window through its events.
class TFrontplatte : public QWidget, public DesignTabs {
    Q_OBJECT
public:
    explicit TFrontplatte(QWidget *parent = nullptr);
    ~TFrontplatte() override;

    TDesign *MainDesign() const { return m_main; }
    TDesign *ShownDesign() const { return m_shown; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title);
    bool Running() const { return m_running; }

    // --- Modes and pages ---------------------------------------------------
    void ShowDesign(TDesign *page);
    // Where `page` lies on the page that holds it. A macro's page shown in
    // the window fills the window only while it is shown: its place is the
    // one it returns to.
    QRect PlacedBounds(const TDesign &page) const;
    void SetRunMode(bool running);
    void SetEditMode(bool editing, TDesign *page);
    void DeleteAllElements();
    void CheckeFrontplattenNummern();
    void TabControl1Change();
    void NeueFrontplatte1Click();
    // False (with the message) when the page still holds elements.
    bool Lschen1Click();
    void Nachlinks1Click();
    void Nachrechts1Click();
    // The tab menu's entries (edit mode of the editor).
    void FillTabMenu(QMenu &menu);
    // DesignTabs
    int TabCount() const override;
    QString TabText(int index) const override;
    int AddTab() override;
    void SelectTab(int index) override;

    // --- Keys (also injected by the hotkey send component) -------------------
    // True when the key was the window's own.
    bool FormKeyDown(int key, uint8_t shift);
    void FormKeyUp(int key, uint8_t shift);

    // --- Grid and arrangement --------------------------------------------------
    void SetGrid(int size);         // 4, 8, 16, 32
    void SetSnapping(bool on);      // SB_Raster
    // SB_ZeichneRaster. Where the grid shows only while the button is held
    // down, it shows only while it is.
    void SetGridVisible(bool on);
    // The grid's colour, which the grid colour button shows.
    void SetGridColor(TColor colour);
    void MoveSelectionBy(int tag);  // 1 left, 2 up, 3 down, 4 right

    // --- Options, record, settings files -----------------------------------------
    // Options as the project record carries them (title, pages and geometry
    // included).
    TFrontPanelWindowRecord Record() const;
    void ApplyRecord(const TFrontPanelWindowRecord &record);
    bool FullScreen = false;
    void WriteWindowSettings(IniFile &ini);
    void ReadWindowSettings(const IniFile &ini, bool fromSetList = false);
    // A settings file: every section erased, "Project", the window, the elements.
    // False, with the message in `error`, when the file cannot be written.
    bool SaveSettingsFile(const QString &fileName, const QString &projectFileName, QString *error = nullptr);
    // Loads a settings file after the match test (and the question).
    bool LoadSettingsFile(const QString &fileName, bool fromSetList = false);
    // The element-state file: window section and element sections.
    // False with the reason in `error` when the file could not be written;
    // where `note` is given it takes what the save still has to tell
    // (IniFile::UpdateFile).
    bool SaveDefaultSettings(const QString &stateFile, QString *error = nullptr, QString *note = nullptr);
    void LoadDefaultSettings(const QString &stateFile);
    // The run-time buttons (F2, F3): a settings file through the file dialog.
    void SaveBtnClick();
    void OpenBtnClick();
    // "Einstellungen (*.EST)|*.EST" by language.
    static QString SettingsFilter();
    QString ProgramFolder;

    // --- Options dialog, printing, clipboard, help -------------------------------
    void SetupBtnClick();
    // An edition's own dialogs of the window, which the release-3.0 program
    // installs at start: the properties dialog in place of the rows, the tab
    // menu's "rename page" command and the main window's "title line"
    // command (both offered only when installed). Empty ones remove them.
    struct EditionDialogs {
        std::function<void(TFrontplatte &)> properties;
        std::function<void(TFrontplatte &)> renamePage;
        std::function<void(TFrontplatte &)> title;
    };
    static void InstallEditionDialogs(EditionDialogs dialogs);
    static bool HasTitleDialog();
    // The title line's dialog, when the edition has one.
    void EditTitle();
    // The window's options as the properties dialog shows them.
    const TFrontPanelWindowRecord &Options() const { return m_options; }
    // What OK of the properties dialog sets, in this order: the options, the
    // panel colour, full screen, hints (and their tool button), the icon
    // file; then the run-state appearance, the transparent elements, the
    // main design, and, unless the last setting is remembered or the
    // simulation runs, every element's start state.
    void ApplyOptions(const TFrontPanelWindowRecord &options, TColor panelColour, bool fullScreen);
    // The window's icon from a file (in the program folder when it is there);
    // the application's icon and an empty name when it does not load.
    void SetIconFile(const QString &name);
    void ApplyWindowOptions();
    Qt::WindowFlags ChooseBorderStyle() const;
    // The window's bounds when it is neither maximised nor borderless, as
    // the client area on the screen (the convention of every bounds the
    // window sets, reads and stores). A window of fixed size takes the new
    // size as its fixed size.
    void SetNormalBounds(const QRect &bounds);
    QRect NormalBounds() const;
    // The bounds as the window shows them in the normal state, where the
    // editor may show it elsewhere and wider than NormalBounds (below).
    QRect ShownBounds() const;
    // The width that shows every button of the tool bar and of the status
    // bar (the tabs may scroll).
    int BarsWidth() const;
    // From now until the window gets other bounds or the user sizes it,
    // edit mode shows it at least BarsWidth() wide, as far as the screen
    // reaches to its right. That width is the editor's, not the project's:
    // NormalBounds and the record keep the project's width, and a run shows
    // the window at it.
    void ShowBarsWhole();
    // Shows the window's client area at `topLeft` (at the size it shows)
    // where the editor wants it, beside the circuit: that place too is the
    // editor's, not the project's. NormalBounds and the record keep the
    // project's place until the window gets other bounds or the user moves
    // it.
    void MoveTo(const QPoint &topLeft);
    // While one lives, the window's bounds change only on paper (the
    // record's, the bars' width, MoveTo): when it goes, the window takes
    // the bounds they ended at, in one step. A window system shows every
    // step of a shown window, and on a busy machine tells of each late, so
    // that a project's panel moved beside the circuit would first stop at
    // its stored place over it, and the late word of that stop would count
    // as the user's move.
    class HeldBounds {
    public:
        explicit HeldBounds(TFrontplatte &window);
        ~HeldBounds();
        HeldBounds(const HeldBounds &) = delete;
        HeldBounds &operator=(const HeldBounds &) = delete;

    private:
        TFrontplatte &m_window;
        bool m_outer = false;
    };
    // The window's bounds, or those it takes when they are no longer held.
    QRect WindowBounds() const { return m_heldBounds.value_or(geometry()); }
    bool ToolButtonVisible(const QString &name) const;
    // The window's client picture without the tool bar.
    QImage PanelPicture();
    void CopyBtnClick();
    // Headline, picture and comment lines onto a page of `pageSize` pixels.
    void DrawPrintout(QPainter &p, const QSize &pageSize, bool preview);
    // Prints onto `printer`; a printer that prints into a file writes it as
    // a save does (refused when it may not be written, owner, group and mode
    // kept). A failure is shown with its reason (ShowMessage).
    bool PrintTo(QPrinter &printer);
    // The print button and F5: the print preview the program installs in
    // OnPrintPreview, else the print set-up, then the printout.
    void PrintBtnClick();
    std::function<void()> OnPrintPreview;
    // The window's print settings, which the print preview edits.
    TFrontPanelWindowRecord &PrintOptions() { return m_options; }
    // The PDF file the print set-up chose in place of a printer, kept for
    // the program run (the window record stores no file).
    QString PrintFile;
    void HelpBtnClick();
    static QString ZoomFactorText(int position);
    static double ZoomFactorOf(int position);

    void ApplyLanguage();
    // One tick of the tool bar timer (every second): in the automatic and
    // closed modes the tool panel and the status bar shrink to a line unless
    // the pointer (window coordinates) is over them; closed keeps the tool
    // panel shut while running.
    void ToolbarTick(QPoint pointer);

    // --- Events to the main window ----------------------------------------------
    std::function<void()> OnStopRequest;
    std::function<void()> OnStartRequest;
    // Ctrl+S while designing: the editor saves the project.
    std::function<void()> OnSaveRequest;
    std::function<void()> OnConfigureHardware;
    std::function<void()> OnConfigureApplication;
    // The window's close in a stand-alone program: the program closes, and
    // hides the window once it has (the window stays until then).
    std::function<void()> OnStandaloneClose;
    // Questions and messages (tests answer them).
    std::function<bool(const QString &caption, const QString &text)> AskYesNo;
    std::function<void(const QString &caption, const QString &text)> ShowMessage;
    std::function<bool(const QString &path)> OpenDocument;
    // The file dialogs of settings files: the chosen name, empty on cancel.
    std::function<QString(bool save, const QString &proposed)> ChooseSettingsFile;
    // The current project's file name (empty for an unnamed project).
    std::function<QString()> ProjectFileName;

    // The button that opens the properties dialog: `SetupBtn` where the
    // edition keeps it apart, else `DlgBtn`.
    QAction *PropertiesButton() const;

    // The form's parts.
    QWidget *NewToolPanel = nullptr;
    QTabBar *TabControl1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    // The small tool bar at the left of the tool panel with the properties
    // button, in an edition that keeps that button apart (else none).
    QToolBar *ToolBar2 = nullptr;
    QAction *SetupBtn = nullptr;
    QScrollArea *ScrollBox = nullptr;
    QWidget *Statusbar = nullptr;
    QLabel *HintBox = nullptr;
    QAction *OpenBtn = nullptr, *SaveBtn = nullptr, *PrintBtn = nullptr, *CopyBtn = nullptr,
            *InternalBtn = nullptr, *HWBtn = nullptr, *DlgBtn = nullptr, *HintBtn = nullptr,
            *HelpBtn = nullptr;
    QToolButton *SB_Raster = nullptr, *SB_ZeichneRaster = nullptr;
    // None in an edition without the grid colour.
    QToolButton *GridColorBtn = nullptr;
    QToolButton *SB_R[4] = {};
    QToolButton *SB_Cursor[4] = {};
    QToolButton *SB_Align[6] = {};

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    class WindowControl;
    std::unique_ptr<WindowControl> m_control;
    void BuildForm();
    void ShowHintText(const QString &text);
    void ShowGridColour();
    // Edit mode of the editor, and running with "Grösse einstellbar",
    // let the user size the window; otherwise its size is fixed.
    void ApplySizeRule();
    void TabPopup(const QPoint &at);
    void SwapTabs(int from, int to);

    const PanelWindowForm m_form = Release::Behaviour().panelWindow;
    TDesign *m_main = nullptr;
    TDesign *m_shown = nullptr;
    QPointer<TDesign> m_nested;
    QPointer<QWidget> m_nestedParent;
    QRect m_nestedBounds;
    bool m_running = false;
    QString m_title;
    TFrontPanelWindowRecord m_options;
    // The settings as the design holds them, noted when a control of the
    // running panel first changes them (the hint button, a settings file,
    // an entry of a settings list). Those changes are run state, like the
    // values a run leaves in component records: while live values are left
    // out (the change check), Record() gives these. Cleared when the
    // window takes a record or the properties dialog's options.
    struct DesignSettings {
        TFrontPanelWindowRecord options;
        TColor colour;
    };
    std::optional<DesignSettings> m_designSettings;
    // Before a control of the running panel changes the settings.
    void NoteDesignSettings();
    // The hint button's state into the settings.
    void HintBtnClick();
    QTimer *m_toolTimer = nullptr;
    QRect m_normalBounds;
    // The status bar's row of buttons.
    QWidget *m_statusRow = nullptr;
    // ShowBarsWhole is in force.
    bool m_barsWhole = false;
    // While edit mode shows the window wider than the project's width, for
    // its bars: the project's width and the width shown; 0 otherwise.
    int m_projectWidth = 0;
    int m_widenedWidth = 0;
    // While the editor shows the window elsewhere than the project's place
    // (MoveTo): the project's top left corner and the one shown.
    std::optional<std::pair<QPoint, QPoint>> m_projectPlace;
    // The bounds with the project's width, and place.
    QRect WithProjectWidth(QRect shown) const;
    QRect ProjectBounds(QRect shown) const;
    // While HeldBounds lives: true, and the bounds the window takes when
    // it goes; otherwise none, and false.
    bool m_holdsBounds = false;
    std::optional<QRect> m_heldBounds;
    // While the bounds are held, `bounds` become those the window takes
    // when the hold ends, and the answer is true; otherwise false, and the
    // caller shows them.
    bool Held(const QRect &bounds);
    // SetNormalBounds, ShowBarsWhole kept.
    void PlaceNormal(const QRect &bounds);
    void WidenForBars();
    void ReturnToProjectWidth();
    QString m_lastSettingsFile;
};
