/*
 * Builds and runs the front panel window: a top row of page tabs and tool buttons, a scroll box
 * holding the main page (a TDesign) or one nested page, a hint label over the page, and an
 * edit-time status bar of grid, move and align buttons. SetRunMode stores whether a project runs,
 * and ApplyWindowOptions derives from that, stand-alone mode and the options record the window
 * frame, size rule, button visibility and edit mode. The window keeps its project bounds in
 * m_normalBounds apart from any widening for the bars or placing by the editor, so a save writes
 * the project's size and place. Settings files are ini files holding window settings and every
 * element's state; keys reach FormKeyDown and FormKeyUp through an application-wide event filter.
 */
#include "frontpanel/widgets/Frontpl.h"
#include "core/program/Release.h"
#include "core/stream/LiveValues.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/text/VirtualKeys.h"
#include "core/widgets/LinkOpener.h"
#include "core/widgets/PrintToFile.h"
#include "core/widgets/PrinterSetup.h"
#include "core/widgets/WindowPlacement.h"
#include "frontpanel/ElementState.h"
#include "frontpanel/PanelControl.h"
#include "frontpanel/widgets/lists/FP_Lists.h"
#include "frontpanel/PanelGlobals.h"
#include "props/FileDialogs.h"
#include "props/WindowFrame.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Chooses among German, English and French by the program's language through Sprachen::Pick; the
// literals are read as UTF-8 so accented letters survive.
QString Pick(const char *de, const char *en, const char *fr)
{
    return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

using Translator::T;

// Pixel heights of the open tool row and status bar; kClosedBarHeight is the strip either
// collapses to, which ToolbarTick still notices the pointer over because it tests a band 5 pixels
// deeper.
constexpr int kToolPanelHeight = 25;
constexpr int kStatusBarHeight = 24;
constexpr int kClosedBarHeight = 2;
// Help contexts handed to Publics::ShowHelp and to the properties dialog's help button.
constexpr int kEditHelpContext = 5000;
constexpr int kContentsHelpContext = 0; // the help's table of contents
constexpr int kSetupHelpContext = 5400;

// The window's own dialogs the program installed (none in release 4.0).
TFrontplatte::EditionDialogs &InstalledEditionDialogs()
{
    // A function-local static, created on first use and shared by every window;
    // InstallEditionDialogs replaces it whole, and an empty member means the window's built-in
    // behaviour.
    static TFrontplatte::EditionDialogs installed;
    return installed;
}

// Holds the shown page and keeps it at the size of the scroll box.
class PageHolder : public QWidget {
public:
    using QWidget::QWidget;
    // Set by BuildForm: the scroll area resizes the holder with the viewport (widgetResizable),
    // and each resize fits the shown page again.
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // A resize can arrive before BuildForm has set the handler.
        if (OnResize)
            OnResize();
    }
};

// The colour comes from PanelGlobals::FrontPanelColor, the live panel colour, not from the record;
// FullScreen, window state and bounds are left for the caller to fill.
TPanelWindowSettings SettingsOf(const TFrontPanelWindowRecord &o)
{
    TPanelWindowSettings s;
    s.InternalBtn = o.InternalBtn;
    s.OpenBtn = o.OpenBtn;
    s.SaveBtn = o.SaveBtn;
    s.HelpBtn = o.HelpBtn;
    s.ToolTitel = o.ToolTitel;
    s.ToolbarMode = o.ToolbarMode;
    s.Skalierbar = o.Skalierbar;
    s.AutoSave = o.AutoSave;
    s.HelpFile = o.HelpFile;
    s.ShowHint = o.ShowHint;
    s.HintBtn = o.HintBtn;
    s.PrintBtn = o.PrintBtn;
    s.CopyBtn = o.CopyBtn;
    s.IconFile = o.IconFile;
    s.HWBtn = o.HWBtn;
    s.Color = PanelGlobals::FrontPanelColor;
    return s;
}

// The reverse of SettingsOf, over the same fields; DlgBtn, bounds, title and page names are not
// among them and keep the record's values.
void TakeSettings(TFrontPanelWindowRecord &o, const TPanelWindowSettings &s)
{
    o.InternalBtn = s.InternalBtn;
    o.OpenBtn = s.OpenBtn;
    o.SaveBtn = s.SaveBtn;
    o.HelpBtn = s.HelpBtn;
    o.ToolTitel = s.ToolTitel;
    o.ToolbarMode = s.ToolbarMode;
    o.Skalierbar = s.Skalierbar;
    o.AutoSave = s.AutoSave;
    o.HelpFile = s.HelpFile;
    o.ShowHint = s.ShowHint;
    o.HintBtn = s.HintBtn;
    o.PrintBtn = s.PrintBtn;
    o.CopyBtn = s.CopyBtn;
    o.IconFile = s.IconFile;
    o.HWBtn = s.HWBtn;
    o.FrontPanelColor = s.Color;
}

} // namespace

// --- Creation ----------------------------------------------------------------------------

// What the panel control components ask of the window.
class TFrontplatte::WindowControl final : public PanelWindowControl {
public:
    // Installed as the global PanelWindowControl by the constructor, so panel control components
    // reach the window without knowing its type.
    explicit WindowControl(TFrontplatte &window) : m_window(window) {}
    void ActivatePage(int index) override
    {
        // An index outside the tabs is ignored: with three pages, ActivatePage(3) does nothing.
        if (index >= 0 && index < m_window.TabCount())
            m_window.SelectTab(index);
    }
    // Forwarded keys take the same path as real key presses, so a component's key acts on function
    // keys and hotkeys as a typed one would.
    void KeyDown(int key, uint8_t shift) override { m_window.FormKeyDown(key, shift); }
    void KeyUp(int key, uint8_t shift) override { m_window.FormKeyUp(key, shift); }
    // Closing inside a component's step would end the run under it.
    void RequestClose() override { QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection); }

private:
    TFrontplatte &m_window;
};

// Global grid and colour defaults and the hooks come first, then BuildForm creates every widget
// that ApplyLanguage and SetTitle use; the first tab is added afterwards, and SetRunMode(false)
// applies edit mode to the finished window.
TFrontplatte::TFrontplatte(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFrontplatte"));
    // The panel's size is part of the project: moved onto a screen, never shrunk.
    WindowPlacement::KeepSize(*this);
    // 16 matches SB_R[2], the button BuildForm checks.
    PanelGlobals::GridSize = 16;
    // The settings list loads a file through the window, keeping its place.
    TSetliste::SettingsLoader = [this](const QString &fileName) { return LoadSettingsFile(fileName, true); };
    // Uninstalled again by the destructor only while it is still the installed one.
    m_control = std::make_unique<WindowControl>(*this);
    PanelWindowControl::Install(m_control.get());
    PanelGlobals::GridVisible = false;
    PanelGlobals::GridColor = 0x808080;
    // Options of a new project, then remembering the last setting switched off.
    m_options.ResetForNewProject();
    m_options.AutoSave = false;
    // ApplyLanguage replaces the title again while it is still a default one, so it follows the
    // language.
    m_title = TFrontPanelWindowRecord::DefaultTitle();
    PanelGlobals::FrontPanelColor = Colors::clBtnFace;
    BuildForm();
    ApplyLanguage();
    // The first tab on an empty bar becomes current and emits currentChanged, so TabControl1Change
    // runs here with m_main already built.
    TabControl1->addTab(TDesign::NewPanelName(0));
    resize(600, 400);
    // The starting size is also the project size a save would write.
    m_normalBounds = geometry();
    m_running = true;
    SetRunMode(false);
    ShowDesign(m_main);
    // The dialog hooks are std::function members the embedding code can replace; every use in this
    // window checks them for empty first.
    AskYesNo = [this](const QString &caption, const QString &text) {
        return QMessageBox::warning(this, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    ShowMessage = [this](const QString &caption, const QString &text) {
        QMessageBox::information(this, caption, text);
    };
    OpenDocument = [this](const QString &path) { return LinkOpener::Open(this, QUrl::fromLocalFile(path)); };
    // Returns the chosen path or an empty string on cancel; the filter is SettingsFilter's part
    // before its first '|', the description with its pattern.
    ChooseSettingsFile = [this](bool save, const QString &proposed) {
        QFileDialog dialog(this);
        FileDialogs::Prepare(dialog);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("EST"));
        dialog.setNameFilter(SettingsFilter().section(QLatin1Char('|'), 0, 0));
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                      : QString();
    };
    // Application-wide, so keys sent to any child of the window reach FormKeyDown; removed in the
    // destructor.
    qApp->installEventFilter(this);
}

TFrontplatte::~TFrontplatte()
{
    // A window destroyed while running would otherwise leave the displays' drawing deferred.
    if (m_running)
        PanelRefresh::SetDeferred(false);
    // The loader captures this window and must not outlive it.
    TSetliste::SettingsLoader = nullptr;
    if (PanelWindowControl::Installed() == m_control.get())
        PanelWindowControl::Install(nullptr);
    qApp->removeEventFilter(this);
}

namespace {

// Keeps a bar's row of buttons at least as wide as they need, as high as
// the bar, at the bar's left edge.
class PanelStatusRowFollower : public QObject {
public:
    // Parented to the row, so it goes with it; BuildForm installs it as the filter of the status
    // bar.
    explicit PanelStatusRowFollower(QWidget *row) : QObject(row), m_row(row) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto *bar = static_cast<QWidget *>(watched);
            // A bar 300 pixels wide with a row needing 420 gets a 420-pixel row, cut off at the
            // right; a wider bar stretches the row to its width.
            m_row->setGeometry(0, 0, std::max(bar->width(), m_row->sizeHint().width()), bar->height());
        }
        // Only watches: the bar still handles its own resize.
        return false;
    }

private:
    QWidget *m_row;
};

} // namespace

