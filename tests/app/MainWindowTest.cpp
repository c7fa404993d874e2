// The main window driven offscreen: placing and wiring gates, running them,
// the edit modes, keys, sheet tabs for macros and the two-pass close.
#include "MainWindowSupport.h"
#include "app/Bibo.h"
#include "app/HintBox.h"
#include "components/logic/LogicClasses.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboLibrary.h"
#include "core/model/ClassRegistry.h"
#include "app/PlatineView.h"
#include "core/files/IniFile.h"
#include "core/model/Makro.h"
#include "core/simulation/SimulationControl.h"
#include "core/files/WinPath.h"
#include "frontpanel/widgets/Frontpl.h"
#include "support/SimHarness.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

TEST_F(MainWindowTest, TwoWiredGatesRunAndStopByKeys)
{
    TForm1 &f = Open();
    // PlaceTwoGates wires the first inverter's output to the second one's input and returns both
    // gates.
    auto [first, second] = PlaceTwoGates(f);
    ASSERT_TRUE(first && second);
    // More than two objects: the two inverters plus at least one wire segment.
    EXPECT_EQ(f.RootSheet->ObjectCount() > 2, true);

    // "Slow": one step per millisecond, so the test keeps the event loop.
    f.cbSpeed->setCurrentIndex(TSimulationControl::kSpeedSlow);
    // The combo box shows the slow speed, and the simulation control is also set to it directly.
    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    QTest::keyClick(&f, Qt::Key_F9);
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    // While running, the toolbar and the select button are disabled; the speed box and the stop
    // button stay usable.
    EXPECT_TRUE(f.SB_Start->isChecked());
    EXPECT_FALSE(f.ToolBar1->isEnabled());
    EXPECT_FALSE(f.StandardBtn->isEnabled());
    EXPECT_TRUE(f.cbSpeed->isEnabled());
    EXPECT_TRUE(f.SB_Stop->isEnabled());
    // The step rate shows once the display timer has ticked for a second.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.Status->text().endsWith(QLatin1String(" Hz")); }, 30000))
        << f.Status->text().toStdString();
    // The second inverter reads the first one's output through the wire and
    // inverts it again.
    ASSERT_NE(second->Input(0).Driver, nullptr);
    // The input's driver is the first gate's own output pin object, which shows that the wire
    // joined them.
    EXPECT_EQ(second->Input(0).Driver, &first->Output(0));
    // A pin value of 2.5 or more reads as 1. For example, 5.0 on the first output makes the second
    // input read true and the second output fall below 2.5.
    const bool firstOut = first->Output(0).Value >= 2.5L;
    EXPECT_EQ(second->ReadInputBit(0), firstOut);
    EXPECT_EQ(second->Output(0).Value >= 2.5L, !firstOut);

    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    EXPECT_TRUE(f.SB_Stop->isChecked());
    // The "---" text replaces the step rate once the run stops.
    EXPECT_EQ(f.Status->text(), QStringLiteral("---"));
    EXPECT_TRUE(f.ToolBar1->isEnabled());
    EXPECT_TRUE(f.StandardBtn->isEnabled());
    // Esc with no run does nothing.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
}

