// The main window's command table walked offscreen: every menu entry with its
// captions in the three languages and its shortcut, the tool bar in order
// with its hints, the enabling rules in edit mode, during a run and with and
// without a selection, and what the commands do.
#include "MainWindowSupport.h"
#include "app/Bibo.h"
#include "app/PlatineView.h"
#include "components/logic/LogicClasses.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/files/IniFile.h"
#include "core/model/Makro.h"
#include "core/simulation/SimulationControl.h"
#include "support/SimHarness.h"
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using ActionOf = QAction *TForm1::Actions::*;
using MenuOf = QMenu *TForm1::*;

// One row of the expected menu table. The two member pointers pick the menu on the form and the
// action inside TForm1::Actions, so a row names an entry without touching a live window.
struct MenuEntry {
    MenuOf menu;
    ActionOf action;
    const char *german;
    const char *english; // nullptr: the German text stays
    // Like the English caption, a null French caption makes the test expect the German text, as
    // the choice of the wanted caption shows.
    const char *french;
    // Compared with EXPECT_EQ, so a default-constructed sequence requires the action to carry no
    // shortcut at all, not just any shortcut.
    QKeySequence shortcut;
};

// Row order is not checked: each row is looked up through its member pointers, and the caption
// test only demands that the action belongs to the named menu. Entries may therefore sit anywhere
// in that menu, among separators or actions not listed here. For the configuration rows only the
// German caption is ever compared.
const MenuEntry kMenuEntries[] = {
    {&TForm1::FileMenu, &TForm1::Actions::New, "&Neu", "&New", "&Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N)},
    {&TForm1::FileMenu, &TForm1::Actions::Open, "Ö&ffnen...", "&Open...", "&Ouvrir...", QKeySequence(Qt::CTRL | Qt::Key_L)},
    {&TForm1::FileMenu, &TForm1::Actions::Save, "&Speichern", "&Save", "&Sauvegarder", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {&TForm1::FileMenu, &TForm1::Actions::SaveAs, "Speichern &unter..", "Save &as...", "Sauvegarder &comme...", {}},
    {&TForm1::FileMenu, &TForm1::Actions::Examples, "&Beispiele...", "&Examples...", "&Exemples...", QKeySequence(Qt::CTRL | Qt::Key_B)},
    {&TForm1::FileMenu, &TForm1::Actions::ImportMacro, "&Makro importieren...", "&Import macro...", "&Importer macro...", QKeySequence(Qt::CTRL | Qt::Key_J)},
    {&TForm1::FileMenu, &TForm1::Actions::SaveAsMacro, "Als Makro s&peichern...", "Save as &macro...", "Sauvegarder comme &macro...", QKeySequence(Qt::CTRL | Qt::Key_M)},
    {&TForm1::FileMenu, &TForm1::Actions::Print, "&Drucken...", "&Print...", "&Imprimer...", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {&TForm1::FileMenu, &TForm1::Actions::Compile, "&Compilieren...", "&Compile...", "&Compiler...", {}},
    {&TForm1::FileMenu, &TForm1::Actions::Quit, "&Beenden", "&Quit", "&Quitter", {}},
    {&TForm1::EditMenu, &TForm1::Actions::Cut, "A&usschneiden", "&Cut", "&Couper", QKeySequence(Qt::CTRL | Qt::Key_X)},
    {&TForm1::EditMenu, &TForm1::Actions::Copy, "Kopieren", "&Copy", "&Copier", QKeySequence(Qt::CTRL | Qt::Key_C)},
    {&TForm1::EditMenu, &TForm1::Actions::Paste, "&Einfügen", "&Paste", "&Coller", QKeySequence(Qt::CTRL | Qt::Key_V)},
    {&TForm1::EditMenu, &TForm1::Actions::Duplicate, "&Duplizieren", "&Duplicate", "&Dupliquer", QKeySequence(Qt::CTRL | Qt::Key_D)},
    {&TForm1::EditMenu, &TForm1::Actions::SelectAll, "&Alles auswählen", "&Select all", "&Tout sélectionner", QKeySequence(Qt::CTRL | Qt::Key_A)},
    {&TForm1::EditMenu, &TForm1::Actions::CleanUp, "Aufräumen", "&Clean up", "&Éclaircir", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
    {&TForm1::EditMenu, &TForm1::Actions::Delete, "&Löschen", "&Delete", "&Effacer", QKeySequence(Qt::Key_Delete)},
    {&TForm1::EditMenu, &TForm1::Actions::ToFront, "Nach &vorne setzen", "&To front", "&Vers l´avant", QKeySequence(Qt::SHIFT | Qt::Key_PageUp)},
    {&TForm1::EditMenu, &TForm1::Actions::ToBack, "Nach &hinten setzen", "To &back", "Vers &l´arrière", QKeySequence(Qt::SHIFT | Qt::Key_PageDown)},
    {&TForm1::PanelMenu, &TForm1::Actions::PanelProperties, "&Eigenschaften...", "P&roperties...", "&Propriétés...", QKeySequence(Qt::CTRL | Qt::Key_F)},
    {&TForm1::PanelMenu, &TForm1::Actions::PanelAdd, "&Hinzufügen", "&Add new front panel", "&Ajouter nouveau panneau de contrôle", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {&TForm1::PanelMenu, &TForm1::Actions::PanelDelete, "&Löschen", "&Delete", "&Effacer", {}},
    {&TForm1::PanelMenu, &TForm1::Actions::PanelShow, "&Anzeigen", "&Show", "&Montrer", QKeySequence(Qt::Key_F12)},
    {&TForm1::PanelMenu, &TForm1::Actions::PanelPrint, "&Drucken...", "&Print...", "&Imprimer...", {}},
    {&TForm1::PanelMenu, &TForm1::Actions::PanelCopy, "&Kopieren", "&Copy", "&Copier", {}},
    {&TForm1::ConfigMenu, &TForm1::Actions::ConfigApplication, "&Anwendung...", nullptr, nullptr, QKeySequence(Qt::CTRL | Qt::Key_I)},
    {&TForm1::ConfigMenu, &TForm1::Actions::ConfigHardware, "&Hardware...", nullptr, nullptr, QKeySequence(Qt::CTRL | Qt::Key_H)},
    {&TForm1::OptionsMenu, &TForm1::Actions::Grid, "&Raster", "&Grid", "&Grille", QKeySequence(Qt::CTRL | Qt::Key_G)},
    {&TForm1::OptionsMenu, &TForm1::Actions::Hints, "&Hinweistexte", "&Show hints", "&Montrer commentaires", {}},
    {&TForm1::OptionsMenu, &TForm1::Actions::PartsList, "&Stückliste erstellen...", "&Components list...", "&Liste de composants...", {}},
    {&TForm1::WindowMenu, &TForm1::Actions::NextSheet, "&Nächstes", "&Next", "&Suivant", QKeySequence(Qt::CTRL | Qt::Key_Tab)},
    {&TForm1::WindowMenu, &TForm1::Actions::CloseMacroSheet, "Makro&fenster schliessen", "&Close macro", "&Fermer macro", QKeySequence(Qt::CTRL | Qt::Key_F4)},
    {&TForm1::HelpMenu, &TForm1::Actions::HelpTopics, "&Hilfethemen...", "&Contents", "&Contenu", QKeySequence(Qt::CTRL | Qt::Key_F1)},
    {&TForm1::HelpMenu, &TForm1::Actions::SupportedHardware, "Unterstütze Har&dware...", "&Supported hardware...", "&Soutien matériel...", {}},
    {&TForm1::HelpMenu, &TForm1::Actions::Update, "Internet &Update...", nullptr, "&Mise à jour Internet...", {}},
    {&TForm1::HelpMenu, &TForm1::Actions::Forum, "Internet &Forum...", nullptr, nullptr, {}},
    {&TForm1::HelpMenu, &TForm1::Actions::Info, "I&nfo...", nullptr, nullptr, {}},
};

// Expected title of each top-level menu in the three languages. Unlike MenuEntry, all three texts
// are always given, and the caption test picks one of them without any fallback.
struct MenuTitle {
    MenuOf menu;
    const char *german;
    const char *english;
    const char *french;
};

// The ampersands are part of the compared title text, so each menu's title() must return its
// mnemonic markers unchanged, in every language.
const MenuTitle kMenuTitles[] = {
    {&TForm1::FileMenu, "&Datei", "&File", "&Fichier"},
    {&TForm1::EditMenu, "&Bearbeiten", "&Edit", "&Editer"},
    {&TForm1::PanelMenu, "&Frontplatte", "&Front panel", "&Panneau de contrôle"},
    {&TForm1::ConfigMenu, "Konfiguration", "&Configuration", "&Configuration"},
    {&TForm1::OptionsMenu, "&Optionen", "&Options", "&Options"},
    {&TForm1::WindowMenu, "&Fenster", "&Window", "&Fenêtre"},
    {&TForm1::HelpMenu, "&?", "&?", "&?"},
};

// The tables hold umlauts, accents and the acute sign as UTF-8 literals, so they are decoded as
// UTF-8. A Latin-1 reading would not match the window's texts.
QString Text(const char *utf8) { return QString::fromUtf8(utf8); }

// Takes the addresses the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices::setUrlHandler calls this slot by name with each requested URL. The name
    // and signature must match the string passed there, or nothing is recorded and the forum test
    // fails.
    Q_INVOKABLE void open(const QUrl &url) { urls << url; }
    // Every address handed over, in order, so the forum test can require exactly one.
    QList<QUrl> urls;
};

// Shares the MainWindowTest setup. Each test opens its own window through Open() and reads the
// form's menus, actions and sheets directly.
class MainCommandTableTest : public MainWindowTest {
protected:
    // Emits aboutToShow without opening the menu offscreen. The tests call it before reading
    // isEnabled or isChecked of menu entries, because the states they expect are the ones that
    // hold after that signal.
    static void PopUp(QMenu *menu) { emit menu->aboutToShow(); }
    // Counts objects on the sheet whose ClassName equals className. Each comparison yields a bool
    // that adds 1 or 0, so two OR gates give 2.
    static int Count(const TPlatine &sheet, const char *className)
    {
        int n = 0;
        for (const auto &o : sheet.Objects())
            n += o->ClassName() == QLatin1String(className);
        return n;
    }
};

// Each pass opens a fresh window in one language and checks every title, caption and shortcut.
// After the pass the window is destroyed and the stored language is reset.
TEST_F(MainCommandTableTest, MenuEntriesCarryTheirCaptionsAndShortcutsInEachLanguage)
{
    // 0 is German, 1 English and 2 French, matching the table columns.
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        TForm1 &f = Open(language);
        for (const MenuTitle &t : kMenuTitles)
            EXPECT_EQ((f.*t.menu)->title(), Text(language == 0 ? t.german : language == 1 ? t.english : t.french));
        for (const MenuEntry &e : kMenuEntries) {
            // Dereferences the member pointer on the form's Act struct. A null action ends the
            // whole test at the ASSERT, not only this row.
            QAction *a = f.Act.*e.action;
            SCOPED_TRACE(e.german);
            ASSERT_NE(a, nullptr);
            // Only membership in the named menu is required; the position within the menu is free.
            EXPECT_TRUE((f.*e.menu)->actions().contains(a));
            // Falls back to German when a translation is null. Example: for the Update entry in
            // English, e.english is null, so "Internet &Update..." is expected; in French its own
            // French text is used. Forum and Info expect the German text in all three languages.
            const char *wanted = language == 1 && e.english ? e.english : language == 2 && e.french ? e.french : e.german;
            // The configuration entries are built from the dictionary in
            // every language; German gives the table's captions.
            if (e.menu != &TForm1::ConfigMenu || language == 0) {
                EXPECT_EQ(a->text(), Text(wanted));
            }
            // Shortcuts are the same in every language, so this check runs for all rows, including
            // the configuration entries.
            EXPECT_EQ(a->shortcut(), e.shortcut);
        }
        // The window is dropped first, then the stored language goes back to German. Tests that
        // call Open() without a language, such as the toolbar hints, expect German texts.
        form.reset();
        Sprachen::WriteLanguage(ProgramFolder(), 0);
    }
}

// Checks the exact order of the toolbar, separators included, plus each button's icon and, where
// fixed, its German hint.
TEST_F(MainCommandTableTest, ToolBarHoldsTheButtonsInOrderWithPicturesAndHints)
{
    TForm1 &f = Open();
    // nullptr stands for a separator.
    const std::pair<QAction *, const char *> expected[] = {
        {f.Act.New, "Neu"}, {f.Act.Open, "Öffnen"}, {f.Act.Save, "Speichern"}, {f.Act.Print, "Drucken"},
        {nullptr, nullptr},
        {f.Act.Cut, "Ausschneiden"}, {f.Act.Copy, "Kopieren"}, {f.Act.Paste, "Einfügen"},
        {f.Act.Duplicate, "Duplizieren"}, {f.Act.Delete, "Löschen"},
        {nullptr, nullptr},
        {f.Act.TextTool, "Neuer Text"}, {f.Act.SB_Raster, "Raster"}, {f.Act.PartsList, "Stückliste"},
        {nullptr, nullptr},
        {f.Act.ZoomPlus, "Zoom (plus)"}, {f.Act.ZoomMinus, "Zoom (minus)"},
        {f.Act.ZoomAll, "Zoom (ganzer Arbeitsbereich)"}, {f.Act.ZoomObjects, "Zoom (alle Objekte)"},
        {f.Act.ZoomMarked, "Zoom (alle markierten Objekte)"},
        {nullptr, nullptr},
        {f.Act.tb_Frontplatte, nullptr}, {f.Act.tb_Config, nullptr}, {f.Act.tb_ConfigHW, nullptr},
        {nullptr, nullptr},
        {f.Act.tb_Compile, "Compilieren..."},
    };
    // The count must match exactly, so any extra or missing button or separator fails before the
    // order is walked.
    const QList<QAction *> actions = f.ToolBar1->actions();
    ASSERT_EQ(actions.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        // Separator slots only check the kind of action; they have no identity to compare.
        if (!expected[i].first) {
            EXPECT_TRUE(actions[qsizetype(i)]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[qsizetype(i)], expected[i].first);
        // Every real button must have a picture, including the dictionary-driven ones.
        EXPECT_FALSE(actions[qsizetype(i)]->icon().isNull());
        // A null hint marks the buttons whose hint comes from the dictionary. Only the shape of
        // two of those hints is checked after the loop.
        if (expected[i].second) {
            EXPECT_EQ(actions[qsizetype(i)]->toolTip(), Text(expected[i].second));
        }
    }
    // The grid button is checkable, so its checked state can mirror the sheet's grid, which the
    // sheet command test relies on.
    EXPECT_TRUE(f.Act.SB_Raster->isCheckable());
    // The configuration hints come from the dictionary: "Konfiguration: ...".
    EXPECT_TRUE(f.Act.tb_Config->toolTip().endsWith(QStringLiteral("...")));
    EXPECT_TRUE(f.Act.tb_ConfigHW->toolTip().contains(QStringLiteral(": ")));
}

// Eleven entries go from all off, to on with a selected gate, to the after-copy state. This tracks
// selection, clipboard and sheet contents separately.
TEST_F(MainCommandTableTest, EditEntriesFollowTheSelectionAndTheSheetsContents)
{
    TForm1 &f = Open();
    // Pops the Edit menu first so the states are current, then reads eleven flags in a fixed
    // order: cut, copy, duplicate, delete, to front, to back, paste, select all, clean up, zoom
    // marked, zoom objects.
    const auto state = [&] {
        PopUp(f.EditMenu);
        return std::vector<bool>{f.Act.Cut->isEnabled(),      f.Act.Copy->isEnabled(),   f.Act.Duplicate->isEnabled(),
                                 f.Act.Delete->isEnabled(),   f.Act.ToFront->isEnabled(), f.Act.ToBack->isEnabled(),
                                 f.Act.Paste->isEnabled(),    f.Act.SelectAll->isEnabled(), f.Act.CleanUp->isEnabled(),
                                 f.Act.ZoomMarked->isEnabled(), f.Act.ZoomObjects->isEnabled()};
    };
    using V = std::vector<bool>;
    // On an empty sheet with nothing copied, every entry is off. That includes select all, clean
    // up and zoom to all objects, which need something on the sheet.
    EXPECT_EQ(state(), V({false, false, false, false, false, false, false, false, false, false, false}));
    f.PlaceComponent(QStringLiteral("TBTAnd"));
    // The selection entries turn on, so the newly placed gate is selected. Paste stays off because
    // nothing has been copied yet.
    EXPECT_EQ(state(), V({true, true, true, true, true, true, false, true, true, true, true}));
    f.Act.Copy->trigger();
    f.RootSheet->DeselectAll();
    // The selection was changed straight on the sheet, so the buttons are refreshed before the
    // menu is read again.
    f.UpdateEditButtons();
    // With the gate copied and deselected, paste turns on. The selection entries and
    // zoom-to-marked turn off, while select all, clean up and zoom-to-objects still see the gate.
    EXPECT_EQ(state(), V({false, false, false, false, false, false, true, true, true, false, true}));
}

TEST_F(MainCommandTableTest, ARunLocksMenusToolBarAndEditModesAndTheStopUnlocksThem)
{
    TForm1 &f = Open();
    // Two gates give the run a design, and give the delete check something to refuse.
    PlaceTwoGates(f);
    // "Slow" keeps the event loop with the test.
    f.cbSpeed->setCurrentIndex(TSimulationControl::kSpeedSlow);
    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    // F9 starts the run from the window. The ASSERT stops here if no run began, since every later
    // check assumes one.
    QTest::keyClick(&f, Qt::Key_F9);
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    EXPECT_FALSE(f.ToolBar1->isEnabled());
    // Every top-level menu of the menu bar is disabled as a whole while running.
    for (QAction *menu : f.menuBar()->actions())
        EXPECT_FALSE(menu->isEnabled()) << menu->text().toStdString();
    for (QToolButton *b : {f.StandardBtn, f.LineBtn, f.ZoomBtn})
        EXPECT_FALSE(b->isEnabled());
    // Start, stop, the display switches and the speed box stay usable.
    for (QWidget *w : {static_cast<QWidget *>(f.SB_Stop), static_cast<QWidget *>(f.SB_HILO),
                       static_cast<QWidget *>(f.SB_Status), static_cast<QWidget *>(f.cbSpeed)})
        EXPECT_TRUE(w->isEnabled());
    // Delete leaves a running design alone.
    f.SelectAll();
    // The count is taken with everything selected: deleting must be refused during a run.
    const int before = f.RootSheet->ObjectCount();
    f.DeleteCommand();
    EXPECT_EQ(f.RootSheet->ObjectCount(), before);
    // Escape stops the run, after which the toolbar, every menu and the standard tool are usable
    // again.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    EXPECT_TRUE(f.ToolBar1->isEnabled());
    for (QAction *menu : f.menuBar()->actions())
        EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(f.StandardBtn->isEnabled());
}

TEST_F(MainCommandTableTest, SheetCommandsDoWhatTheyName)
{
    TForm1 &f = Open();
    TIOBauteil *first = f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
    TIOBauteil *second = f.PlaceComponent(QStringLiteral("TBTOr"), QPoint(3000, 1000));
    // Both gates are needed: the order checks compare their positions.
    ASSERT_TRUE(first && second);

    f.Act.SelectAll->trigger();
    // Select all reaches both gates, the only objects on the sheet.
    EXPECT_EQ(f.RootSheet->SelectedCount(), 2);

    // To back and to front move the selection within the sheet order.
    f.RootSheet->DeselectAll();
    f.RootSheet->SetObjectSelected(second, true);
    // Index of an object in the sheet's object list, or -1 when it is absent. To back and to front
    // reorder this list.
    const auto position = [&](const TBauteil *object) {
        const auto &objects = f.RootSheet->Objects();
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].get() == object)
                return int(i);
        return -1;
    };
    // Only the selected OR gate moves. To back puts it before the AND gate, and to front puts it
    // after.
    f.Act.ToBack->trigger();
    EXPECT_LT(position(second), position(first));
    f.Act.ToFront->trigger();
    EXPECT_GT(position(second), position(first));

    // Duplicate hangs a copy at the pointer; cut takes the selected objects away.
    f.Act.Duplicate->trigger();
    // Duplicate does not add the copy at once; it enters place mode. EndPlacing(true) lands the
    // copy, which makes two OR gates.
    EXPECT_EQ(f.RootSheet->Mode, TPlatine::ModePlace);
    f.RootSheet->EndPlacing(true);
    EXPECT_EQ(Count(*f.RootSheet, "TBTOr"), 2);
    f.RootSheet->DeselectAll();
    f.RootSheet->SetObjectSelected(first, true);
    // Cut removes the selected AND gate. Paste again hangs it at the pointer until EndPlacing
    // lands it, bringing the count back to one.
    f.Act.Cut->trigger();
    EXPECT_EQ(Count(*f.RootSheet, "TBTAnd"), 0);
    f.Act.Paste->trigger();
    f.RootSheet->EndPlacing(true);
    EXPECT_EQ(Count(*f.RootSheet, "TBTAnd"), 1);

    // Delete through the menu entry.
    f.SelectAll();
    // Deletes everything selected, including the pasted gate, so the sheet ends empty.
    f.Act.Delete->trigger();
    EXPECT_EQ(f.RootSheet->ObjectCount(), 0);

    // Clean up selects every wire with a free end.
    f.RootSheet->AddSegment(QPoint(0, 0), QPoint(500, 0));
    f.RootSheet->DeselectAll();
    // The lone segment has two free ends, so clean up selects it even though nothing was selected
    // before.
    f.Act.CleanUp->trigger();
    EXPECT_TRUE(f.RootSheet->AnySelected());

    // Grid from the menu and the tool button; the button and menu follow.
    const bool grid = f.RootSheet->GridVisible;
    // The menu entry toggles the grid and the tool button's check follows at once. The menu's own
    // check is only read after PopUp. Triggering the tool button then toggles the grid back to its
    // start.
    f.Act.Grid->trigger();
    EXPECT_NE(f.RootSheet->GridVisible, grid);
    EXPECT_EQ(f.Act.SB_Raster->isChecked(), f.RootSheet->GridVisible);
    PopUp(f.OptionsMenu);
    EXPECT_EQ(f.Act.Grid->isChecked(), f.RootSheet->GridVisible);
    f.Act.SB_Raster->trigger();
    EXPECT_EQ(f.RootSheet->GridVisible, grid);

    // Zoom plus, minus and fit.
    const double zoom = f.RootSheet->Zoom();
    // One zoom-in raises the zoom. Two zoom-outs are needed for the end to lie below the start,
    // since the first one may only undo the zoom-in.
    f.Act.ZoomPlus->trigger();
    EXPECT_GT(f.RootSheet->Zoom(), zoom);
    f.Act.ZoomMinus->trigger();
    f.Act.ZoomMinus->trigger();
    EXPECT_LT(f.RootSheet->Zoom(), zoom);

    // The text tool: mode 4 on the current sheet.
    f.Act.TextTool->trigger();
    EXPECT_EQ(f.RootSheet->Mode, TPlatine::ModeText);
}

TEST_F(MainCommandTableTest, ShortcutsReachTheirCommandsFromTheKeyboard)
{
    TForm1 &f = Open();
    TIOBauteil *first = f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
    TIOBauteil *second = f.PlaceComponent(QStringLiteral("TBTOr"), QPoint(3000, 1000));
    ASSERT_TRUE(first && second);
    const auto position = [&](const TBauteil *object) {
        const auto &objects = f.RootSheet->Objects();
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].get() == object)
                return int(i);
        return -1;
    };
    // Keys are sent to the focused sheet viewport, so every shortcut here must reach its command
    // from inside the sheet view.
    QWidget *target = f.PlatineScrollbox->viewport();
    target->setFocus();

    const bool grid = f.RootSheet->GridVisible;
    QTest::keyClick(target, Qt::Key_G, Qt::ControlModifier);
    EXPECT_NE(f.RootSheet->GridVisible, grid);

    f.RootSheet->DeselectAll();
    f.RootSheet->SetObjectSelected(second, true);
    // Shift+PageDown moves the selected OR gate before the AND gate, and Shift+PageUp moves it
    // after, matching the table's shortcuts for to back and to front.
    QTest::keyClick(target, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_LT(position(second), position(first));
    QTest::keyClick(target, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_GT(position(second), position(first));

    f.RootSheet->DeselectAll();
    // Ctrl+A selects both gates; a plain Delete then removes them.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.RootSheet->SelectedCount(), 2);
    QTest::keyClick(target, Qt::Key_Delete);
    EXPECT_EQ(f.RootSheet->ObjectCount(), 0);

    f.RootSheet->AddSegment(QPoint(0, 0), QPoint(500, 0));
    f.RootSheet->DeselectAll();
    QTest::keyClick(target, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(f.RootSheet->AnySelected()) << "Ctrl+Del selects the wires with a free end";

    // SetHooks installs the whole hook struct. Only PrintSheet is set here, so Ctrl+P must reach
    // it exactly once.
    int printed = 0;
    MainWindowHooks hooks;
    hooks.PrintSheet = [&](TPlatine &) { ++printed; };
    f.SetHooks(hooks);
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);
}

TEST_F(MainCommandTableTest, HintsAndLibraryToggles)
{
    TForm1 &f = Open();
    // The Hints entry's check is read after each PopUp, so it reflects the state after the toggle.
    PopUp(f.OptionsMenu);
    const bool tips = f.Act.Hints->isChecked();
    f.Act.Hints->trigger();
    PopUp(f.OptionsMenu);
    EXPECT_NE(f.Act.Hints->isChecked(), tips);

    // The close button hides and shows the library panel, and its caption flips between ">>>" and
    // "<<<" to point the way the panel will go.
    ASSERT_TRUE(f.P_Bibo->isVisible());
    QTest::mouseClick(f.CloseBibo, Qt::LeftButton);
    EXPECT_FALSE(f.P_Bibo->isVisible());
    EXPECT_EQ(f.CloseBibo->text(), QStringLiteral(">>>"));
    QTest::mouseClick(f.CloseBibo, Qt::LeftButton);
    EXPECT_TRUE(f.P_Bibo->isVisible());
    EXPECT_EQ(f.CloseBibo->text(), QStringLiteral("<<<"));

    // The hint button's checked state is copied to both the window and the root sheet.
    QTest::mouseClick(f.HintBtn, Qt::LeftButton);
    EXPECT_EQ(f.ComponentHintsOn, f.HintBtn->isChecked());
    EXPECT_EQ(f.RootSheet->ComponentHintsOn, f.HintBtn->isChecked());
}

TEST_F(MainCommandTableTest, WindowEntriesAndSheetTabs)
{
    TForm1 &f = Open();
    // With only the root sheet open, both window entries are off.
    PopUp(f.WindowMenu);
    EXPECT_FALSE(f.Act.NextSheet->isEnabled());
    EXPECT_FALSE(f.Act.CloseMacroSheet->isEnabled());

    std::vector<TPlatine *> shown;
    MainWindowHooks hooks;
    // Records every sheet the window reports as shown, so the test can check which tab became
    // current.
    hooks.SheetShown = [&](TPlatine &sheet) { shown.push_back(&sheet); };
    f.SetHooks(hooks);
    // The harness places a macro named "Regler". BindMacros runs on the root sheet before the
    // macro's sheet is opened, and the test keeps that order.
    TMakro *macro = simharness::PlaceMacro(*f.RootSheet, 1000, 1000, QStringLiteral("Regler"));
    f.BindMacros(f.RootSheet);
    f.OpenMacroSheet(macro);
    // Opening the macro adds a second tab, makes its inner sheet current and reports it through
    // SheetShown.
    ASSERT_EQ(f.TabSet->count(), 2);
    EXPECT_EQ(f.CurrentSheet, macro->InnerSheet());
    EXPECT_EQ(shown.back(), macro->InnerSheet());
    EXPECT_FALSE(f.Act.Save->isEnabled()) << "saving belongs to the main circuit's tab";
    PopUp(f.WindowMenu);
    EXPECT_TRUE(f.Act.NextSheet->isEnabled());
    EXPECT_TRUE(f.Act.CloseMacroSheet->isEnabled());

    // After the last tab the first.
    f.Act.NextSheet->trigger();
    // Next from the last tab wraps to the root tab, which makes saving available again.
    EXPECT_EQ(f.TabSet->currentIndex(), 0);
    EXPECT_EQ(shown.back(), f.RootSheet);
    EXPECT_TRUE(f.Act.Save->isEnabled());
    // The root tab cannot be closed; the macro's tab closes to the one before.
    f.Act.CloseMacroSheet->trigger();
    // Closing while the root tab is current leaves both tabs in place.
    EXPECT_EQ(f.TabSet->count(), 2);
    // Ctrl+Tab reaches the macro's tab, and Ctrl+F4 closes it, leaving the root sheet current.
    QTest::keyClick(&f, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.TabSet->currentIndex(), 1);
    QTest::keyClick(&f, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(f.TabSet->count(), 1);
    EXPECT_EQ(f.CurrentSheet, f.RootSheet);
}

TEST_F(MainCommandTableTest, EntriesOfOtherWindowsWaitForTheirHooksAndThenCallThem)
{
    TForm1 &f = Open();
    // The front panel and the hardware windows fill their hooks at start.
    for (QAction *a : {f.Act.ConfigHardware, f.Act.tb_ConfigHW, f.Act.SupportedHardware, f.Act.tb_Frontplatte})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(f.SB_Front->isEnabled());
    for (const bool filled : {bool(f.Hooks.ShowFrontPanel), bool(f.Hooks.PrintSheet), bool(f.Hooks.EditProjectHardware),
                              bool(f.Hooks.ShowSupportedHardware), bool(f.Hooks.ShowMakerLinks),
                              bool(f.Hooks.IsHardwareComponent)})
        EXPECT_TRUE(filled);

    // Without hooks, every such entry waits.
    f.SetHooks(MainWindowHooks{});
    // After clearing every hook, each entry that depends on one is disabled.
    QAction *hooked[] = {f.Act.Print, f.Act.ConfigHardware, f.Act.tb_ConfigHW, f.Act.SupportedHardware,
                         f.Act.tb_Frontplatte};
    for (QAction *a : hooked)
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(f.SB_Front->isEnabled());
    PopUp(f.PanelMenu);
    // The expression is false for separators whatever their state, so only real panel entries must
    // be off.
    for (QAction *a : f.PanelMenu->actions())
        EXPECT_FALSE(a->isEnabled() && !a->isSeparator()) << a->text().toStdString();

    std::map<std::string, int> calls;
    bool mainDesign = false;
    int pages = 1;
    MainWindowHooks hooks;
    // Makes one lambda per name that increments calls[name]. The map is captured by reference, and
    // the name is a pointer to a string literal, which lives for the whole program.
    const auto counter = [&calls](const char *name) { return [&calls, name] { ++calls[name]; }; };
    hooks.ShowFrontPanel = counter("show");
    hooks.PanelProperties = counter("properties");
    hooks.AddPanelPage = counter("add");
    hooks.DeletePanelPage = counter("delete");
    hooks.PrintPanel = counter("printPanel");
    hooks.CopyPanel = counter("copyPanel");
    // Both lambdas read the locals by reference, so changing mainDesign and pages later changes
    // what the next PopUp sees.
    hooks.PanelShowsMainDesign = [&] { return mainDesign; };
    hooks.PanelPageCount = [&] { return pages; };
    // Counts a print only when the hook receives the current sheet, since the comparison adds 1 or
    // 0.
    hooks.PrintSheet = [&](TPlatine &sheet) { calls["print"] += &sheet == f.CurrentSheet; };
    hooks.ShowSupportedHardware = counter("supported");
    f.SetHooks(hooks);
    // These come on with their hooks. ConfigHardware is not listed because EditProjectHardware is
    // left empty.
    for (QAction *a : {f.Act.Print, f.Act.SupportedHardware, f.Act.tb_Frontplatte})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(f.SB_Front->isEnabled());

    // Page entries only while the panel shows its main design; delete with
    // more than one page.
    PopUp(f.PanelMenu);
    // The panel does not show its main design and has one page, so properties, add and delete are
    // off and only show stays on.
    EXPECT_FALSE(f.Act.PanelProperties->isEnabled());
    EXPECT_FALSE(f.Act.PanelAdd->isEnabled());
    EXPECT_FALSE(f.Act.PanelDelete->isEnabled());
    EXPECT_TRUE(f.Act.PanelShow->isEnabled());
    // The main design plus two pages turn on all three page entries.
    mainDesign = true;
    pages = 2;
    PopUp(f.PanelMenu);
    EXPECT_TRUE(f.Act.PanelProperties->isEnabled());
    EXPECT_TRUE(f.Act.PanelAdd->isEnabled());
    EXPECT_TRUE(f.Act.PanelDelete->isEnabled());

    for (QAction *a : {f.Act.PanelProperties, f.Act.tb_Frontplatte, f.Act.PanelAdd, f.Act.PanelDelete,
                       f.Act.PanelShow, f.Act.PanelPrint, f.Act.PanelCopy, f.Act.Print, f.Act.SupportedHardware})
        a->trigger();
    // The panel button and F12, which is PanelShow's shortcut, are further routes to the hooks.
    QTest::mouseClick(f.SB_Front, Qt::LeftButton);
    QTest::keyClick(&f, Qt::Key_F12);
    // Show and properties are fed by PanelShow, PanelProperties, tb_Frontplatte, SB_Front and F12:
    // five calls split three to two. Every other hook is reached exactly once, and print counts
    // only because the hook saw the current sheet.
    const std::map<std::string, int> expected = {{"show", 3},   {"properties", 2}, {"add", 1},
                                                 {"delete", 1}, {"printPanel", 1}, {"copyPanel", 1},
                                                 {"print", 1},  {"supported", 1}};
    EXPECT_EQ(calls, expected);
}

TEST_F(MainCommandTableTest, ForumOpensTheForumPageInTheBrowser)
{
    TForm1 &f = Open();
    UrlCatcher catcher;
    // Routes https requests to the catcher's open slot instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    ASSERT_TRUE(f.Act.Forum->isEnabled());
    f.Act.Forum->trigger();
    // The handler is removed right after the trigger, so later tests never reach a catcher that
    // has been destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Exactly one address is handed over, equal to the form's forum constant.
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(QString::fromLatin1(TForm1::kForumAddress))});
}

TEST_F(MainCommandTableTest, HardwareDialogWorksOnASettingsFileThatGoesAfterwards)
{
    TForm1 &f = Open();
    QString seen;
    bool helpButton = false;
    MainWindowHooks hooks;
    // The hook checks, while it runs, that the settings file exists and is named TEMP.INI.
    // Returning true reports the dialog as accepted.
    hooks.EditProjectHardware = [&](const QString &file, bool help) {
        seen = file;
        helpButton = help;
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("TEMP.INI"));
        return true;
    };
    f.SetHooks(hooks);
    EXPECT_TRUE(f.Act.ConfigHardware->isEnabled());
    EXPECT_TRUE(f.Act.tb_ConfigHW->isEnabled());
    // Triggered from the toolbar button; both it and the menu entry are enabled by the hook.
    f.Act.tb_ConfigHW->trigger();
    EXPECT_FALSE(seen.isEmpty());
    // The toolbar route asks for the help button.
    EXPECT_TRUE(helpButton);
    // The file is gone once the dialog returns.
    EXPECT_FALSE(QFileInfo::exists(seen));
}