void TFrontplatte::BuildForm()
{
    // The layout runs top to bottom: tool row, scroll box with the page, status bar; the hint
    // label floats over the viewport outside any layout.
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The window's size is the project's: showing the window must not widen
    // it to its bars' width (a save would then write another file).
    v->setSizeConstraint(QLayout::SetNoConstraint);

    NewToolPanel = new QWidget(this);
    NewToolPanel->setFixedHeight(kToolPanelHeight);
    auto *tools = new QHBoxLayout(NewToolPanel);
    tools->setContentsMargins(0, 0, 0, 0);
    TabControl1 = new QTabBar(NewToolPanel);
    TabControl1->setDrawBase(false);
    TabControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
    connect(TabControl1, &QTabBar::customContextMenuRequested, this, &TFrontplatte::TabPopup);
    // With the properties button apart, SetupBtn sits in its own bar left of the tabs and DlgBtn
    // is hidden by ApplyWindowOptions; PropertiesButton returns whichever one serves.
    if (m_form.propertiesButtonApart) {
        ToolBar2 = new QToolBar(NewToolPanel);
        ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
        ToolBar2->setIconSize(QSize(16, 16));
        SetupBtn = ToolBar2->addAction(style()->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("F7"), this,
                                       [this] { SetupBtnClick(); });
        SetupBtn->setObjectName(QStringLiteral("SetupBtn"));
        tools->addWidget(ToolBar2);
    }
    tools->addWidget(TabControl1, 1);
    ToolBar1 = new QToolBar(NewToolPanel);
    ToolBar1->setIconSize(QSize(16, 16));
    // Every toolbar action gets an object name, which ToolButtonVisible matches.
    const auto button = [this](const QString &name, const QString &text, auto slot) {
        QAction *a = ToolBar1->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    OpenBtn = button(QStringLiteral("OpenBtn"), QStringLiteral("F3"), [this] { OpenBtnClick(); });
    SaveBtn = button(QStringLiteral("SaveBtn"), QStringLiteral("F2"), [this] { SaveBtnClick(); });
    PrintBtn = button(QStringLiteral("PrintBtn"), QStringLiteral("F5"), [this] { PrintBtnClick(); });
    CopyBtn = button(QStringLiteral("CopyBtn"), QStringLiteral("F4"), [this] { CopyBtnClick(); });
    InternalBtn = button(QStringLiteral("InternalBtn"), QStringLiteral("A"), [this] {
        // InternalBtn and HWBtn only call out to the embedding code, whose hooks may be unset.
        if (OnConfigureApplication)
            OnConfigureApplication();
    });
    HWBtn = button(QStringLiteral("HWBtn"), QStringLiteral("F6"), [this] {
        if (HWBtn->isVisible() && OnConfigureHardware)
            OnConfigureHardware();
    });
    DlgBtn = button(QStringLiteral("DlgBtn"), QStringLiteral("F7"), [this] { SetupBtnClick(); });
    HintBtn = button(QStringLiteral("HintBtn"), QStringLiteral("F8"), [this] { HintBtnClick(); });
    HintBtn->setCheckable(true);
    HelpBtn = button(QStringLiteral("HelpBtn"), QStringLiteral("F1"), [this] { HelpBtnClick(); });
    // The platform's pictures of the same meaning.
    const std::pair<QAction *, QStyle::StandardPixmap> pictures[] = {
        {OpenBtn, QStyle::SP_DialogOpenButton},   {SaveBtn, QStyle::SP_DialogSaveButton},
        {PrintBtn, QStyle::SP_FileDialogDetailedView}, {CopyBtn, QStyle::SP_FileDialogContentsView},
        {InternalBtn, QStyle::SP_ComputerIcon},   {HWBtn, QStyle::SP_DriveHDIcon},
        {DlgBtn, QStyle::SP_FileDialogInfoView},  {HintBtn, QStyle::SP_MessageBoxInformation},
        {HelpBtn, QStyle::SP_MessageBoxQuestion}};
    for (const auto &[action, picture] : pictures)
        action->setIcon(style()->standardIcon(picture));
    tools->addWidget(ToolBar1);
    v->addWidget(NewToolPanel);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The holder follows the viewport's size, and its resize handler fits the shown page to it.
    ScrollBox->setWidgetResizable(true);
    auto *holder = new PageHolder;
    // A full-screen main page takes the whole screen less 2 pixels of height; any other page fills
    // the holder. ShowDesign applies the same rule.
    holder->OnResize = [this, holder] {
        if (!m_shown)
            return;
        if (FullScreen && m_shown == m_main && screen())
            m_shown->setGeometry(0, 0, screen()->size().width(), screen()->size().height() - 2);
        else
            m_shown->setGeometry(holder->rect());
    };
    ScrollBox->setWidget(holder);
    // The main page is a child of the holder, marked as the main page, with the window as its Tabs
    // and the window title as its element name.
    m_main = new TDesign(holder);
    m_main->move(0, 0);
    m_main->MainPage = true;
    m_shown = m_main;
    m_main->Tabs = this;
    m_main->SetElementName(m_title);
    m_main->OnPanelProperties = [this] { SetupBtnClick(); };
    m_main->OnShowHint = [this](const QString &t) { ShowHintText(t); };
    // Without an AskYesNo hook the page's question counts as answered yes.
    m_main->OnAskYesNo = [this](const QString &c, const QString &t) { return !AskYesNo || AskYesNo(c, t); };
    v->addWidget(ScrollBox, 1);

    // A child of the viewport, so ShowHintText places it in viewport coordinates over the page.
    HintBox = new QLabel(ScrollBox->viewport());
    HintBox->setObjectName(QStringLiteral("HintBox"));
    HintBox->hide();
    QFont hf(QStringLiteral("Arial"));
    hf.setPixelSize(12);
    HintBox->setFont(hf);
    HintBox->setStyleSheet(QStringLiteral("background-color: %1; color: black; border: 1px solid #808080; padding: 1px 3px;")
                               .arg(Colors::ToQColor(0x80000018).name()));

    Statusbar = new QWidget(this);
    Statusbar->setFixedHeight(kStatusBarHeight);
    // The bar's buttons keep their size in a window narrower than they
    // need: the row is cut at the window's right edge, not squeezed.
    auto *statusRow = new QWidget(Statusbar);
    // Kept for BarsWidth, which needs the row's preferred width.
    m_statusRow = statusRow;
    Statusbar->installEventFilter(new PanelStatusRowFollower(statusRow));
    auto *status = new QHBoxLayout(statusRow);
    status->setContentsMargins(2, 0, 2, 0);
    status->setSpacing(1);
    const auto tool = [statusRow, status](const QString &name, const QString &text) {
        auto *b = new QToolButton(statusRow);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        status->addWidget(b);
        return b;
    };
    SB_Raster = tool(QStringLiteral("SB_Raster"), QStringLiteral("Raster"));
    SB_Raster->setCheckable(true);
    SB_Raster->setChecked(true);
    connect(SB_Raster, &QToolButton::clicked, this, [this](bool on) { SetSnapping(on); });
    // The group's ids are the grid sizes; it is exclusive by default, which SetGrid relaxes for a
    // moment.
    auto *sizes = new QButtonGroup(this);
    const int grids[] = {4, 8, 16, 32};
    for (int i = 0; i < 4; ++i) {
        SB_R[i] = tool(QStringLiteral("SB_R%1").arg(grids[i]), QString::number(grids[i]));
        SB_R[i]->setCheckable(true);
        sizes->addButton(SB_R[i], grids[i]);
        connect(SB_R[i], &QToolButton::clicked, this, [this, g = grids[i]] { SetGrid(g); });
    }
    // 16 pixels, the size the constructor put in PanelGlobals::GridSize.
    SB_R[2]->setChecked(true);
    SB_ZeichneRaster = tool(QStringLiteral("SB_ZeichneRaster"), QStringLiteral("V"));
    // In the held form the grid shows only while the button is pressed; otherwise the button
    // toggles it.
    if (m_form.gridShownWhileHeld) {
        connect(SB_ZeichneRaster, &QToolButton::pressed, this, [this] { SetGridVisible(true); });
        connect(SB_ZeichneRaster, &QToolButton::released, this, [this] { SetGridVisible(false); });
    } else {
        SB_ZeichneRaster->setCheckable(true);
        connect(SB_ZeichneRaster, &QToolButton::clicked, this, [this](bool on) { SetGridVisible(on); });
    }
    // Only editions with the feature get the colour button; elsewhere GridColorBtn stays null,
    // which ApplyLanguage and ShowGridColour check.
    if (Release::Has(Feature::PanelGridColour)) {
        GridColorBtn = tool(QStringLiteral("GridColorBtn"), QString());
        ShowGridColour();
        connect(GridColorBtn, &QToolButton::clicked, this, [this] {
            const QColor c = QColorDialog::getColor(Colors::ToQColor(PanelGlobals::GridColor), this);
            if (c.isValid())
                SetGridColor(Colors::FromQColor(c));
        });
    }
    status->addSpacing(8);
    const char *arrows[] = {"\u2190", "\u2191", "\u2193", "\u2192"};
    const char *cursorNames[] = {"SB_Left", "SB_Up", "SB_Down", "SB_Right"};
    for (int i = 0; i < 4; ++i) {
        SB_Cursor[i] = tool(QString::fromLatin1(cursorNames[i]), QString::fromUtf8(arrows[i]));
        // Tags 1 to 4 are left, up, down, right, the order of MoveSelectionBy's step table and of
        // the arrow keys in FormKeyDown.
        connect(SB_Cursor[i], &QToolButton::clicked, this, [this, tag = i + 1] { MoveSelectionBy(tag); });
    }
    status->addSpacing(8);
    const char *alignNames[] = {"ar_Links_Btn", "ar_Rechts_Btn", "ar_Oben_Btn", "ar_Unten_Btn", "SpeedButton3", "SpeedButton4"};
    const char *alignText[] = {"\u21e4", "\u21e5", "\u2912", "\u2913", "\u2194", "\u2195"};
    for (int i = 0; i < 6; ++i) {
        SB_Align[i] = tool(QString::fromLatin1(alignNames[i]), QString::fromUtf8(alignText[i]));
        // Indexes 0 to 5 go to TDesign::Align; ApplyLanguage names them left, right, top, bottom
        // and centre for the last two.
        connect(SB_Align[i], &QToolButton::clicked, this, [this, i] { m_shown->Align(i); });
    }
    status->addStretch();
    v->addWidget(Statusbar);

    // Once a second the pointer's place in window coordinates goes to ToolbarTick, which opens and
    // closes the bars in the auto modes.
    m_toolTimer = new QTimer(this);
    m_toolTimer->setInterval(1000);
    connect(m_toolTimer, &QTimer::timeout, this, [this] { ToolbarTick(mapFromGlobal(QCursor::pos())); });
    m_toolTimer->start();
}

void TFrontplatte::ToolbarTick(QPoint pointer)
{
    // Mode 0 keeps the tool row open; the status bar gets its height back only while editing, the
    // only time it is shown.
    const bool e = !m_running && !MainState::StandAloneMode;
    if (m_options.ToolbarMode == 0) {
        NewToolPanel->setFixedHeight(kToolPanelHeight);
        if (e)
            Statusbar->setFixedHeight(kStatusBarHeight);
        return;
    }
    // In modes 1 and 2 the tool row opens while the pointer is in a band 5 pixels below it: closed
    // at 2 pixels, the band covers y 0 to 6, and a pointer at y 4 opens it to 25.
    const bool overTools = QRect(0, 0, width(), NewToolPanel->height() + 5).contains(pointer);
    // Mode 2 keeps the tool row closed whenever the project runs or the program stands alone.
    const bool closed = m_options.ToolbarMode == 2 && (m_running || MainState::StandAloneMode);
    NewToolPanel->setFixedHeight(overTools && !closed ? kToolPanelHeight : kClosedBarHeight);
    // The status bar opens while the pointer is over it or up to 5 pixels above it.
    const QRect status = Statusbar->geometry().adjusted(0, -5, 0, 0);
    Statusbar->setFixedHeight(status.contains(pointer) ? kStatusBarHeight : kClosedBarHeight);
}

void TFrontplatte::ApplyLanguage()
{
    // T translates single words shared with the rest of the program; Pick carries whole sentences
    // in three languages.
    const QString config = T("Konfiguration") + QStringLiteral(": ");
    InternalBtn->setToolTip(config + T("Anwendung") + QStringLiteral("..."));
    HWBtn->setToolTip(config + T("Hardware") + QStringLiteral("... F6"));
    DlgBtn->setToolTip(config + T("Frontplatte") + QStringLiteral("... F7"));
    if (SetupBtn)
        SetupBtn->setToolTip(Pick("Frontplatteneigenschaften...", "Properties: Front panel...",
                                  "Propriétés: Panneau de contrôle..."));
    OpenBtn->setToolTip(Pick("Einstellungen laden... (F3)", "Load setting... F3", "Charger réglages... F3"));
    SaveBtn->setToolTip(Pick("Einstellungen speichern... (F2)", "Save setting... F2", "Sauvegarder réglages... F2"));
    PrintBtn->setToolTip(Pick("Frontplatte drucken... (F5)", "Print front panel... F5", "Imprimer panneau de contrôle... F5"));
    CopyBtn->setToolTip(Pick("Frontplatte in Zwischenablage kopieren (F4)", "Copy front panel to clipboard F4",
                             "Copier panneau de contrôle dans presse-papiers F4"));
    HintBtn->setToolTip(Pick("Hinweistexte ein-/ausschalten (F8)", "Hints on/off F8", "Commentaires on/off F8"));
    HelpBtn->setToolTip(Pick("Hilfedokument anzeigen... (F1)", "Show help document... F1", "Montrer document d´aide... F1"));
    SB_Raster->setText(Pick("Raster", "Grid", "Grille"));
    SB_Raster->setToolTip(Pick("Rasterfang ein/aus", "Capture on/off", "Capture on/off"));
    const int grids[] = {4, 8, 16, 32};
    for (int i = 0; i < 4; ++i)
        SB_R[i]->setToolTip(Pick("Raster: %1 Pixel", "Grid: %1 pixels", "Grille: %1 pixels").arg(grids[i]));
    SB_ZeichneRaster->setToolTip(Pick("Raster einblenden", "Show grid", "Montrer grille"));
    if (GridColorBtn)
        GridColorBtn->setToolTip(Pick("Rasterfarbe", "Grid colour", "Couleur grille"));
    SB_Cursor[0]->setToolTip(Pick("Nach links verschieben", "Move left", "Déplacer à gauche"));
    SB_Cursor[1]->setToolTip(Pick("Nach oben verschieben", "Move up", "Déplacer en haut"));
    SB_Cursor[2]->setToolTip(Pick("Nach unten verschieben", "Move down", "Déplacer en bas"));
    SB_Cursor[3]->setToolTip(Pick("Nach rechts verschieben", "Move right", "Déplacer à droite"));
    SB_Align[0]->setToolTip(Pick("Links ausrichten", "Adjust left", "Ajuster à gauche"));
    SB_Align[1]->setToolTip(Pick("Rechts ausrichten", "Adjust right", "Ajuster à droite"));
    SB_Align[2]->setToolTip(Pick("Oben ausrichten", "Adjust top", "Ajuster en haut"));
    SB_Align[3]->setToolTip(Pick("Unten ausrichten", "Adjust bottom", "Ajuster en bas"));
    SB_Align[4]->setToolTip(Pick("Mittig ausrichten", "Adjust center", "Ajuster au centre"));
    // Both centring buttons share one tooltip.
    SB_Align[5]->setToolTip(SB_Align[4]->toolTip());
    // An empty title, or one IsDefaultTitle recognises, becomes the current language's default, so
    // a language change translates an untouched title and leaves a user's own.
    const bool wasDefault = m_title.isEmpty() || TFrontPanelWindowRecord::IsDefaultTitle(m_title);
    if (wasDefault)
        SetTitle(TFrontPanelWindowRecord::DefaultTitle());
}

void TFrontplatte::SetTitle(const QString &title)
{
    m_title = title;
    // The main page's element name follows the title; the window caption does only while the main
    // page, or no page yet, is shown, since a nested page shows its own name.
    m_main->SetElementName(title);
    if (m_shown == m_main || !m_shown)
        setWindowTitle(title);
}

// --- Pages --------------------------------------------------------------------------------

int TFrontplatte::TabCount() const { return TabControl1->count(); }
QString TFrontplatte::TabText(int index) const { return TabControl1->tabText(index); }

int TFrontplatte::AddTab()
{
    // Blocked, so the change handler does not run; callers run TabControl1Change or SelectTab
    // themselves. With two tabs the new one is named NewPanelName(2).
    const QSignalBlocker block(TabControl1);
    return TabControl1->addTab(TDesign::NewPanelName(TabControl1->count()));
}

void TFrontplatte::SelectTab(int index)
{
    {
        // Blocked and then called directly, so the handler runs exactly once, even when index is
        // already current and no signal would come.
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentIndex(index);
    }
    TabControl1Change();
}

void TFrontplatte::TabControl1Change()
{
    // Every element is deselected (-1) before another page becomes active; a bar with no current
    // tab activates page 0.
    m_main->Deselect(-1);
    m_main->SetAktiveFrontplatte(std::max(0, TabControl1->currentIndex()));
    // The tab bar shows only with two or more pages and only over the main page.
    TabControl1->setVisible(TabControl1->count() > 1 && m_shown == m_main);
    m_main->RefreshTransparent();
}

void TFrontplatte::NeueFrontplatte1Click()
{
    const int tab = AddTab();
    // The selected elements move onto the new page, which is then shown.
    m_main->MoveSelectionToPanel(tab);
    SelectTab(tab);
}

bool TFrontplatte::Lschen1Click()
{
    const int index = TabControl1->currentIndex();
    // Only a page without elements may go; the check runs before the page count, so refusing the
    // last page, even an empty one, says nothing.
    for (const TFP_Element *e : m_main->Elements()) {
        if (e->FrontplattenNR() == index) {
            if (ShowMessage)
                ShowMessage(Pick("Frontplatte löschen", "Delete front panel", "Effacer panneau de contrôle"),
                            Pick("Es können nur leere Frontplatten gelöscht werden!", "Only empty front panels can be deleted!",
                                 "Seuls les panneaux de contrôle vides peuvent être effacés !"));
            return false;
        }
    }
    if (TabControl1->count() <= 1)
        return false; // the last page stays
    {
        const QSignalBlocker block(TabControl1);
        TabControl1->removeTab(index);
        // The page at the same index becomes current, or the new last one: deleting page 2 of
        // three leaves page 1.
        TabControl1->setCurrentIndex(std::min(index, TabControl1->count() - 1));
    }
    // Later pages close the gap: after deleting page 1 of three, elements on page 2 move to page
    // 1.
    for (TFP_Element *e : m_main->Elements())
        if (e->FrontplattenNR() > index)
            e->SetFrontplattenNR(e->FrontplattenNR() - 1);
    TabControl1Change();
    return true;
}

void TFrontplatte::SwapTabs(int from, int to)
{
    const auto &els = m_main->Elements();
    for (auto it = els.rbegin(); it != els.rend(); ++it) {
        // Elements on either page change sides and the two tab names are swapped, so each page
        // keeps its name and content under its new place.
        const int n = (*it)->FrontplattenNR();
        if (n == from)
            (*it)->SetFrontplattenNR(to);
        else if (n == to)
            (*it)->SetFrontplattenNR(from);
    }
    const QString a = TabControl1->tabText(from);
    TabControl1->setTabText(from, TabControl1->tabText(to));
    TabControl1->setTabText(to, a);
    SelectTab(to);
}

void TFrontplatte::Nachlinks1Click()
{
    const int i = TabControl1->currentIndex();
    // Moving the first page left does nothing.
    if (i > 0)
        SwapTabs(i, i - 1);
}

void TFrontplatte::Nachrechts1Click()
{
    const int i = TabControl1->currentIndex();
    // Moving the last page right does nothing.
    if (i >= 0 && i < TabControl1->count() - 1)
        SwapTabs(i, i + 1);
}

void TFrontplatte::TabPopup(const QPoint &at)
{
    // The page menu exists only while editing.
    if (m_running || MainState::StandAloneMode)
        return;
    QMenu menu(this);
    FillTabMenu(menu);
    menu.exec(TabControl1->mapToGlobal(at));
}

void TFrontplatte::FillTabMenu(QMenu &menu)
{
    // The first entry renames the page: in the properties dialog, or in the
    // edition's own small dialog.
    if (const auto &rename = InstalledEditionDialogs().renamePage)
        menu.addAction(Pick("Frontplatte umbenennen...", "Rename front panel...", "Renommer panneau de contrôle..."), this,
                       [this, rename] { rename(*this); });
    else
        menu.addAction(T("Eigenschaften") + QStringLiteral("..."), this, &TFrontplatte::SetupBtnClick);
    // The move entries are disabled at the ends of the bar.
    menu.addSeparator();
    menu.addAction(Pick("Nach links setzen", "Move left", "Déplacer à gauche"), this, &TFrontplatte::Nachlinks1Click)
        ->setEnabled(TabControl1->currentIndex() > 0);
    menu.addAction(Pick("Nach rechts setzen", "Move right", "Déplacer à droite"), this, &TFrontplatte::Nachrechts1Click)
        ->setEnabled(TabControl1->currentIndex() < TabControl1->count() - 1);
    menu.addSeparator();
    menu.addAction(Pick("Neue Frontplatte hinzufügen", "Add new front panel", "Ajouter nouveau panneau de contrôle"), this,
                   &TFrontplatte::NeueFrontplatte1Click);
    menu.addSeparator();
    menu.addAction(Pick("Frontplatte löschen", "Remove front panel", "Enlever panneau decontrôle"), this,
                   &TFrontplatte::Lschen1Click);
}

void TFrontplatte::CheckeFrontplattenNummern()
{
    // After a load, tabs are added until every element's page exists: an element on page 4 with
    // two tabs adds pages 2, 3 and 4, and the last added becomes current.
    bool added = false;
    for (const TFP_Element *e : m_main->Elements()) {
        while (e->FrontplattenNR() >= TabControl1->count()) {
            AddTab();
            added = true;
        }
    }
    if (added) {
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentIndex(TabControl1->count() - 1);
    }
    TabControl1Change();
}

void TFrontplatte::DeleteAllElements()
{
    // Deleted from the back, reading the list anew each time because DeleteElement changes it.
    while (!m_main->Elements().empty())
        m_main->DeleteElement(m_main->Elements().back());
}

void TFrontplatte::ShowDesign(TDesign *page)
{
    // No page means the main page.
    if (!page)
        page = m_main;
    QWidget *holder = ScrollBox->widget();
    // The nested page shown so far goes back where it came from: deselected, its z-order numbered
    // and restored, returned to its parent at its old bounds, or to the holder when that parent is
    // gone.
    if (m_nested && m_nested != page) {
        m_nested->Deselect(-1);
        m_nested->NumberZOrder();
        m_nested->RestoreZOrder();
        m_nested->setParent(m_nestedParent ? m_nestedParent.data() : holder);
        m_nested->setGeometry(m_nestedBounds);
        m_nested->show();
        m_nested = nullptr;
    }
    if (page != m_main && page != m_nested) {
        // A selected page lies in its selection frame: it leaves the frame
        // first, so that it returns to its own page, at its own place.
        if (page->Design)
            page->Design->DeselectElement(page);
        // The page is borrowed from its holding page: its parent and bounds are noted for its
        // return, and it moves into the holder.
        m_nested = page;
        m_nestedParent = page->parentWidget();
        m_nestedBounds = page->geometry();
        page->setParent(holder);
        page->show();
    }
    // The main page is hidden while a nested page fills the holder.
    m_main->setVisible(page == m_main);
    m_shown = page;
    // A page may be transparent to the mouse on its holding page; shown on its own it must take
    // clicks.
    page->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    page->setGeometry(holder->rect());
    if (FullScreen && page == m_main && screen())
        page->setGeometry(0, 0, screen()->size().width(), screen()->size().height() - 2);
    page->RestoreZOrder();
    page->raise();
    if (page == m_main) {
        setWindowTitle(m_title);
    } else {
        // A nested page's caption is its element name in capitals, and the tab bar switches to the
        // page it lies on, blocked and then handled once.
        setWindowTitle(page->ElementName().toUpper());
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentIndex(page->FrontplattenNR());
        TabControl1Change();
    }
    TabControl1->setVisible(TabControl1->count() >= 2 && page == m_main);
    page->RefreshTransparent();
}

QRect TFrontplatte::PlacedBounds(const TDesign &page) const
{
    // A borrowed page's bounds on its holding page are the noted ones, not those it has in the
    // holder.
    return &page == m_nested ? m_nestedBounds : page.geometry();
}

void TFrontplatte::SetEditMode(bool editing, TDesign *page)
{
    // Nested pages are set to the mode first, then each is set as an element through the qualified
    // TFP_Element call, which skips TDesign's own override.
    page->SetEditing(editing);
    for (TFP_Element *e : page->Elements())
        if (e->IsPage())
            SetEditMode(editing, static_cast<TDesign *>(e));
    for (TFP_Element *e : page->Elements())
        if (e->IsPage())
            e->TFP_Element::SetEditing(editing);
}

void TFrontplatte::SetRunMode(bool running)
{
    // Returning to edit mode repaints the main page once.
    if (!running)
        m_main->RepaintOnce = true;
    // The designer's hint belongs to edit mode.
    ShowHintText(QString());
    // The flag is set before ApplyWindowOptions, which reads it for frame, buttons and edit mode.
    m_running = running;
    // While running, displays draw at the display rate; the stop brings
    // every picture up to date.
    PanelRefresh::SetDeferred(running);
    ApplyWindowOptions();
    m_shown->RefreshTransparent();
}

// --- Options ----------------------------------------------------------------------------------

Qt::WindowFlags TFrontplatte::ChooseBorderStyle() const
{
    // Editing means neither running nor stand-alone; in that mode the window can always be
    // resized.
    const bool e = !m_running && !MainState::StandAloneMode;
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint;
    if (m_options.ToolTitel)
        f |= Qt::Tool;
    // Full screen while running or standing alone is a bare frameless window and ignores the other
    // options.
    if (FullScreen && (MainState::StandAloneMode || m_running))
        return Qt::Window | Qt::FramelessWindowHint;
    // A scalable window that is not full screen, or any window in edit mode, gets minimize and
    // maximize buttons; for example, a running window with Skalierbar off gets neither.
    if ((m_options.Skalierbar && !FullScreen) || e)
        f |= Qt::WindowMinMaxButtonsHint;
    return f;
}

bool TFrontplatte::ToolButtonVisible(const QString &name) const
{
    // Actions are found by the object names BuildForm gave them; a name no action has counts as
    // hidden.
    for (const QToolBar *bar : {ToolBar2, ToolBar1})
        if (bar)
            for (QAction *a : bar->actions())
                if (a->objectName() == name)
                    return a->isVisible();
    return false;
}

QAction *TFrontplatte::PropertiesButton() const
{
    // SetupBtn exists only in the form that keeps the properties button apart.
    return SetupBtn ? SetupBtn : DlgBtn;
}

void TFrontplatte::ApplyWindowOptions()
{
    const bool e = !m_running && !MainState::StandAloneMode;
    const Qt::WindowFlags flags = ChooseBorderStyle();
    // Frame flags change only when the derived ones differ, since setting them can hide and
    // re-create the window.
    if (flags != windowFlags()) {
        const bool shown = isVisible();
        const bool wasFrameless = windowFlags() & Qt::FramelessWindowHint;
        if (shown && windowHandle()) {
            // The shown window gets its new frame in place: no hiding and
            // showing again at each start and stop, which would flicker and
            // leave the window manager to place it anew.
            overrideWindowFlags(flags);
            windowHandle()->setFlags(flags);
        } else {
            setWindowFlags(flags);
        }
        // A frameless window is shown maximized, which is full screen.
        if (flags & Qt::FramelessWindowHint) {
            if (shown)
                showMaximized();
        } else {
            // Leaving the frameless form returns to the normal state before the bounds are placed.
            if (wasFrameless)
                setWindowState(Qt::WindowNoState);
            // The new frame goes round the same client area: the window
            // keeps its place and size across every change of mode.
            // The editor's place stays the editor's.
            const auto place = m_projectPlace;
            PlaceNormal(WithProjectWidth(m_normalBounds));
            m_projectPlace = place;
            if (shown && !isVisible())
                show();
        }
    }
    ApplySizeRule();
    PanelGlobals::ShowHints = m_options.ShowHint;
    // Loading, saving and the hint switch only make sense while running; the other buttons follow
    // their options while running and always show while editing.
    OpenBtn->setVisible(m_options.OpenBtn && m_running);
    SaveBtn->setVisible(m_options.SaveBtn && m_running);
    HintBtn->setVisible(m_options.HintBtn && m_running);
    // DlgBtn stands in for SetupBtn only where there is no separate one.
    DlgBtn->setVisible((m_options.DlgBtn || e) && !SetupBtn);
    if (SetupBtn) {
        SetupBtn->setVisible(m_options.DlgBtn || e);
        ToolBar2->setVisible(SetupBtn->isVisible());
    }
    HelpBtn->setVisible(m_options.HelpBtn || e);
    HWBtn->setVisible(m_options.HWBtn || e);
    PrintBtn->setVisible(m_options.PrintBtn || e);
    CopyBtn->setVisible(m_options.CopyBtn || e);
    // An edition without the application configuration has no button for it.
    InternalBtn->setVisible((m_options.InternalBtn || e) && Release::Has(Feature::ApplicationConfiguration));
    // The status bar of grid and arrangement buttons belongs to editing.
    Statusbar->setVisible(e);
    SetEditMode(e, m_main);
    // The main page stays at the top of the holder.
    m_main->move(m_main->x(), 0);
    if (m_shown)
        m_shown->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TFrontplatte::ApplySizeRule()
{
    const bool e = !m_running && !MainState::StandAloneMode;
    // The window is resizable while editing, while running when scalable, when frameless or when
    // maximized; otherwise it is held at its project size.
    const bool resizable = e || (m_running && m_options.Skalierbar) || (windowFlags() & Qt::FramelessWindowHint) ||
                           isMaximized();
    // Outside edit mode the width added for the bars comes off again.
    if (!e)
        ReturnToProjectWidth();
    if (resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // While editing with whole bars asked for, the window widens to fit them.
        if (e && m_barsWhole)
            WidenForBars();
    } else {
        setFixedSize(m_normalBounds.size());
    }
}

int TFrontplatte::BarsWidth() const
{
    // The tool row's width is its margins, the tab bar's minimum, each toolbar's wish and one
    // spacing between parts: 0 margins, tabs 80, ToolBar1 250 and spacing 6 give 336; a status row
    // wanting 400 makes it 400.
    const QHBoxLayout *tools = qobject_cast<QHBoxLayout *>(NewToolPanel->layout());
    const QMargins margins = tools ? tools->contentsMargins() : QMargins();
    int toolPanel = margins.left() + margins.right() + TabControl1->minimumSizeHint().width() +
                    ToolBar1->sizeHint().width();
    int parts = 2;
    // isHidden, not isVisible, so the width is right even before the window is shown.
    if (ToolBar2 && !ToolBar2->isHidden()) {
        toolPanel += ToolBar2->sizeHint().width();
        ++parts;
    }
    if (tools)
        toolPanel += (parts - 1) * std::max(0, tools->spacing());
    return std::max(toolPanel, m_statusRow->sizeHint().width());
}

QRect TFrontplatte::WithProjectWidth(QRect shown) const
{
    // Only a width still exactly the widened one is reported as the project's: project 500 widened
    // to 640 gives 500 for a 640 rect and leaves a 700 rect alone.
    if (m_projectWidth > 0 && shown.width() == m_widenedWidth)
        shown.setWidth(m_projectWidth);
    return shown;
}

QRect TFrontplatte::ProjectBounds(QRect shown) const
{
    shown = WithProjectWidth(shown);
    // A window still where the editor put it reports the project's place instead.
    if (m_projectPlace && shown.topLeft() == m_projectPlace->second)
        shown.moveTopLeft(m_projectPlace->first);
    return shown;
}

void TFrontplatte::WidenForBars()
{
    // Only a normal, framed window is widened.
    if (windowState() != Qt::WindowNoState || (windowFlags() & Qt::FramelessWindowHint))
        return;
    const QRect now = WindowBounds();
    const int need = BarsWidth();
    if (now.width() >= need)
        return;
    // As far as the screen reaches to the right of the window, its frame
    // included: the window keeps its place.
    int room = need;
    if (const QScreen *s = screen()) {
        const int frameRight = isVisible() ? std::max(0, WindowFrame::Of(*this).right() - geometry().right()) : 0;
        room = s->availableGeometry().right() - frameRight - now.left() + 1;
    }
    const int widened = std::min(need, room);
    if (widened <= now.width())
        return;
    // The project width is noted at the first widening only; later widenings keep it.
    if (m_projectWidth == 0)
        m_projectWidth = now.width();
    m_widenedWidth = widened;
    // While bounds are held, the resize is left to the hold's end.
    if (!Held(QRect(now.topLeft(), QSize(widened, now.height()))))
        resize(widened, now.height());
    m_normalBounds.setSize(WindowBounds().size());
}

void TFrontplatte::MoveTo(const QPoint &topLeft)
{
    // Read before the reset, since NormalBounds uses the noted place.
    const QPoint project = NormalBounds().topLeft();
    m_projectPlace.reset();
    if (const QRect bounds(topLeft, WindowBounds().size()); !Held(bounds))
        WindowPlacement::Place(*this, bounds);
    m_normalBounds.moveTopLeft(topLeft);
    // The pair maps the project's place to the shown one, so a save writes the project's place
    // until the window is moved again.
    if (topLeft != project)
        m_projectPlace = std::make_pair(project, topLeft);
}

void TFrontplatte::ReturnToProjectWidth()
{
    // Nothing was widened.
    if (m_projectWidth == 0)
        return;
    m_normalBounds = WithProjectWidth(m_normalBounds);
    m_projectWidth = 0;
    m_widenedWidth = 0;
    // The window shrinks back only in the normal, framed state and when no hold takes the bounds.
    if (windowState() == Qt::WindowNoState && !(windowFlags() & Qt::FramelessWindowHint) &&
        !Held(QRect(WindowBounds().topLeft(), m_normalBounds.size())))
        resize(m_normalBounds.size());
}

bool TFrontplatte::Held(const QRect &bounds)
{
    // While a HeldBounds is alive, each placement is noted instead of done; the last one noted
    // wins.
    if (!m_holdsBounds)
        return false;
    m_heldBounds = bounds;
    return true;
}

// Holds nest: only the outermost, the one that found no hold active, places the window when it
// ends.
TFrontplatte::HeldBounds::HeldBounds(TFrontplatte &window) : m_window(window), m_outer(!window.m_holdsBounds)
{
    m_window.m_holdsBounds = true;
}

TFrontplatte::HeldBounds::~HeldBounds()
{
    if (!m_outer)
        return;
    m_window.m_holdsBounds = false;
    // The noted bounds are cleared before placing, so events from the placement meet no hold.
    const std::optional<QRect> bounds = std::exchange(m_window.m_heldBounds, std::nullopt);
    if (bounds)
        WindowPlacement::Place(m_window, *bounds);
}

void TFrontplatte::ShowBarsWhole()
{
    // Asked for by the editor; SetNormalBounds and a user's own resize give it up.
    m_barsWhole = true;
    ApplySizeRule();
}

void TFrontplatte::SetNormalBounds(const QRect &bounds)
{
    // Explicit bounds are the project's own and stop the widening for bars.
    m_barsWhole = false;
    PlaceNormal(bounds);
}

void TFrontplatte::PlaceNormal(const QRect &bounds)
{
    // Stored places come from other desktops and older screens: the window
    // goes where its title bar can be reached, at its own size.
    m_projectPlace.reset();
    // Any widening and editor's place belong to the old bounds and are dropped.
    m_projectWidth = 0;
    m_widenedWidth = 0;
    m_normalBounds = WindowPlacement::Fitted(*this, bounds);
    // A fixed size would hold the window at its old one.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The fitted bounds are placed now, or when the outer hold ends.
    if (!Held(m_normalBounds))
        WindowPlacement::Place(*this, m_normalBounds);
    ApplySizeRule();
}

QRect TFrontplatte::ShownBounds() const
{
    // The live bounds count only for a shown, normal, framed window; maximized, minimized,
    // frameless or hidden windows report the stored ones.
    return windowState() == Qt::WindowNoState && isVisible() && !(windowFlags() & Qt::FramelessWindowHint)
               ? WindowBounds()
               : m_normalBounds;
}

QRect TFrontplatte::NormalBounds() const
{
    return ProjectBounds(ShownBounds());
}

TFrontPanelWindowRecord TFrontplatte::Record() const
{
    // Fields the window does not track (DlgBtn, zoom, print offsets) come as they are from
    // m_options.
    TFrontPanelWindowRecord r = m_options;
    const QRect g = NormalBounds();
    r.Left = g.left();
    r.Top = g.top();
    r.Width = g.width();
    r.Height = g.height();
    r.Title = m_title;
    r.PageNames.clear();
    // Page names in tab order, with the current page, at least 0.
    for (int i = 0; i < TabControl1->count(); ++i)
        r.PageNames.append(TabControl1->tabText(i));
    r.ActivePage = std::max(0, TabControl1->currentIndex());
    r.FrontPanelColor = PanelGlobals::FrontPanelColor;
    // Once run-time changes were noted and LiveValues::AreLeft() holds, the options and colour
    // from before those changes replace the live ones; bounds, title and pages stay current.
    if (m_designSettings && LiveValues::AreLeft()) {
        TPanelWindowSettings design = SettingsOf(m_designSettings->options);
        design.Color = m_designSettings->colour;
        TakeSettings(r, design);
    }
    return r;
}

void TFrontplatte::NoteDesignSettings()
{
    // Only the first change notes them; ApplyRecord and ApplyOptions drop the note, making the
    // options the design's again.
    if (!m_designSettings)
        m_designSettings = DesignSettings{m_options, PanelGlobals::FrontPanelColor};
}

void TFrontplatte::HintBtnClick()
{
    NoteDesignSettings();
    m_options.ShowHint = HintBtn->isChecked();
    PanelGlobals::ShowHints = m_options.ShowHint;
}

void TFrontplatte::ApplyRecord(const TFrontPanelWindowRecord &r)
{
    // A record without a size leaves the window's bounds as they are.
    if (r.Width > 0 && r.Height > 0)
        SetNormalBounds(QRect(r.Left, r.Top, r.Width, r.Height));
    SetTitle(r.Title);
    // SetNormalBounds above applied the size rule with the old options; SetRunMode below derives
    // frame, size rule and buttons from the new ones.
    m_options = r;
    m_designSettings.reset();
    {
        const QSignalBlocker block(TabControl1);
        // The tabs are rebuilt without signals and never left empty; ActivePage 5 with three names
        // selects page 2.
        while (TabControl1->count() > 0)
            TabControl1->removeTab(0);
        for (const QString &name : r.PageNames)
            TabControl1->addTab(name);
        if (TabControl1->count() == 0)
            TabControl1->addTab(TDesign::NewPanelName(0));
        TabControl1->setCurrentIndex(std::clamp(r.ActivePage, 0, TabControl1->count() - 1));
    }
    PanelGlobals::FrontPanelColor = r.FrontPanelColor;
    HintBtn->setChecked(r.ShowHint);
    SetIconFile(r.IconFile);
    TabControl1Change();
    SetRunMode(m_running);
    ShowDesign(m_shown);
    update();
}

// --- Settings files --------------------------------------------------------------------------

void TFrontplatte::WriteWindowSettings(IniFile &ini)
{
    TPanelWindowSettings s = SettingsOf(m_options);
    s.FullScreen = FullScreen;
    // 1 for minimized, 2 for maximized, 0 for normal, with the project's bounds in every case.
    s.WindowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    const QRect g = NormalBounds();
    s.Left = g.left();
    s.Top = g.top();
    s.Width = g.width();
    s.Height = g.height();
    s.Write(ini);
}

void TFrontplatte::ReadWindowSettings(const IniFile &ini, bool fromSetList)
{
    // Settings read from a file are a run-time change, noted before they replace the options.
    NoteDesignSettings();
    TPanelWindowSettings s = SettingsOf(m_options);
    s.FullScreen = FullScreen;
    // A set-list load skips the window part: full screen, state and bounds keep their current
    // values.
    s.Read(ini, !fromSetList);
    TakeSettings(m_options, s);
    SetIconFile(s.IconFile);
    PanelGlobals::FrontPanelColor = s.Color;
    HintBtn->setChecked(s.ShowHint);
    if (!fromSetList) {
        FullScreen = s.FullScreen;
        // A normal state places the window; otherwise the bounds are only kept for when it returns
        // to normal, and state 2 maximizes it.
        if (s.WindowState == 0)
            SetNormalBounds(QRect(s.Left, s.Top, s.Width, s.Height));
        else
            m_normalBounds = QRect(s.Left, s.Top, s.Width, s.Height);
        if (s.WindowState == 2)
            setWindowState(Qt::WindowMaximized);
    }
    SetRunMode(m_running);
}

bool TFrontplatte::SaveSettingsFile(const QString &fileName, const QString &projectFileName, QString *error)
{
    // Every old section is erased first, so the file holds only the current window and elements.
    IniFile ini(fileName, false);
    for (const QString &section : ini.ReadSections())
        ini.EraseSection(section);
    // The project's upper-case base name marks the file as settings; LoadSettingsFile only checks
    // that it is there.
    QString project = PanelFiles::UpperFileBaseName(projectFileName);
    ini.WriteString(TPanelWindowSettings::kSection, TPanelWindowSettings::kProjectKey, project);
    WriteWindowSettings(ini);
    m_main->SaveState(ini, ElementState::kRootPrefix);
    // On failure the ini's last error goes to the caller when asked for.
    if (ini.UpdateFile())
        return true;
    if (error)
        *error = ini.LastError();
    return false;
}

bool TFrontplatte::LoadSettingsFile(const QString &fileName, bool fromSetList)
{
    IniFile ini(fileName, false);
    // kInvalidProject as the default tells a missing key apart from any stored name.
    const QString project = ini.ReadString(TPanelWindowSettings::kSection, TPanelWindowSettings::kProjectKey,
                                           TPanelWindowSettings::kInvalidProject);
    if (project == TPanelWindowSettings::kInvalidProject) {
        // A file that could not be read (nothing there, a pipe, a folder, no
        // right to read it) says why; a file read holds no settings.
        const QString unread = ini.ReadProblem();
        if (ShowMessage)
            ShowMessage(windowTitle(), !unread.isEmpty() ? unread
                                                         : Pick("Diese Datei enthält keine gültigen Einstellungen!",
                                                                "No valid setting found in this file!",
                                                                "Aucun réglage valide trouvé dans ce fichier !"));
        return false;
    }
    bool matches = true;
    // Each section other than the window's must match an element of the main page, and a trial
    // LoadState (true) must accept the file; either failing asks before loading.
    for (const QString &section : ini.ReadSections()) {
        if (section == TPanelWindowSettings::kSection)
            continue;
        if (!m_main->MatchesSection(ElementState::kRootPrefix, section)) {
            matches = false;
            break;
        }
    }
    matches = matches && m_main->LoadState(ini, ElementState::kRootPrefix, true);
    if (!matches) {
        // Three lines, the empty one before the question.
        const QString text = Pick("Die Einstellungsdatei stimmt nicht mit dem Projekt überein.\rDas Laden kann zu "
                                  "unerwarteten Einstellungen führen.\r\rMöchten Sie die Einstellung trotzdem laden?",
                                  "The setting in this file does not match the project.\rUnexpected settings can "
                                  "occur.\r\rLoad setting file anyway?",
                                  "Les réglages de ce fichier ne correspondent pas à ce fichier.\rDes réglages "
                                  "inappropriés peuvent survenir.\r\rCharger tout de même les réglages ?");
        // Without an AskYesNo hook a mismatching file is not loaded.
        if (!AskYesNo || !AskYesNo(Pick("Warnung", "Warning", "Warning"), text))
            return false;
    }
    ReadWindowSettings(ini, fromSetList);
    // Window settings first, then every element's state, for real this time.
    m_main->LoadState(ini, ElementState::kRootPrefix, false);
    if (!matches && ShowMessage)
        ShowMessage(Pick("Hinweis", "Information", "Information"),
                    Pick("Bitte überprüfen Sie die Einstellungen und\rspeichern Sie die Einstellungsdatei neu ab.",
                         "Please verify all settings and \rsave the setting file again.",
                         "Vérifiez s´il vous plait tous les réglages et \rsauvegardez à nouveau le fichier des réglages."));
    return true;
}

QString TFrontplatte::SettingsFilter()
{
    // Description and pattern separated by '|'.
    return Pick("Einstellungen (*.EST)|*.EST", "Settings (*.EST)|*.EST", "Réglages (*.EST)|*.EST");
}

void TFrontplatte::SaveBtnClick()
{
    // The key F2 reaches this too, so the button's visibility decides whether saving is allowed.
    if (!SaveBtn->isVisible() || !ChooseSettingsFile)
        return;
    const QString project = ProjectFileName ? ProjectFileName() : QString();
    QString proposed = m_lastSettingsFile;
    // Without an earlier file the name comes from the project: a project "Motor.prj" proposes
    // "Motor.EST", and no project a translated new-project name.
    if (proposed.isEmpty())
        proposed = (project.isEmpty() ? Pick("Neues_Projekt", "New_project", "Nouveau_projet")
                                      : QFileInfo(project).completeBaseName()) +
                   QStringLiteral(".EST");
    const QString file = ChooseSettingsFile(true, proposed);
    QString error;
    if (!file.isEmpty() && !SaveSettingsFile(file, project, &error) && ShowMessage)
        ShowMessage(Pick("Einstellungen speichern", "Save settings", "Enregistrer les réglages"), error);
}

void TFrontplatte::OpenBtnClick()
{
    // The key F3 reaches this too, hence the visibility check.
    if (!OpenBtn->isVisible() || !ChooseSettingsFile)
        return;
    const QString file = ChooseSettingsFile(false, m_lastSettingsFile);
    if (file.isEmpty())
        return;
    // Remembered only when chosen, even if loading is then declined.
    m_lastSettingsFile = file;
    LoadSettingsFile(file);
}

bool TFrontplatte::SaveDefaultSettings(const QString &stateFile, QString *error, QString *note)
{
    // Unlike SaveSettingsFile, other sections of the state file stay and no project key is
    // written; UpdateFile may leave a note for the caller.
    IniFile ini(stateFile, false);
    WriteWindowSettings(ini);
    m_main->SaveState(ini, ElementState::kRootPrefix);
    if (ini.UpdateFile(note))
        return true;
    if (error)
        *error = ini.LastError();
    return false;
}

void TFrontplatte::LoadDefaultSettings(const QString &stateFile)
{
    IniFile ini(stateFile, false);
    // Only a stand-alone program takes its window settings from the state file; element states
    // load in every mode, unchecked.
    if (MainState::StandAloneMode)
        ReadWindowSettings(ini);
    m_main->LoadState(ini, ElementState::kRootPrefix, false);
}

// --- Keys -----------------------------------------------------------------------------------------

bool TFrontplatte::FormKeyDown(int key, uint8_t shift)
{
    using namespace VirtualKeys;
    // Escape stops and F9 starts in any mode, and both keys are always taken.
    if (key == VK_ESCAPE) {
        if (OnStopRequest)
            OnStopRequest();
        return true;
    }
    if (key == (VK_F1 + 8)) {
        if (OnStartRequest)
            OnStartRequest();
        return true;
    }
    // While running or standing alone, function keys act as the tooltips name them, each through
    // its button's own checks; every key also reaches the hotkeys and key listeners, and only the
    // function keys count as taken.
    if (m_running || MainState::StandAloneMode) {
        bool own = true;
        switch (key) {
        case VK_F1: HelpBtnClick(); break;
        case (VK_F1 + 1): SaveBtnClick(); break;
        case (VK_F1 + 2): OpenBtnClick(); break;
        case (VK_F1 + 3): if (CopyBtn->isVisible()) CopyBtnClick(); break;
        case (VK_F1 + 4): PrintBtnClick(); break;
        case (VK_F1 + 5): if (HWBtn->isVisible() && OnConfigureHardware) OnConfigureHardware(); break;
        case (VK_F1 + 6): if (PropertiesButton()->isVisible()) SetupBtnClick(); break;
        case (VK_F1 + 7):
            if (HintBtn->isVisible()) {
                HintBtn->setChecked(!HintBtn->isChecked());
                HintBtnClick();
            }
            break;
        default: own = false; break;
        }
        if (Release::Has(Feature::Hotkeys))
            m_main->HotkeyDown(uint16_t(key), shift);
        PanelKeyListeners::KeyDown(uint16_t(key), shift);
        return own;
    }
    // While designing, the project is saved from here as from the main
    // window (a run's keys are the project's own: hotkeys, F2).
    if (key == 'S' && shift == 4) {
        if (OnSaveRequest)
            OnSaveRequest();
        return true;
    }
    const int saved = PanelGlobals::GridSize;
    // A key with bit 4 of its shift state, in editions with fine steps, moves by 1 pixel for this
    // key only: with grid 16, left moves 16 pixels, with that bit 1.
    if ((shift & 4) && Release::Has(Feature::FinePanelSteps))
        PanelGlobals::GridSize = 1;
    bool own = true;
    switch (key) {
    case VK_LEFT: MoveSelectionBy(1); break;
    case VK_UP: MoveSelectionBy(2); break;
    case VK_DOWN: MoveSelectionBy(3); break;
    case VK_RIGHT: MoveSelectionBy(4); break;
    // F1 while designing opens the help at its contents; the help button
    // opens the window's own topic.
    case VK_F1: Publics::ShowHelp(kContentsHelpContext); break;
    default: own = false; break;
    }
    // The grid size is restored for every key, taken or not.
    PanelGlobals::GridSize = saved;
    return own;
}

void TFrontplatte::FormKeyUp(int key, uint8_t shift)
{
    // Key releases matter only to the run's hotkeys and listeners.
    if (m_running || MainState::StandAloneMode) {
        if (Release::Has(Feature::Hotkeys))
            m_main->HotkeyUp(uint16_t(key), shift);
        PanelKeyListeners::KeyUp(uint16_t(key));
    }
}

bool TFrontplatte::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Only keys for this window's widgets; other windows of the program keep theirs.
    if (!w || w->window() != this)
        return false;
    // The window sees a key at the widget that has the focus and at itself;
    // its own keys are taken there, so a key that travels on from the focus
    // widget up to the window reaches the hotkeys twice at most, which press
    // and release them once.
    if (w != this && w != QApplication::focusWidget())
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const VirtualKeys::TKeyStroke s = VirtualKeys::FromKeyEvent(*k);
    // A press the window takes goes no further.
    if (event->type() == QEvent::KeyPress)
        return FormKeyDown(s.Key, s.Shift);
    // Auto-repeat releases are skipped, so a held key releases once.
    if (!VirtualKeys::IsAutoRepeatRelease(*k))
        FormKeyUp(s.Key, s.Shift);
    return false;
}

// --- Grid and arrangement ---------------------------------------------------------------------------

void TFrontplatte::SetGrid(int size)
{
    // A size no button offers leaves every button up, which the exclusive
    // group allows only while it is not exclusive.
    QButtonGroup &sizes = *SB_R[0]->group();
    // Size 12 matches no button and leaves every one up.
    sizes.setExclusive(false);
    for (int i = 0; i < 4; ++i)
        SB_R[i]->setChecked(SB_R[i]->text().toInt() == size);
    sizes.setExclusive(true);
    // With snapping off the size only marks its button; GridSize stays 1 as SetSnapping left it.
    if (SB_Raster->isChecked())
        PanelGlobals::GridSize = size;
    m_shown->update();
}

void TFrontplatte::SetSnapping(bool on)
{
    SB_Raster->setChecked(on);
    for (QToolButton *b : SB_R)
        b->setEnabled(on);
    SB_ZeichneRaster->setEnabled(on);
    // Snapping off moves by single pixels; on, it uses the checked size, or 1 when none is
    // checked.
    int size = 1;
    if (on)
        for (QToolButton *b : SB_R)
            if (b->isChecked())
                size = b->text().toInt();
    PanelGlobals::GridSize = size;
    m_shown->update();
}

void TFrontplatte::SetGridVisible(bool on)
{
    // In the held form the grid stays only while the button is down, so a late signal after
    // release switches it off.
    if (m_form.gridShownWhileHeld)
        on = on && SB_ZeichneRaster->isDown();
    SB_ZeichneRaster->setChecked(on);
    PanelGlobals::GridVisible = on;
    m_shown->update();
}

void TFrontplatte::SetGridColor(TColor colour)
{
    PanelGlobals::GridColor = colour;
    ShowGridColour();
    m_shown->update();
    // Transparent elements show the grid through them and must be redrawn.
    m_shown->RefreshTransparent();
}

void TFrontplatte::ShowGridColour()
{
    if (!GridColorBtn)
        return;
    // The button is a swatch of the colour, seen without the pointer over it.
    QPixmap swatch(14, 10);
    swatch.fill(Colors::ToQColor(PanelGlobals::GridColor));
    QPainter frame(&swatch);
    frame.setPen(QColor(0x40, 0x40, 0x40));
    frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    frame.end();
    GridColorBtn->setIcon(QIcon(swatch));
    GridColorBtn->setIconSize(swatch.size());
}

void TFrontplatte::MoveSelectionBy(int tag)
{
    // Nothing selected, nothing moves.
    if (m_shown->Selection().empty())
        return;
    const int s = PanelGlobals::GridSize;
    // With grid 8, tag 3 gives (0, 8), one step down; tags outside 1 to 4 are ignored below.
    const QPoint steps[] = {{-s, 0}, {0, -s}, {0, s}, {s, 0}};
    if (tag < 1 || tag > 4)
        return;
    // The first sizer carries the offset in Pending, flagged as moving only while MoveSelection
    // runs.
    TSizer *first = m_shown->Selection().front();
    first->Pending = steps[tag - 1];
    first->Moving = true;
    m_shown->MoveSelection(*first);
    first->Moving = false;
}

// --- Hint box ------------------------------------------------------------------------------------------

bool TFrontplatte::event(QEvent *event)
{
    // An element's hint belongs to the pointer over it: it goes when a
    // dialog blocks the window, the window loses the keyboard or the
    // pointer leaves it, so that none stays behind once they come back.
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Leave:
    case QEvent::Hide:
        if (HintBox)
            HintBox->hide();
        break;
    default:
        break;
    }
    // The base class still handles every event.
    return QWidget::event(event);
}