TEST_F(MainWindowTest, DuringARunTheViewZoomsAndShowsWireValues)
{
    TForm1 &f = Open();
    auto [first, second] = PlaceTwoGates(f);
    ASSERT_TRUE(first && second);
    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    // Starts the run through the simulation control rather than by keys.
    f.Simulation().PanelStartRequest();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    QWidget *view = f.PlatineScrollbox->viewport();

    // A click on a gate selects nothing: the sheets take no editing.
    const QPoint gate = f.RootSheet->DeviceBounds(*first).center();
    // The click lands inside the gate's device bounds, yet it selects nothing and removes nothing.
    QTest::mouseClick(view, Qt::LeftButton, {}, gate + QPoint(1, 1));
    EXPECT_FALSE(f.RootSheet->AnySelected());
    EXPECT_EQ(f.RootSheet->ObjectCount() > 2, true);

    // Over the wire: the hint box shows the driving output and its value.
    const TBauteilPin &out = first->Output(0);
    const TBauteilPin &in = second->Input(0);
    // Both gates are at y 1000, so the wire is horizontal. The point halfway between the output
    // and input x on the output's y lies on it, and ToDevice turns that point into viewport
    // pixels.
    const QPoint wire = f.RootSheet->ToDevice(QPoint((out.X + in.X) / 2, out.Y));
    QTest::mouseMove(view, wire);
    // The hint target is set by the move itself. The hint box appears later, hence the wait of up
    // to 30 s.
    EXPECT_EQ(f.Simulation().PinHintTarget, &first->Output(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.HintBox->isVisible(); }, 30000));
    // The hint text holds the value after " = ".
    EXPECT_TRUE(f.HintBox->text().contains(QStringLiteral(" = "))) << f.HintBox->text().toStdString();

    // The editing keys leave a running design alone.
    f.RootSheet->SetObjectSelected(first, true);
    QTest::keyClick(&f, Qt::Key_Delete);
    QTest::keyClick(&f, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier);
    // After Delete, Ctrl+X and Ctrl+D the gate is still on the sheet, and no key has left the
    // sheet placing a piece.
    EXPECT_EQ(f.RootSheet->IndexOf(first) >= 0, true);
    EXPECT_NE(f.RootSheet->Mode, TPlatine::ModePlace);
    f.RootSheet->DeselectAll();

    // The right button zooms out.
    const double zoom = f.RootSheet->Zoom();
    // During a run, a right click zooms out instead of opening a menu.
    QTest::mouseClick(view, Qt::RightButton, {}, wire);
    EXPECT_LT(f.RootSheet->Zoom(), zoom);
    f.Simulation().PanelStopRequest();
    EXPECT_FALSE(f.Simulation().SimulationRunning());
}

TEST_F(MainWindowTest, StartButtonStartsOnTheNextMouseMoveOverIt)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    // The click only arms the start: StartPending is set and nothing runs yet.
    QTest::mouseClick(f.SB_Start, Qt::LeftButton);
    EXPECT_TRUE(f.Simulation().StartPending);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    // Two moves to different points inside the button; the run begins on a move and clears the
    // pending flag.
    QTest::mouseMove(f.SB_Start, QPoint(5, 5));
    QTest::mouseMove(f.SB_Start, QPoint(8, 8));
    EXPECT_TRUE(f.Simulation().SimulationRunning());
    EXPECT_FALSE(f.Simulation().StartPending);
    // Stop acts on the click itself, with no pending step.
    QTest::mouseClick(f.SB_Stop, Qt::LeftButton);
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    EXPECT_TRUE(f.SB_Stop->isChecked());
}

TEST_F(MainWindowTest, ComponentListPlacesRegisteredGates)
{
    TForm1 &f = Open();
    // Without library files the window shows the plain list. Each item carries its class name in
    // Qt::UserRole.
    ASSERT_GT(f.BiboList->count(), 5);
    bool found = false;
    for (int i = 0; i < f.BiboList->count(); ++i)
        found = found || f.BiboList->item(i)->data(Qt::UserRole).toString() == QLatin1String("TBTAnd");
    EXPECT_TRUE(found);
    // An unknown class name places nothing and returns nullptr.
    EXPECT_EQ(f.PlaceComponent(QStringLiteral("NoSuchClass")), nullptr);
    TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"));
    ASSERT_NE(gate, nullptr);
    // The placed gate comes out selected, which enables Delete. The Delete key then empties the
    // sheet and disables Delete again.
    EXPECT_TRUE(gate->Selected);
    EXPECT_TRUE(f.Act.Delete->isEnabled());
    QTest::keyClick(&f, Qt::Key_Delete);
    EXPECT_EQ(f.RootSheet->ObjectCount(), 0);
    EXPECT_FALSE(f.Act.Delete->isEnabled());
}