TEST_F(MainCommandTableTest, ContextMenuHelpEntryNamesTheComponentOnOneLine)
{
    // Opened in English, so the help entry reads "Help for ´...´".
    TForm1 &f = Open(1);
    TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"));
    ASSERT_TRUE(gate);
    // The menu is hidden right away so the test can go on; the actions keep the visibility and
    // enabled states the popup gave them.
    f.ShowSheetMenu();
    f.BauteilMenu->hide();
    EXPECT_TRUE(f.Act.PopHelp->isVisible());
    QString name = gate->BiboName();
    // The library name of a component may hold CR and LF. Each is replaced by a space, so the
    // entry text stays on one line.
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_EQ(f.Act.PopHelp->text(), QStringLiteral("Help for ´") + name + QStringLiteral("´"));
    EXPECT_FALSE(f.Act.PopHelp->text().contains(QLatin1Char('\r')));
    // With the hooks from Open(), the AND gate is not hardware, so the makers' link entry is
    // hidden. Edit macro is off because a gate is not a macro.
    EXPECT_FALSE(f.Act.PopMoreInfo->isVisible());
    EXPECT_TRUE(f.Act.PopFlip->isEnabled());
    EXPECT_TRUE(f.Act.PopProperties->isEnabled());
    EXPECT_FALSE(f.Act.PopEditMacro->isEnabled());

    // A hardware component offers its makers' links.
    MainWindowHooks hooks;
    int links = 0;
    // Treats any component as hardware. The link hook counts only calls for this gate.
    hooks.IsHardwareComponent = [](const TIOBauteil &) { return true; };
    hooks.ShowMakerLinks = [&](TIOBauteil &c) { links += &c == gate; };
    f.SetHooks(hooks);
    f.ShowSheetMenu();
    f.BauteilMenu->hide();
    EXPECT_TRUE(f.Act.PopMoreInfo->isVisible());
    f.Act.PopMoreInfo->trigger();
    EXPECT_EQ(links, 1);

    // With nothing selected, both component entries are hidden.
    f.RootSheet->DeselectAll();
    f.ShowSheetMenu();
    f.BauteilMenu->hide();
    EXPECT_FALSE(f.Act.PopHelp->isVisible());
    EXPECT_FALSE(f.Act.PopMoreInfo->isVisible());
}