void TFrontplatte::ShowHintText(const QString &text)
{
    // An empty text hides the hint.
    if (text.isEmpty()) {
        HintBox->hide();
        return;
    }
    QString shown = text;
    const int cr = shown.indexOf(QLatin1Char('\r'));
    // A single trailing CR is dropped and any other becomes a line break: "a\rb\r" shows as two
    // lines, "a" and "b".
    if (cr >= 0 && cr == shown.size() - 1)
        shown.chop(1);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Hidden and sized anew only when the text changes.
    if (HintBox->text() != shown) {
        HintBox->hide();
        HintBox->setText(shown);
        HintBox->adjustSize();
    }
    QPoint at = ScrollBox->viewport()->mapFromGlobal(QCursor::pos());
    int x = at.x();
    // The hint sits 5 pixels above the pointer and keeps 10 pixels from the viewport's right edge:
    // viewport 400, hint 120, pointer x 350 gives x 270.
    if (x + HintBox->width() > ScrollBox->viewport()->width() - 10)
        x = ScrollBox->viewport()->width() - 10 - HintBox->width();
    HintBox->move(x, at.y() - HintBox->height() - 5);
    HintBox->show();
    HintBox->raise();
}

// --- Properties dialog --------------------------------------------------------------------------------

void TFrontplatte::SetupBtnClick()
{
    // An edition's own properties dialog replaces the built-in one.
    if (const auto &own = InstalledEditionDialogs().properties) {
        own(*this);
        return;
    }
    const bool e = !m_running && !MainState::StandAloneMode;
    auto d = PropertyDialog::Create();
    d->SetCaption(m_title);
    d->SetHelpContext(kSetupHelpContext);
    // The dialog edits local copies; nothing changes unless it closes with OK.
    QString title = m_title;
    QString tabName = TabControl1->tabText(std::max(0, TabControl1->currentIndex()));
    TColor colour = PanelGlobals::FrontPanelColor;
    QString icon = m_options.IconFile;
    bool showHint = m_options.ShowHint;
    int32_t toolbar = m_options.ToolbarMode;
    TFrontPanelWindowRecord o = m_options;
    bool fullScreen = FullScreen;
    const QString config = T("Konfiguration") + QStringLiteral(": ");
    d->AddCaption(T("Optionen"));
    d->AddEdit(T("Titel"), title, 180);
    d->AddEdit(T("Name"), tabName, 180);
    d->AddColor(T("Farbe"), colour);
    d->AddFile(QStringLiteral("Icon"), icon, QStringLiteral(".ICO"), QStringLiteral("Icons (*.ico)|*.ico"), 180);
    d->AddCheck(T("Letzte Einstellung merken"), o.AutoSave);
    d->AddCheck(T("Kleine Titelzeile"), o.ToolTitel);
    d->AddCheck(T("Hinweistexte anzeigen"), showHint);
    d->AddCaption(T("Laufzeit-Optionen"));
    d->AddCombo(T("Werkzeugleiste"), toolbar, 180, {T("Offen"), QStringLiteral("Auto"), T("Geschlossen")});
    d->AddCheck(T("Einstellungen laden"), o.OpenBtn);
    d->AddCheck(T("Einstellungen speichern"), o.SaveBtn);
    // The window's own configuration button can be hidden only while editing.
    if (e)
        d->AddCheck(config + T("Frontplatte"), o.DlgBtn);
    d->AddCheck(config + T("Anwendung"), o.InternalBtn);
    d->AddCheck(config + T("Hardware"), o.HWBtn);
    d->AddCheck(T("Hinweistexte ein-/ausschaltbar"), o.HintBtn);
    d->AddCheck(T("Drucken"), o.PrintBtn);
    d->AddCheck(T("Zwischenablage"), o.CopyBtn);
    d->AddCheck(T("Hilfe"), o.HelpBtn);
    d->AddFile(T("Datei") + QStringLiteral(" [") + T("Hilfe") + QStringLiteral("]"), o.HelpFile, QString(),
               Pick("Hilfedateien (*.HLP;*.CHM)|*.HLP;*.CHM|Textdateien (*.TXT;*.RTF)|*.TXT;*.RTF|Word-Dokumente "
                    "(*.DOC;*.WRI)|*.DOC;*.WRI|HTML-Dokumente (*.HTM)|*.HTM|Acrobat-Dateien (*.PDF)|*.PDF|Alle Dateien (*.*)|*.*",
                    "Help files (*.HLP;*.CHM)|*.HLP;*.CHM|Text files (*.TXT;*.RTF)|*.TXT;*.RTF|Word documents "
                    "(*.DOC;*.WRI)|*.DOC;*.WRI|HTML files (*.HTM)|*.HTM|Acrobat files (*.PDF)|*.PDF|All files (*.*)|*.*",
                    "Fichiers d´aide (*.HLP;*.CHM)|*.HLP;*.CHM|Fichiers texte (*.TXT;*.RTF)|*.TXT;*.RTF|Documents Word "
                    "(*.DOC;*.WRI)|*.DOC;*.WRI|Fichiers HTML (*.HTM)|*.HTM|Fichiers Acrobat (*.PDF)|*.PDF|Tous fichiers (*.*)|*.*"),
               180);
    d->AddCheck(T("Grösse einstellbar"), o.Skalierbar);
    d->AddCheck(T("Vollbild"), fullScreen);
    if (d->ShowModal() != PropertyDialog::mrOK)
        return;
    // The name edited is the current page's.
    if (TabControl1->currentIndex() >= 0)
        TabControl1->setTabText(TabControl1->currentIndex(), tabName);
    SetTitle(title);
    // The toolbar mode is kept within 0 to 2, the dialog's three choices.
    o.ToolbarMode = std::clamp(toolbar, 0, 2);
    o.ShowHint = showHint;
    o.IconFile = icon;
    ApplyOptions(o, colour, fullScreen);
}