TEST_F(MainWindowTest, LibraryPanelPickHangsAGateAtThePointer)
{
    // The helper's ASSERT only returns from the helper itself, so ASSERT_NO_FATAL_FAILURE stops
    // the test here if the files could not be written.
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFiles());
    TForm1 &f = Open();
    // With library files present, the panel replaces the plain list.
    EXPECT_TRUE(f.BiboPanel->isVisible());
    EXPECT_FALSE(f.BiboList->isVisible());
    EXPECT_EQ(f.BiboPanel->CurrentGroup(), TForm1::kDefaultLibraryGroup);
    f.BiboPanel->SelectGroup(2);
    TBibo *bibo = f.BiboPanel->Bibo();
    // Layout computes the entry bottoms read below.
    bibo->Layout();
    ASSERT_GT(bibo->Library().Count(), 0);
    ASSERT_EQ(bibo->Library().Entry(0)->ClassName(), QStringLiteral("TBTAnd"));
    const int bottom = bibo->Library().EntryBottoms()[0];
    // The click is half the width across and 60 sheet units above the first entry's bottom,
    // converted to device pixels, so it lands on the first entry, the AND gate.
    QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
    // The pick hangs the gate at the pointer (ModePlace); EndPlacing(true) drops it, and exactly
    // one AND is expected.
    EXPECT_EQ(f.RootSheet->Mode, TPlatine::ModePlace);
    f.RootSheet->EndPlacing(true);
    ASSERT_EQ(f.RootSheet->ObjectCount() > 0, true);
    int ands = 0;
    for (const auto &o : f.RootSheet->Objects())
        ands += o->ClassName() == QLatin1String("TBTAnd");
    EXPECT_EQ(ands, 1);

    // The search's "add to project" places a class by its name.
    f.SearchAddClick(QStringLiteral("TBTOr"));
    EXPECT_EQ(f.RootSheet->Mode, TPlatine::ModePlace);
    f.RootSheet->EndPlacing(true);
    int ors = 0;
    for (const auto &o : f.RootSheet->Objects())
        ors += o->ClassName() == QLatin1String("TBTOr");
    EXPECT_EQ(ors, 1);
}

TEST_F(MainWindowTest, EditModeButtonsSetEverySheet)
{
    TForm1 &f = Open();
    struct {
        QToolButton *button;
        uint8_t mode;
    } cases[] = {{f.ZoomBtn, TPlatine::ModeZoom}, {f.LineBtn, TPlatine::ModeWire}, {f.StandardBtn, TPlatine::ModeSelect}};
    // Each button sets both Mode and PreviousMode on the sheet and stays pressed itself.
    for (const auto &c : cases) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_TRUE(c.button->isChecked());
        EXPECT_EQ(f.RootSheet->Mode, c.mode);
        EXPECT_EQ(f.RootSheet->PreviousMode, c.mode);
    }
    // After the select button, the last case, the view shows the arrow cursor. The text tool
    // switches to a bitmap cursor.
    EXPECT_EQ(f.PlatineScrollbox->viewport()->cursor().shape(), Qt::ArrowCursor);
    f.Act.TextTool->trigger();
    EXPECT_EQ(f.RootSheet->Mode, TPlatine::ModeText);
    EXPECT_EQ(f.PlatineScrollbox->viewport()->cursor().shape(), Qt::BitmapCursor);
    // The sheet reporting a mode change presses the matching button.
    f.RootSheet->Mode = TPlatine::ModeZoom;
    // The other direction: the sheet's mode change signal presses the button for that mode.
    emit f.RootSheet->OnModeChange();
    EXPECT_TRUE(f.ZoomBtn->isChecked());
}

