// The window as its resources describe it: menus, tool bar, button bar,
// component list and sheet view, all with their German texts.
#include "app/Bibo.h"
#include "app/HintBox.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/program/Publics.h"
#include "core/simulation/SimulationControl.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Adds a captioned entry to the menu. An empty key sequence, the default, leaves the entry without
// a shortcut.
QAction *Entry(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *a = menu->addAction(caption);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // The window handles its keys itself (CtrlKeyLatch); a menu shortcut
    // only acts while the main window has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

// The fixed 34×30 size fills the button bar: Panel7 is 40 wide with a 3-pixel margin on each side,
// and 40 − 3 − 3 = 34. The text-only style shows the glyph captions, and a caller may switch
// styles afterwards, as ZoomBtn does.
QToolButton *BarButton(QWidget *parent, QVBoxLayout *layout, const QString &text, const QString &hint, bool checkable)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setFixedSize(34, 30);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(b);
    return b;
}

} // namespace

// Creates the menu bar and the actions in Act that the other builders and ApplyMenuLanguage use.
// It must run before BuildToolBar, which reuses Act.New, Act.Cut and others and dereferences
// Act.PartsList. It must also run before InstallHardware, which connects Act.ManufacturerLinks.
void TForm1::BuildMenus()
{
    QMenuBar *bar = menuBar();
    FileMenu = bar->addMenu(QStringLiteral("&Datei"));
    Act.New = Entry(FileMenu, QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N));
    // Open uses Ctrl+L because Ctrl+O belongs to the front panel's Add entry.
    Act.Open = Entry(FileMenu, QStringLiteral("Ö&ffnen..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    Act.Save = Entry(FileMenu, QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Act.SaveAs = Entry(FileMenu, QStringLiteral("Speichern &unter.."));
    FileMenu->addSeparator();
    Act.Examples = Entry(FileMenu, QStringLiteral("&Beispiele..."), QKeySequence(Qt::CTRL | Qt::Key_B));
    FileMenu->addSeparator();
    Act.ImportMacro = Entry(FileMenu, QStringLiteral("&Makro importieren..."), QKeySequence(Qt::CTRL | Qt::Key_J));
    Act.SaveAsMacro = Entry(FileMenu, QStringLiteral("Als Makro s&peichern..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    FileMenu->addSeparator();
    Act.Print = Entry(FileMenu, QStringLiteral("&Drucken..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    // The separator is kept so it can be hidden together with the Compile entry; both start
    // invisible.
    Act.CompileSeparator = FileMenu->addSeparator();
    Act.Compile = Entry(FileMenu, QStringLiteral("&Compilieren..."));
    Act.Compile->setVisible(false);
    Act.CompileSeparator->setVisible(false);
    FileMenu->addSeparator();
    // Four recent-file slots with captions "&1 " to "&4 ", each with a digit accelerator; all
    // start hidden.
    for (int i = 0; i < 4; ++i) {
        Act.History[i] = Entry(FileMenu, QStringLiteral("&%1 ").arg(i + 1));
        Act.History[i]->setVisible(false);
    }
    FileMenu->addSeparator();
    Act.Quit = Entry(FileMenu, QStringLiteral("&Beenden"));
    // Quit takes the same route as closing the window frame, so whatever handles the window's
    // close runs for it too.
    connect(Act.Quit, &QAction::triggered, this, &QWidget::close);
    // Each menu's aboutToShow hook runs just before the menu opens, so its entries can be brought
    // up to date at that moment.
    connect(FileMenu, &QMenu::aboutToShow, this, &TForm1::FileMenuPopup);

    EditMenu = bar->addMenu(QStringLiteral("&Bearbeiten"));
    Act.Cut = Entry(EditMenu, QStringLiteral("A&usschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Act.Copy = Entry(EditMenu, QStringLiteral("Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Act.Paste = Entry(EditMenu, QStringLiteral("&Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V));
    Act.Duplicate = Entry(EditMenu, QStringLiteral("&Duplizieren"), QKeySequence(Qt::CTRL | Qt::Key_D));
    EditMenu->addSeparator();
    Act.SelectAll = Entry(EditMenu, QStringLiteral("&Alles auswählen"), QKeySequence(Qt::CTRL | Qt::Key_A));
    // Ctrl+Delete cleans up while plain Delete deletes the selection, so the two keys must stay
    // distinct.
    Act.CleanUp = Entry(EditMenu, QStringLiteral("Aufräumen"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Act.Delete = Entry(EditMenu, QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete));
    EditMenu->addSeparator();
    Act.ToFront = Entry(EditMenu, QStringLiteral("Nach &vorne setzen"), QKeySequence(Qt::SHIFT | Qt::Key_PageUp));
    Act.ToBack = Entry(EditMenu, QStringLiteral("Nach &hinten setzen"), QKeySequence(Qt::SHIFT | Qt::Key_PageDown));
    connect(EditMenu, &QMenu::aboutToShow, this, &TForm1::EditMenuPopup);

    PanelMenu = bar->addMenu(QStringLiteral("&Frontplatte"));
    Act.PanelProperties = Entry(PanelMenu, QStringLiteral("&Eigenschaften..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    // Offered when the edition has the title line's own dialog.
    Act.PanelTitle = Entry(PanelMenu, QStringLiteral("&Titelzeile..."));
    Act.PanelTitle->setVisible(false);
    // Ctrl+O here is the reason Open got Ctrl+L.
    Act.PanelAdd = Entry(PanelMenu, QStringLiteral("&Hinzufügen"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Act.PanelDelete = Entry(PanelMenu, QStringLiteral("&Löschen"));
    PanelMenu->addSeparator();
    Act.PanelShow = Entry(PanelMenu, QStringLiteral("&Anzeigen"), QKeySequence(Qt::Key_F12));
    PanelMenu->addSeparator();
    Act.PanelPrint = Entry(PanelMenu, QStringLiteral("&Drucken..."));
    Act.PanelCopy = Entry(PanelMenu, QStringLiteral("&Kopieren"));
    connect(PanelMenu, &QMenu::aboutToShow, this, &TForm1::PanelMenuPopup);

    // This German title has no "&". ApplyMenuLanguage gives English and French titles that carry
    // an accelerator.
    ConfigMenu = bar->addMenu(QStringLiteral("Konfiguration"));
    Act.ConfigApplication = Entry(ConfigMenu, QStringLiteral("&Anwendung..."), QKeySequence(Qt::CTRL | Qt::Key_I));
    Act.ConfigHardware = Entry(ConfigMenu, QStringLiteral("&Hardware..."), QKeySequence(Qt::CTRL | Qt::Key_H));

    OptionsMenu = bar->addMenu(QStringLiteral("&Optionen"));
    Act.Grid = Entry(OptionsMenu, QStringLiteral("&Raster"), QKeySequence(Qt::CTRL | Qt::Key_G));
    Act.Grid->setCheckable(true);
    Act.Hints = Entry(OptionsMenu, QStringLiteral("&Hinweistexte"));
    Act.Hints->setCheckable(true);
    OptionsMenu->addSeparator();
    Act.PartsList = Entry(OptionsMenu, QStringLiteral("&Stückliste erstellen..."));
    connect(OptionsMenu, &QMenu::aboutToShow, this, &TForm1::OptionsMenuPopup);

    WindowMenu = bar->addMenu(QStringLiteral("&Fenster"));
    Act.NextSheet = Entry(WindowMenu, QStringLiteral("&Nächstes"), QKeySequence(Qt::CTRL | Qt::Key_Tab));
    Act.CloseMacroSheet = Entry(WindowMenu, QStringLiteral("Makro&fenster schliessen"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(WindowMenu, &QMenu::aboutToShow, this, &TForm1::WindowMenuPopup);

    // The help menu's title "&?" is not in ApplyMenuLanguage's table and stays the same in every
    // language.
    HelpMenu = bar->addMenu(QStringLiteral("&?"));
    Act.HelpTopics = Entry(HelpMenu, QStringLiteral("&Hilfethemen..."), QKeySequence(Qt::CTRL | Qt::Key_F1));
    Act.SupportedHardware = Entry(HelpMenu, QStringLiteral("Unterstütze Har&dware..."));
    Act.ManufacturerLinks = Entry(HelpMenu, QStringLiteral("Hersteller-&Links..."));
    HelpMenu->addSeparator();
    Act.Update = Entry(HelpMenu, QStringLiteral("Internet &Update..."));
    Act.Forum = Entry(HelpMenu, QStringLiteral("Internet &Forum..."));
    HelpMenu->addSeparator();
    Act.Info = Entry(HelpMenu, QStringLiteral("I&nfo..."));

    // The component context menu, owned by the window and not part of the menu bar. Its entries
    // get no shortcuts, so they are reached only by opening the menu.
    BauteilMenu = new QMenu(this);
    Act.PopProperties = BauteilMenu->addAction(QStringLiteral("Eigenschaften"));
    // Starts with an empty caption, and ApplyMenuLanguage sets "Help..." or "Aide..." for English
    // and French.
    Act.PopHelp = BauteilMenu->addAction(QString());
    Act.PopMoreInfo = BauteilMenu->addAction(QStringLiteral("Weitere Informationen..."));
    BauteilMenu->addSeparator();
    Act.PopCut = BauteilMenu->addAction(QStringLiteral("Ausschneiden"));
    Act.PopCopy = BauteilMenu->addAction(QStringLiteral("Kopieren"));
    Act.PopPaste = BauteilMenu->addAction(QStringLiteral("Einfügen"));
    Act.PopDuplicate = BauteilMenu->addAction(QStringLiteral("Duplizieren"));
    BauteilMenu->addSeparator();
    Act.PopDelete = BauteilMenu->addAction(QStringLiteral("Löschen"));
    BauteilMenu->addSeparator();
    Act.PopToFront = BauteilMenu->addAction(QStringLiteral("Nach vorne setzen"));
    Act.PopToBack = BauteilMenu->addAction(QStringLiteral("Nach hinten setzen"));
    BauteilMenu->addSeparator();
    Act.PopFlip = BauteilMenu->addAction(QStringLiteral("Drehen"));
    Act.PopEditMacro = BauteilMenu->addAction(QStringLiteral("Makro bearbeiten"));

    // Commands whose parts exist; the others stay disabled until theirs do.
    connect(Act.Cut, &QAction::triggered, this, &TForm1::CutCommand);
    // Menu and pop-up versions of a command share one slot, so a change to CutCommand and the
    // others applies to both.
    connect(Act.PopCut, &QAction::triggered, this, &TForm1::CutCommand);
    connect(Act.Copy, &QAction::triggered, this, &TForm1::CopyCommand);
    connect(Act.PopCopy, &QAction::triggered, this, &TForm1::CopyCommand);
    connect(Act.Paste, &QAction::triggered, this, &TForm1::PasteCommand);
    connect(Act.PopPaste, &QAction::triggered, this, &TForm1::PasteCommand);
    connect(Act.Duplicate, &QAction::triggered, this, &TForm1::DuplicateCommand);
    connect(Act.PopDuplicate, &QAction::triggered, this, &TForm1::DuplicateCommand);
    connect(Act.SelectAll, &QAction::triggered, this, &TForm1::SelectAll);
    connect(Act.CleanUp, &QAction::triggered, this, &TForm1::CleanUp);
    connect(Act.Delete, &QAction::triggered, this, &TForm1::DeleteCommand);
    connect(Act.PopDelete, &QAction::triggered, this, &TForm1::DeleteCommand);
    connect(Act.ToFront, &QAction::triggered, this, &TForm1::ToFront);
    connect(Act.PopToFront, &QAction::triggered, this, &TForm1::ToFront);
    connect(Act.ToBack, &QAction::triggered, this, &TForm1::ToBack);
    connect(Act.PopToBack, &QAction::triggered, this, &TForm1::ToBack);
    connect(Act.PopFlip, &QAction::triggered, this, &TForm1::Flip);
    connect(Act.PopProperties, &QAction::triggered, this, &TForm1::EditProperties);
    connect(Act.PopEditMacro, &QAction::triggered, this, &TForm1::EditMacro);
    connect(Act.PopHelp, &QAction::triggered, this, &TForm1::HelpClick);
    // The Grid menu entry and the tool bar's raster button are separate checkable actions that
    // both go to SB_RasterClick.
    connect(Act.Grid, &QAction::triggered, this, &TForm1::SB_RasterClick);
    connect(Act.Hints, &QAction::triggered, this, &TForm1::HintsClick);
    connect(Act.NextSheet, &QAction::triggered, this, &TForm1::NextSheet);
    connect(Act.CloseMacroSheet, &QAction::triggered, this, &TForm1::CloseMacroSheet);
    // The help topics entry and the pop-up Help entry share HelpClick.
    connect(Act.HelpTopics, &QAction::triggered, this, &TForm1::HelpClick);
    connect(Act.Info, &QAction::triggered, this, &TForm1::InfoClick);
    connect(Act.New, &QAction::triggered, this, &TForm1::DateiNeuBtnClick);
    connect(Act.Open, &QAction::triggered, this, &TForm1::OpenCommand);
    connect(Act.Save, &QAction::triggered, this, &TForm1::Speichern1Click);
    connect(Act.SaveAs, &QAction::triggered, this, &TForm1::Speichernals1Click);
    connect(Act.Examples, &QAction::triggered, this, &TForm1::ExamplesCommand);
    connect(Act.ImportMacro, &QAction::triggered, this, &TForm1::ImportMacroCommand);
    connect(Act.SaveAsMacro, &QAction::triggered, this, &TForm1::SaveAsMacroCommand);
    // Capturing i by value gives each slot its own index, 0 to 3.
    for (int i = 0; i < 4; ++i)
        connect(Act.History[i], &QAction::triggered, this, [this, i] { HistoryClick(i); });
}

void TForm1::BuildToolBar()
{
    // QMainWindow needs this object name to save and restore the bar's place in its state.
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(ImageLists::kPictureSize, ImageLists::kPictureSize));
    const auto &pics = m_pictures.IL_Toolbar;
    // Reuses a shared menu action when given one, so the menu entry and the button have one
    // enabled state and one trigger. Given nullptr, it creates a new action owned by the window.
    // The picture value indexes m_pictures.IL_Toolbar.
    auto button = [&](QAction *shared, int picture, const QString &hint) {
        QAction *a = shared ? shared : new QAction(this);
        a->setIcon(pics[size_t(picture)]);
        a->setToolTip(hint);
        ToolBar1->addAction(a);
        return a;
    };
    button(Act.New, ImageLists::Neu, QStringLiteral("Neu"));
    button(Act.Open, ImageLists::Open, QStringLiteral("Öffnen"));
    button(Act.Save, ImageLists::Save, QStringLiteral("Speichern"));
    button(Act.Print, ImageLists::Print, QStringLiteral("Drucken"));
    ToolBar1->addSeparator();
    button(Act.Cut, ImageLists::Cut, QStringLiteral("Ausschneiden"));
    button(Act.Copy, ImageLists::Copy, QStringLiteral("Kopieren"));
    button(Act.Paste, ImageLists::Paste, QStringLiteral("Einfügen"));
    button(Act.Duplicate, ImageLists::Dupliz, QStringLiteral("Duplizieren"));
    button(Act.Delete, ImageLists::Delete, QStringLiteral("Löschen"));
    ToolBar1->addSeparator();
    // Tool-bar-only actions are stored in Act so that ApplyMenuLanguage and the connections below
    // can reach them.
    Act.TextTool = button(nullptr, ImageLists::Text, QStringLiteral("Neuer Text"));
    Act.SB_Raster = button(nullptr, ImageLists::Raster, QStringLiteral("Raster"));
    Act.SB_Raster->setCheckable(true);
    button(Act.PartsList, ImageLists::SList, QStringLiteral("Stückliste"));
    ToolBar1->addSeparator();
    Act.ZoomPlus = button(nullptr, ImageLists::ZoomPlus, QStringLiteral("Zoom (plus)"));
    Act.ZoomMinus = button(nullptr, ImageLists::ZoomMinus, QStringLiteral("Zoom (minus)"));
    Act.ZoomAll = button(nullptr, ImageLists::ZoomAll, QStringLiteral("Zoom (ganzer Arbeitsbereich)"));
    Act.ZoomObjects = button(nullptr, ImageLists::ZoomObjects, QStringLiteral("Zoom (alle Objekte)"));
    Act.ZoomMarked = button(nullptr, ImageLists::ZoomMarked, QStringLiteral("Zoom (alle markierten Objekte)"));
    ToolBar1->addSeparator();
    // Created without a hint; ApplyMenuLanguage sets its tool tip.
    Act.tb_Frontplatte = button(nullptr, ImageLists::Fpl, QString());
    Act.tb_Config = button(nullptr, ImageLists::Configure, QStringLiteral("Konfigurieren Anwendung..."));
    Act.tb_ConfigHW = button(nullptr, ImageLists::ConfigureHW, QStringLiteral("Konfigurieren Hardware..."));
    ToolBar1->addSeparator();
    Act.tb_Compile = button(nullptr, ImageLists::Compile, QStringLiteral("Compilieren..."));
    // Hidden like the menu's Compile entry, and both call CompilierenClick.
    Act.tb_Compile->setVisible(false);
    // The tool bar's own "Kopieren" hint differs from the menu caption.
    Act.PartsList->setToolTip(QStringLiteral("Stückliste"));

    connect(Act.Compile, &QAction::triggered, this, &TForm1::CompilierenClick);
    connect(Act.tb_Compile, &QAction::triggered, this, &TForm1::CompilierenClick);
    connect(Act.TextTool, &QAction::triggered, this, &TForm1::TextMode);
    connect(Act.SB_Raster, &QAction::triggered, this, &TForm1::SB_RasterClick);
    // Each zoom action passes its own ImageLists value to ZoomCommand, so the ZoomAll button calls
    // ZoomCommand(ImageLists::ZoomAll).
    const std::pair<QAction *, int> zooms[] = {{Act.ZoomPlus, ImageLists::ZoomPlus},
                                               {Act.ZoomMinus, ImageLists::ZoomMinus},
                                               {Act.ZoomAll, ImageLists::ZoomAll},
                                               {Act.ZoomObjects, ImageLists::ZoomObjects},
                                               {Act.ZoomMarked, ImageLists::ZoomMarked}};
    for (const auto &[action, which] : zooms)
        connect(action, &QAction::triggered, this, [this, which = which] { ZoomCommand(which); });

    // Speed box and rate read-out at the top right, beside the menu bar, so
    // they stay usable while the tool bar is locked during a run.
    auto *corner = new QWidget(this);
    auto *cornerRow = new QHBoxLayout(corner);
    cornerRow->setContentsMargins(0, 0, 4, 0);
    cbSpeed = new QComboBox(corner);
    cbSpeed->setObjectName(QStringLiteral("cbSpeed"));
    // Index 0 is fast and index 1 is slow, and ApplyMenuLanguage relies on this order for the
    // French names.
    cbSpeed->addItems({QStringLiteral("Fast"), QStringLiteral("Slow")});
    cornerRow->addWidget(cbSpeed);
    // Shows "---" until ShowStatus writes a reading. ShowStatus repaints at once, so the text
    // appears without waiting for the event loop.
    Status = new QLabel(QStringLiteral("---"), corner);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setMinimumWidth(90);
    Status->setAlignment(Qt::AlignCenter);
    Status->setStyleSheet(QStringLiteral("QLabel { background: black; color: lime; }"));
    cornerRow->addWidget(Status);
    menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
    // activated fires only when the user picks an item, not when code sets the index, so the
    // simulation hears only the user's choices.
    connect(cbSpeed, &QComboBox::activated, this, [this](int index) { m_simulation->cbSpeedChange(index); });
}

// Must run before BuildCentre, which places Panel7 at the left of its row. The buttons stack top
// to bottom in a 40-pixel column.
void TForm1::BuildButtonBar()
{
    Panel7 = new QWidget(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFixedWidth(40);
    auto *layout = new QVBoxLayout(Panel7);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    StandardBtn = BarButton(Panel7, layout, QStringLiteral("↖"), QStringLiteral("Standard"), true);
    LineBtn = BarButton(Panel7, layout, QStringLiteral("┐"), QStringLiteral("Verbindungen"), true);
    ZoomBtn = BarButton(Panel7, layout, QStringLiteral("🔍"), QStringLiteral("Zoom"), true);
    // ZoomBtn keeps its glyph text but shows only the tool bar's zoom-plus picture.
    ZoomBtn->setIcon(m_pictures.IL_Toolbar[ImageLists::ZoomPlus]);
    ZoomBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // SetEditMode receives the IDs 1 for Standard, 2 for Zoom and 3 for Connect through idClicked.
    // A QButtonGroup is exclusive by default, so one mode button is checked at a time.
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(StandardBtn, 1);
    m_modeGroup->addButton(ZoomBtn, 2);
    m_modeGroup->addButton(LineBtn, 3);
    layout->addSpacing(8);
    SB_Start = BarButton(Panel7, layout, QStringLiteral("▶"), QStringLiteral("Start (F9)"), true);
    SB_Stop = BarButton(Panel7, layout, QStringLiteral("■"), QStringLiteral("Stop (ESC)"), true);
    // Its mouse moves reach the window's event filter (the pending start).
    SB_Start->setMouseTracking(true);
    // Also exclusive, so checking Start unchecks Stop and the reverse; ShowRunButton relies on
    // this by checking only one of them.
    m_runGroup = new QButtonGroup(this);
    m_runGroup->addButton(SB_Start);
    m_runGroup->addButton(SB_Stop);
    layout->addSpacing(8);
    SB_HILO = BarButton(Panel7, layout, QStringLiteral("HL"), QStringLiteral("Leitungszustand anzeigen"), true);
    SB_Status = BarButton(Panel7, layout, QStringLiteral("01"), QStringLiteral("Bauteilzustand anzeigen"), true);
    // Not checkable, and disabled from the start.
    SB_Front = BarButton(Panel7, layout, QStringLiteral("FP"), QStringLiteral("Frontplatte anzeigen (F12)"), false);
    SB_Front->setEnabled(false);
    HintBtn = BarButton(Panel7, layout, QStringLiteral("?"), QStringLiteral("Bauteilhinweise anzeigen"), true);
    // Component hints start switched on.
    HintBtn->setChecked(true);
    // The stretch pushes CloseBibo to the bottom of the bar.
    layout->addStretch(1);
    CloseBibo = BarButton(Panel7, layout, QStringLiteral("<<<"), QStringLiteral("Bibliothek ein-/ausblenden"), false);

    connect(m_modeGroup, &QButtonGroup::idClicked, this, &TForm1::SetEditMode);
    connect(SB_Start, &QToolButton::clicked, this, [this] { m_simulation->SB_StartClick(); });
    connect(SB_Stop, &QToolButton::clicked, this, [this] { m_simulation->SB_StopClick(); });
    // clicked carries the toggle's new checked state, which is passed on as down.
    connect(SB_HILO, &QToolButton::clicked, this, [this](bool down) { m_simulation->SB_Hilo1Click(down); });
    connect(SB_Status, &QToolButton::clicked, this, [this](bool down) { m_simulation->SB_StatusClick(down); });
    connect(HintBtn, &QToolButton::clicked, this, &TForm1::HintBtnClick);
    connect(CloseBibo, &QToolButton::clicked, this, &TForm1::CloseBiboClick);
}

// Lays out Panel7, then a splitter holding the library and the sheet view with its tabs. It needs
// Panel7 from BuildButtonBar.
void TForm1::BuildCentre()
{
    auto *centre = new QWidget(this);
    auto *row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Panel7);

    auto *splitter = new QSplitter(Qt::Horizontal, centre);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    // P_Bibo holds both library views, and FillComponentList shows one of them. SetUiLocked
    // disables the whole panel during a run.
    P_Bibo = new QWidget(splitter);
    P_Bibo->setObjectName(QStringLiteral("P_Bibo"));
    P_Bibo->setMinimumSize(100, 100);
    auto *biboLayout = new QVBoxLayout(P_Bibo);
    biboLayout->setContentsMargins(0, 0, 0, 0);
    BiboPanel = new TBiboPanel(P_Bibo);
    BiboPanel->setObjectName(QStringLiteral("BiboPanel"));
    biboLayout->addWidget(BiboPanel, 1);
    connect(BiboPanel, &TBiboPanel::componentPicked, this, &TForm1::LibraryComponentPicked);
    connect(BiboPanel, &TBiboPanel::macroPicked, this, &TForm1::LibraryMacroPicked);
    connect(BiboPanel, &TBiboPanel::searchAddRequested, this, &TForm1::SearchAddClick);
    connect(BiboPanel->Bibo(), &TBibo::helpRequested, this,
            [](const QString &className, int helpId) { Publics::ShowClassHelp(className, helpId); });
    // The information square of a hardware entry: its device's makers' links.
    connect(BiboPanel->Bibo(), &TBibo::informationRequested, this, [this](int entry) {
        // The entry index is looked up in the library. A non-IO entry, or a hook not yet set by
        // InstallHardware, makes the square do nothing.
        auto *component = dynamic_cast<TIOBauteil *>(BiboPanel->Bibo()->Library().Entry(entry));
        if (component && Hooks.ShowMakerLinks)
            Hooks.ShowMakerLinks(*component);
    });
    connect(BiboPanel, &TBiboPanel::macrosRequested, this, [this] { BiboPanel->ShowMacros(MacroFolder); });
    connect(BiboPanel, &TBiboPanel::macroFolderChosen, this, [this](const QString &folder) {
        // The chosen folder goes to both the window and m_files, keeping the two in step.
        MacroFolder = folder;
        m_files->MacroFolder = folder;
    });
    BiboList = new QListWidget(P_Bibo);
    BiboList->setObjectName(QStringLiteral("BiboList"));
    biboLayout->addWidget(BiboList, 1);
    connect(BiboList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The UserRole data is set in FillComponentList: a registry class name, or for hardware
        // the key from TBiboSearch::HardwareEntry.
        PlaceLibraryEntry(item->data(Qt::UserRole).toString());
    });

    auto *sheetArea = new QWidget(splitter);
    auto *column = new QVBoxLayout(sheetArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PlatineScrollbox = new PlatineView(sheetArea);
    PlatineScrollbox->setObjectName(QStringLiteral("PlatineScrollbox"));
    column->addWidget(PlatineScrollbox, 1);
    TabSet = new QTabBar(sheetArea);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    // Tabs sit below the sheet, and tab 0 is the main circuit.
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->addTab(QStringLiteral("Hauptschaltung"));
    column->addWidget(TabSet);
    connect(TabSet, &QTabBar::currentChanged, this, [this](int index) {
        // currentChanged sends −1 when no tab is current, and that case is skipped.
        if (index >= 0)
            ShowSheet(index);
    });
    splitter->addWidget(P_Bibo);
    splitter->addWidget(sheetArea);
    // The sheet area takes any extra width, and the library starts at 140 pixels beside 800.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({140, 800});
    row->addWidget(splitter, 1);
    setCentralWidget(centre);
}

// Fills the fallback list, shown when LibraryFolder does not exist. The list is cleared first, so
// a repeated call does not add duplicate items.
void TForm1::FillComponentList()
{
    // The library panel serves once the program folder brings its files.
    const bool libraryFiles = QDir(LibraryFolder).exists();
    BiboPanel->setVisible(libraryFiles);
    BiboList->setVisible(!libraryFiles);
    BiboList->clear();
    const ClassRegistry &registry = ClassRegistry::Instance();
    for (const QString &name : registry.ClassNames()) {
        // One instance of each class is made only to test its type and read its BiboName, and it
        // is released at the end of the iteration.
        const auto object = registry.CreateRegistered(name);
        const auto *component = dynamic_cast<const TIOBauteil *>(object.get());
        // Macro pins belong inside macros; macros come from macro files; a
        // hardware component needs its device, which its library entry names.
        if (!component || name == QLatin1String("TMakro") || name == QLatin1String("TBTPin") ||
            name == QLatin1String("TBTHardware"))
            continue;
        // The base classes registered for reading have no library name.
        const QString caption = component->BiboName().simplified();
        // simplified() trims and joins whitespace, so a caption of only spaces counts as empty and
        // is skipped.
        if (caption.isEmpty())
            continue;
        // BiboList owns the item, and its tool tip shows the class name.
        auto *item = new QListWidgetItem(caption, BiboList);
        item->setData(Qt::UserRole, name);
        item->setToolTip(name);
    }
    // Hardware components come with their devices.
    if (Hooks.LibraryDevices)
        for (const auto &[caption, deviceClass] : Hooks.LibraryDevices()) {
            auto *item = new QListWidgetItem(caption.simplified(), BiboList);
            // Stores the key that TBiboSearch::HardwareEntry makes from the device class, not the
            // bare class name.
            item->setData(Qt::UserRole, TBiboSearch::HardwareEntry(deviceClass));
            item->setToolTip(deviceClass);
        }
}