void TFrontplatte::InstallEditionDialogs(EditionDialogs dialogs)
{
    // Shared by every window, through the static holder.
    InstalledEditionDialogs() = std::move(dialogs);
}

bool TFrontplatte::HasTitleDialog()
{
    // True once an edition installed its own title dialog.
    return bool(InstalledEditionDialogs().title);
}

void TFrontplatte::EditTitle()
{
    if (const auto &title = InstalledEditionDialogs().title)
        title(*this);
}

void TFrontplatte::ApplyOptions(const TFrontPanelWindowRecord &options, TColor panelColour, bool fullScreen)
{
    m_options = options;
    // Options from the dialog are the design's own: any noted run-time settings are dropped.
    m_designSettings.reset();
    PanelGlobals::FrontPanelColor = panelColour;
    FullScreen = fullScreen;
    HintBtn->setChecked(m_options.ShowHint);
    SetIconFile(options.IconFile);
    SetRunMode(m_running);
    m_main->RefreshTransparent();
    ShowDesign(m_main);
    // Without remembering the last setting, the elements' current state in edit mode becomes their
    // start state.
    if (!m_options.AutoSave && !m_running)
        m_main->SetStartState();
}

void TFrontplatte::SetIconFile(const QString &name)
{
    // An icon is taken from the program folder when it is there, else as
    // named; a file that does not load leaves the application's icon and
    // no name.
    QString path = name;
    // A file of that name in the program folder comes first: for "C:/a/x.ico" with x.ico in the
    // program folder, that one loads.
    const QString inProgram = ProgramFolder + QFileInfo(name).fileName();
    if (!name.isEmpty() && QFileInfo(inProgram).isFile())
        path = inProgram;
    const QIcon loaded = QFileInfo(path).isFile() ? QIcon(path) : QIcon();
    // The icon counts only when a 16-pixel picture can be drawn; otherwise the option loses its
    // name and the window takes the application's icon.
    const bool ok = !name.isEmpty() && !loaded.pixmap(16, 16).isNull();
    m_options.IconFile = ok ? path : QString();
    setWindowIcon(ok ? loaded : QApplication::windowIcon());
}