TEST_F(MainWindowTest, CtrlCombinationActsOncePerPress)
{
    TForm1 &f = Open();
    f.PlaceComponent(QStringLiteral("TBTAnd"));
    f.RootSheet->DeselectAll();
    // The first press acts and sets the latch. Further presses while the key is held do nothing
    // until the release clears the latch.
    QTest::keyPress(&f, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(f.RootSheet->AnySelected());
    EXPECT_TRUE(f.CtrlKeyLatch);
    f.RootSheet->DeselectAll();
    QTest::keyPress(&f, Qt::Key_A, Qt::ControlModifier); // held down: repeats
    EXPECT_FALSE(f.RootSheet->AnySelected());
    QTest::keyRelease(&f, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(f.CtrlKeyLatch);
    // keyClick presses and releases, so the combination acts again.
    QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(f.RootSheet->AnySelected());
}

TEST_F(MainWindowTest, MacroSheetsOpenAsTabsAndCloseWithTheirMacro)
{
    TForm1 &f = Open();
    TMakro *outer = simharness::PlaceMacro(*f.RootSheet, 1000, 1000, QStringLiteral("Outer"));
    TMakro *other = simharness::PlaceMacro(*f.RootSheet, 3000, 1000, QStringLiteral("Other"));
    // Registers both macros with the window before any of their sheets is opened.
    f.HandleNewMacro(outer, nullptr, f.RootSheet);
    f.HandleNewMacro(other, nullptr, f.RootSheet);

    // Calling the macro's open handler adds its inner sheet as tab 1 and shows it. SheetList holds
    // the root sheet and every opened sheet, in tab order.
    outer->OnOpen(outer);
    ASSERT_EQ(f.SheetList.size(), 2u);
    EXPECT_EQ(f.CurrentSheet, outer->InnerSheet());
    EXPECT_EQ(f.TabSet->tabText(1), QStringLiteral("Outer"));
    EXPECT_EQ(f.TabSet->currentIndex(), 1);
    // Opening it again selects its tab.
    f.ShowSheet(0);
    // Opening an already open macro adds no second tab.
    f.OpenMacroSheet(outer);
    EXPECT_EQ(f.SheetList.size(), 2u);
    EXPECT_EQ(f.TabSet->currentIndex(), 1);

    // Renaming shows in the tab.
    outer->MacroName = QStringLiteral("Renamed");
    // ShowMacroName copies the changed MacroName into the tab.
    f.ShowMacroName(outer);
    EXPECT_EQ(f.TabSet->tabText(1), QStringLiteral("Renamed"));

    f.OpenMacroSheet(other);
    ASSERT_EQ(f.SheetList.size(), 3u);
    // "Next" after the last tab shows the first.
    f.NextSheet();
    // From tab 2, the last one, "next" wraps around to tab 0.
    EXPECT_EQ(f.TabSet->currentIndex(), 0);
    EXPECT_EQ(f.CurrentSheet, f.RootSheet);
    // The root tab cannot be closed.
    f.CloseMacroSheet();
    // Closing while the root tab is shown changes nothing.
    EXPECT_EQ(f.SheetList.size(), 3u);
    // Closing the last tab shows the one before it.
    f.ShowSheet(2);
    // Closing tab 2 leaves tab 1, the outer macro's sheet, current.
    f.CloseMacroSheet();
    EXPECT_EQ(f.SheetList.size(), 2u);
    EXPECT_EQ(f.TabSet->currentIndex(), 1);
    EXPECT_EQ(f.CurrentSheet, outer->InnerSheet());

    // Deleting the macro on the root sheet removes its tab.
    f.ShowSheet(0);
    f.RootSheet->DeselectAll();
    f.RootSheet->SetObjectSelected(outer, true);
    f.RootSheet->DeleteSelection();
    // Deleting the macro on the root sheet closes its open tab, leaving the root alone.
    EXPECT_EQ(f.SheetList.size(), 1u);
    EXPECT_EQ(f.TabSet->count(), 1);
    EXPECT_EQ(f.CurrentSheet, f.RootSheet);
}

TEST_F(MainWindowTest, DeletingAMacroPinRenamesTheRemainingPins)
{
    TForm1 &f = Open();
    TMakro *macro = simharness::PlaceMacro(*f.RootSheet, 1000, 1000, QStringLiteral("M"));
    f.HandleNewMacro(macro, nullptr, f.RootSheet);
    std::vector<TBTPin *> pins;
    // Four pins named P1 to P4, 200 units apart from y 200 down to y 800.
    for (int i = 0; i < 4; ++i)
        pins.push_back(simharness::PlaceMacroPin(*macro, 200, 200 + 200 * i, QStringLiteral("P%1").arg(i + 1)));
    f.OpenMacroSheet(macro);
    TPlatine &inner = *macro->InnerSheet();
    inner.DeselectAll();
    inner.SetObjectSelected(pins[1], true);
    // Deletes P2, the second pin.
    inner.DeleteSelection();
    EXPECT_EQ(inner.MacroPinCount(), 3);
    // For each remaining number, the outer pin's name must equal the inner sheet's label. A number
    // with no pin compares as an empty name.
    for (int k = 1; k <= inner.MacroPinCount(); ++k)
        EXPECT_EQ(macro->PinOfNumber(k) ? macro->PinOfNumber(k)->Name : QString(), inner.MacroPinLabel(k)) << k;
}

TEST_F(MainWindowTest, ComponentHintStaysTenPixelsInsideTheWindow)
{
    TForm1 &f = Open();
    // The cursor is 3 px inside the right edge, so a long hint placed at the pointer would
    // overflow the window.
    QCursor::setPos(f.mapToGlobal(QPoint(f.width() - 3, 300)));
    f.ShowComponentHint(QStringLiteral("A rather long component hint text"));
    ASSERT_TRUE(f.HintBox->isVisible());
    // right() + 1 is the box's outer right edge. With a window 1000 wide, right() must be 989.
    EXPECT_EQ(f.HintBox->geometry().right() + 1, f.width() - 10);
    // An empty hint text hides the box.
    f.ShowComponentHint(QString());
    EXPECT_FALSE(f.HintBox->isVisible());
}

TEST_F(MainWindowTest, CloseDuringARunStopsFirstAndClosesOneSecondLater)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
    f.Simulation().PanelStartRequest();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    QSignalSpy closed(&f, &TForm1::Closed);
    QString question;
    // No language file is written, so the save question comes in German.
    AnswerNextMessageBox(QMessageBox::No, &question);
    // The first close only stops the run and refuses. Closed is emitted later, by a second pass
    // that asks nothing although the sheet still holds objects.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(question, QStringLiteral("Möchten Sie die aktuelle Schaltung speichern?"));
    EXPECT_FALSE(f.Simulation().SimulationRunning());
    EXPECT_EQ(closed.count(), 0);
    // The second pass asks nothing, although the sheet holds objects.
    EXPECT_TRUE(closed.wait(3000));
    EXPECT_FALSE(f.isVisible());

    // The options were written on the way out.
    IniFile ini(WinPath::Join(ProgramFolder(), QStringLiteral("Settings/EXPZEN.INI")), false);
    // The options were written on the way out. FPX 185 matches the default front panel bounds
    // checked in the next test.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("OPTIONS"), QStringLiteral("RASTER")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("HAUPTFENSTER"), QStringLiteral("MAX")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("OPTIONS"), QStringLiteral("FPX"), 0), 185);
}

TEST_F(MainWindowTest, OptionsFileDefaultsAndValues)
{
    {
        // First session without options: maximised, hints on, grid hidden, FPGrid 16, and macros
        // in the program folder.
        TForm1 &f = Open();
        EXPECT_TRUE(f.isMaximized());
        EXPECT_TRUE(f.HintBtn->isChecked());
        EXPECT_FALSE(f.RootSheet->GridVisible);
        EXPECT_EQ(f.Options.FPGrid, 16);
        EXPECT_EQ(f.Options.FPGridColor, 12632256);
        EXPECT_EQ(f.Options.FPBounds, QRect(185, 80, 300, 200));
        EXPECT_EQ(f.MacroFolder, ProgramFolder());
        // Destroying the window writes the options file that is edited below.
        form.reset();
    }
    IniFile ini(WinPath::Join(ProgramFolder(), QStringLiteral("Settings/EXPZEN.INI")));
    ini.WriteBool(QStringLiteral("OPTIONS"), QStringLiteral("RASTER"), true);
    ini.WriteBool(QStringLiteral("OPTIONS"), QStringLiteral("COMPONENTHINT"), false);
    ini.WriteBool(QStringLiteral("HAUPTFENSTER"), QStringLiteral("MAX"), false);
    // With no MACROS entry, the existing MAKROS/TTL folder becomes the macro folder; before it
    // existed, the program folder was used.
    ini.DeleteKey(QStringLiteral("DIRECTORIES"), QStringLiteral("MACROS"));
    ASSERT_TRUE(ini.UpdateFile());
    QDir(ProgramFolder()).mkpath(QStringLiteral("MAKROS/TTL"));
    TForm1 &f = Open();
    EXPECT_FALSE(f.isMaximized());
    EXPECT_TRUE(f.RootSheet->GridVisible);
    EXPECT_TRUE(f.Act.SB_Raster->isChecked());
    EXPECT_FALSE(f.HintBtn->isChecked());
    EXPECT_FALSE(f.RootSheet->ComponentHintsOn);
    EXPECT_EQ(f.MacroFolder, ProgramFolder() + QStringLiteral("MAKROS/TTL/"));
}

// The panel's grid spacing from the options: 4, 8, 16 and 32 press their
// button and snap to it; any other spacing leaves every spacing button and
// the grid button up. A spacing button pressed afterwards is the only one
// down.
TEST_F(MainWindowTest, TheStoredGridSpacingPressesItsButtonOrNone)
{
    const QString options = WinPath::Join(ProgramFolder(), QStringLiteral("Settings/EXPZEN.INI"));
    const struct {
        int stored;
        const char *down; // the spacing button down, or none
    } cases[] = {{4, "4"}, {8, "8"}, {16, "16"}, {32, "32"}, {12, nullptr}, {0, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        {
            IniFile ini(options);
            // The stored spacing is rewritten before every session, since the previous session's
            // close may have stored another value.
            ini.WriteInteger(QStringLiteral("OPTIONS"), QStringLiteral("FPGrid"), c.stored);
            ASSERT_TRUE(ini.UpdateFile());
        }
        TForm1 &f = Open();
        TFrontplatte &panel = *f.FrontPanel();
        QStringList down;
        for (const QToolButton *b : panel.SB_R)
            if (b->isChecked())
                down << b->text();
        EXPECT_EQ(down, c.down ? QStringList{QString::fromLatin1(c.down)} : QStringList{});
        // The snap button is down exactly when a spacing button is.
        EXPECT_EQ(panel.SB_Raster->isChecked(), c.down != nullptr);
        if (!c.down) {
            // Snapping on, then a spacing chosen: that one alone is down.
            QTest::mouseClick(panel.SB_Raster, Qt::LeftButton);
            // SB_R[1] is the "8" button.
            QTest::mouseClick(panel.SB_R[1], Qt::LeftButton);
            down.clear();
            for (const QToolButton *b : panel.SB_R)
                if (b->isChecked())
                    down << b->text();
            EXPECT_EQ(down, QStringList{QStringLiteral("8")});
        }
        form.reset();
    }
}

// Closing the editor keeps where the front panel window was: its bounds, or
// that it was maximised (with the bounds it returns to); the next session
// opens it there.
TEST_F(MainWindowTest, ClosingKeepsTheFrontPanelWindowsPlace)
{
    const QString options = WinPath::Join(ProgramFolder(), QStringLiteral("Settings/EXPZEN.INI"));
    // Reads the stored front panel place, using 0 or false for any entry that is missing.
    const auto place = [&] {
        IniFile ini(options, false);
        const QString o = QStringLiteral("OPTIONS");
        return std::make_pair(ini.ReadBool(o, QStringLiteral("FPMAX"), false),
                              QRect(ini.ReadInteger(o, QStringLiteral("FPX"), 0), ini.ReadInteger(o, QStringLiteral("FPY"), 0),
                                    ini.ReadInteger(o, QStringLiteral("FPW"), 0), ini.ReadInteger(o, QStringLiteral("FPH"), 0)));
    };
    // Bounds that differ from the default 185, 80, 300, 200.
    const QRect moved(310, 140, 420, 260);
    {
        TForm1 &f = Open();
        f.FrontPanel()->setGeometry(moved);
        ASSERT_TRUE(f.close());
        form.reset();
    }
    // After the first session: not maximised, with the moved bounds.
    EXPECT_EQ(place(), std::make_pair(false, moved));
    {
        TForm1 &f = Open();
        EXPECT_EQ(f.FrontPanel()->geometry(), moved);
        f.FrontPanel()->showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(f.FrontPanel()->isMaximized());
        ASSERT_TRUE(f.close());
        form.reset();
    }
    // When maximised, the stored bounds stay the ones the panel returns to.
    EXPECT_EQ(place(), std::make_pair(true, moved));
    TForm1 &f = Open();
    EXPECT_TRUE(f.FrontPanel()->isMaximized());
}

TEST_F(MainWindowTest, SpeedSettingChoosesTheSpeedBoxEntry)
{
    // Fast set to false in SPEED.INI selects the slow entry and clears FastSpeed.
    IniFile speed(WinPath::Join(ProgramFolder(), QStringLiteral("Settings/SPEED.INI")));
    speed.WriteBool(QStringLiteral("Speed"), QStringLiteral("Fast"), false);
    ASSERT_TRUE(speed.UpdateFile());
    TForm1 &f = Open();
    EXPECT_EQ(f.cbSpeed->currentIndex(), TSimulationControl::kSpeedSlow);
    EXPECT_FALSE(f.Simulation().FastSpeed);
}

} // namespace