TEST_F(MainCommandTableTest, WheelZoomsTheSheetOnlyInZoomAndSelectModes)
{
    TForm1 &f = Open();
    QWidget *view = f.PlatineScrollbox->viewport();
    const QPoint middle(view->width() / 2, view->height() / 2);
    // Sends a vertical wheel step with no buttons to the middle of the sheet view.
    const auto wheel = [&](int delta) {
        QWheelEvent event(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    const double zoom = f.RootSheet->Zoom();
    // In line mode the wheel leaves the zoom unchanged.
    QTest::mouseClick(f.LineBtn, Qt::LeftButton);
    wheel(120);
    EXPECT_DOUBLE_EQ(f.RootSheet->Zoom(), zoom);
    // In the standard mode a positive step zooms in.
    QTest::mouseClick(f.StandardBtn, Qt::LeftButton);
    wheel(120);
    EXPECT_GT(f.RootSheet->Zoom(), zoom);
    QTest::mouseClick(f.ZoomBtn, Qt::LeftButton);
    // In zoom mode two steps out are needed for the end to lie below the start, since the first
    // may only undo the earlier step in.
    wheel(-120);
    wheel(-120);
    EXPECT_LT(f.RootSheet->Zoom(), zoom);
}

TEST_F(MainCommandTableTest, WheelOverTheLibraryScrollsOrTurnsTheGroupsWithTheMiddleButton)
{
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFiles());
    TForm1 &f = Open();
    // The window is small so that group 2's entries overflow and the scroll bar has room to move.
    f.resize(1000, 400);
    QApplication::processEvents();
    f.BiboPanel->SelectGroup(2);
    TBibo *bibo = f.BiboPanel->Bibo();
    const auto wheel = [&](int delta, Qt::MouseButtons buttons) {
        const QPoint at(10, 10);
        QWheelEvent event(at, bibo->mapToGlobal(at), QPoint(), QPoint(0, delta), buttons, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bibo, &event);
    };
    QScrollBar *bar = f.BiboPanel->findChild<QScrollArea *>()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    wheel(-120, Qt::NoButton);
    // One notch down moves a tenth of the maximum, with integer division. Example: a maximum of
    // 500 gives 50, and one notch up returns to 0.
    EXPECT_EQ(bar->value(), bar->maximum() / 10);
    wheel(120, Qt::NoButton);
    EXPECT_EQ(bar->value(), 0);

    // The next group of the menu that holds entries.
    const QDir library(ProgramFolder() + QStringLiteral("EXP_BIBO"));
    // A group holds entries when its file in EXP_BIBO is a regular file larger than one byte.
    // BiboGroups::Next uses this to skip the empty groups.
    const BiboGroups::ShownGroup holdsEntries = [&library](int group) {
        const QFileInfo file(library.filePath(BiboGroups::FileName(group)));
        return file.isFile() && file.size() > 1;
    };
    // With the middle button held, a notch down turns to the next group that holds entries instead
    // of scrolling. A notch up turns back to group 2.
    wheel(-120, Qt::MiddleButton);
    EXPECT_NE(f.BiboPanel->CurrentGroup(), 2);
    EXPECT_EQ(f.BiboPanel->CurrentGroup(), BiboGroups::Next(2, holdsEntries));
    wheel(120, Qt::MiddleButton);
    EXPECT_EQ(f.BiboPanel->CurrentGroup(), 2);
}

} // namespace

#include "MainCommandTableTest.moc"