// --- Picture, clipboard, printing, help ---------------------------------------------------------------------

QImage TFrontplatte::PanelPicture()
{
    // What the viewport shows now, its children included.
    return ScrollBox->viewport()->grab().toImage();
}

void TFrontplatte::CopyBtnClick()
{
    QGuiApplication::clipboard()->setImage(PanelPicture());
    // The grab may disturb transparent elements, which are redrawn.
    m_main->RefreshTransparent();
}

double TFrontplatte::ZoomFactorOf(int position)
{
    // Position 100 gives 1, 0 gives 10, 200 gives 0.1.
    return std::pow(10.0, (100 - position) / 100.0);
}

QString TFrontplatte::ZoomFactorText(int position)
{
    return QString::number(ZoomFactorOf(position));
}

void TFrontplatte::DrawPrintout(QPainter &p, const QSize &pageSize, bool preview)
{
    const QImage b = PanelPicture();
    if (b.isNull() || b.width() == 0 || b.height() == 0)
        return;
    const double W = b.width(), H = b.height();
    const double zoom = m_options.ZoomFactor > 0 ? double(m_options.ZoomFactor) : 1.0;
    // The picture fits the page and is then zoomed: 800 by 600 on a 4800 by 6400 page gives
    // min(6400/600, 4800/800) = 6 at zoom 1.
    const double q = std::min(pageSize.height() / H, pageSize.width() / W) * zoom;
    // Offsets are in picture pixels, scaled by q when drawn.
    int sx = m_options.PictureOffsetX, sy = m_options.PictureOffsetY;
    if (preview) {
        // The preview's offsets are page pixels, turned into picture pixels and kept in both forms
        // for printing.
        sx = Num::RoundToInt(m_options.PreviewOffsetX / q);
        sy = Num::RoundToInt(m_options.PreviewOffsetY / q);
        p.fillRect(QRect(QPoint(0, 0), pageSize), Qt::white);
        if (m_options.CentreOnPage) {
            // Centring: on that page, sx = 4800 / 2 / 6 - 800 / 2 = 0.
            sx = Num::RoundToInt(pageSize.width() / 2.0 / q - b.width() / 2.0);
            sy = Num::RoundToInt(pageSize.height() / 2.0 / q - b.height() / 2.0);
            m_options.PreviewOffsetX = Num::RoundToInt(q * sx);
            m_options.PreviewOffsetY = Num::RoundToInt(q * sy);
        }
        m_options.PictureOffsetX = sx;
        m_options.PictureOffsetY = sy;
    }
    p.drawImage(QRect(Num::RoundToInt(sx * q), Num::RoundToInt(sy * q), Num::RoundToInt(q * b.width()),
                      Num::RoundToInt(q * b.height())),
                b);
    QFont head(QStringLiteral("Arial"));
    head.setBold(true);
    // Headline and comment fonts scale with the picture: 20 and 12 picture pixels, at least 1.
    head.setPixelSize(std::max(1, Num::RoundToInt(q * 20)));
    p.setFont(head);
    p.setPen(Qt::black);
    QFontMetrics hm(head);
    if (!m_options.Headline.isEmpty()) {
        const int tw = hm.horizontalAdvance(m_options.Headline), th = hm.height();
        // The headline is centred over the picture, one and a half lines above it.
        p.drawText(Num::RoundToInt(b.width() * q / 2 - tw / 2.0 + q * sx), Num::RoundToInt(q * sy - 3 * th / 2.0) + hm.ascent(),
                   m_options.Headline);
    }
    QFont text(QStringLiteral("Arial"));
    text.setPixelSize(std::max(1, Num::RoundToInt(q * 12)));
    p.setFont(text);
    const QFontMetrics tm(text);
    // Each comment line goes one line further below the picture's bottom, from its left edge.
    for (int i = 0; i < m_options.Comments.size(); ++i)
        p.drawText(Num::RoundToInt(sx * q), Num::RoundToInt(q * (b.height() + sy) + (i + 1) * tm.height()) + tm.ascent(),
                   m_options.Comments[i]);
}

bool TFrontplatte::PrintTo(QPrinter &printer)
{
    printer.setDocName(QStringLiteral("FPL"));
    // The orientation option is 1 for landscape.
    printer.setPageOrientation(m_options.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QString error;
    const bool printed = PrintToFile::Paint(
        printer,
        [&](QPainter &p) {
            // Drawn on the printable area in device pixels.
            DrawPrintout(p, printer.pageLayout().paintRectPixels(printer.resolution()).size(), false);
        },
        &error);
    // Any error is shown, whatever the outcome.
    if (!error.isEmpty() && ShowMessage)
        ShowMessage(Pick("Drucken", "Print", "Imprimer"), error);
    return printed;
}

void TFrontplatte::PrintBtnClick()
{
    // The key F5 reaches this too, hence the visibility check.
    if (!PrintBtn->isVisible())
        return;
    // An embedding preview replaces printing from here.
    if (OnPrintPreview) {
        OnPrintPreview();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // A file chosen before prints again as PDF to that file.
    if (!PrintFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintFile);
    }
    printer.setPageOrientation(m_options.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("FPL"));
    if (!PrinterSetup::Choose(printer, this, TPrinterSetupDlg::Purpose::Print))
        return;
    // The chosen orientation and PDF file become the next print's defaults.
    m_options.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    PrintFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    PrintTo(printer);
}

void TFrontplatte::HelpBtnClick()
{
    // While editing, help opens at the window's own topic.
    if (!m_running && !MainState::StandAloneMode) {
        Publics::ShowHelp(kEditHelpContext);
        return;
    }
    if (!HelpBtn->isVisible() || m_options.HelpFile.isEmpty())
        return;
    QString path = m_options.HelpFile;
    // A help file of that name in the program folder comes first.
    const QString inProgram = ProgramFolder + QFileInfo(path).fileName();
    if (QFileInfo(inProgram).isFile())
        path = inProgram;
    // A document only, through the desktop's handler: a settings file from
    // someone else must not be able to start a program.
    if (PanelFiles::IsOpenableHelpDocument(path) && OpenDocument)
        OpenDocument(path);
}

// --- Window events ------------------------------------------------------------------------------------------

void TFrontplatte::closeEvent(QCloseEvent *event)
{
    // In stand-alone mode the embedding code closes the program and the window with it; without
    // that hook the close goes through.
    if (MainState::StandAloneMode) {
        // The program's only window stays until the program has closed,
        // which hides it: what the close cannot write is told over it.
        if (OnStandaloneClose) {
            event->ignore();
            OnStandaloneClose();
            return;
        }
        event->accept();
        return;
    }
    // A running project is not closed; the close asks for the run to stop instead.
    if (m_running) {
        event->ignore();
        if (OnStopRequest)
            OnStopRequest();
        return;
    }
    event->accept();
}

void TFrontplatte::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Re-applies the tab bar's visibility and the active page once shown.
    if (m_shown == m_main)
        TabControl1Change();
}

void TFrontplatte::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a normal, framed window's size is the project's.
    if (windowState() == Qt::WindowNoState && !(windowFlags() & Qt::FramelessWindowHint)) {
        m_normalBounds.setSize(size());
        // Another width than the one the bars asked for is the user's: it
        // is the project's from now on.
        if (m_projectWidth > 0 && width() != m_widenedWidth) {
            m_projectWidth = m_widenedWidth = 0;
            m_barsWhole = false;
        }
    }
}

void TFrontplatte::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // pos() would be the frame's corner; the bounds are the client area's.
    if (windowState() == Qt::WindowNoState && !(windowFlags() & Qt::FramelessWindowHint)) {
        m_normalBounds.moveTopLeft(geometry().topLeft());
        // Moved from where the editor showed it: the place is the user's.
        if (m_projectPlace && geometry().topLeft() != m_projectPlace->second)
            m_projectPlace.reset();
    }
}
