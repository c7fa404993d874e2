// The editor's commands on the current sheet: edit modes, selection, order,
// zoom, grid, hints, sheet tabs and the window's keys.
#include "core/program/Release.h"
#include "app/HintBox.h"
#include "core/widgets/InfoDlg.h"
#include "app/Main.h"
#include "app/HelpClass.h"
#include "app/PlatineEditor.h"
#include "app/PlatineView.h"
#include "app/ScreenCursors.h"
#include "core/library/BiboLibrary.h"
#include "core/model/Bt_pin.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "core/program/Publics.h"
#include "core/simulation/SimulationControl.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>

namespace {

// SetEditMode looks a row up by its tag and ApplyEditMode looks it up by its mode, so a sheet mode
// with no row here (text or place mode) has no button and no cursor of its own.
struct ModeOfButton {
    int tag;
    uint8_t mode;
    int cursor;
};

// Edit-mode buttons: tag, sheet mode, cursor.
constexpr ModeOfButton kModes[] = {
    {1, TPlatine::ModeSelect, ScreenCursors::Default},
    {2, TPlatine::ModeZoom, ScreenCursors::Lupe},
    {3, TPlatine::ModeWire, ScreenCursors::None},
};

// A text field with the focus (the quick search, the macro folder) keeps
// its editing keys: select all, copy, paste, cut and delete act on its
// text, not on the circuit.
bool TextFieldKeepsKey(const QKeyEvent &key)
{
    // Only the widget holding the keyboard focus counts, not the watched object; with no focus
    // widget every cast gives null and the key is not kept.
    const QWidget *focus = QApplication::focusWidget();
    const bool textField = qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus) ||
                           qobject_cast<const QTextEdit *>(focus) || qobject_cast<const QPlainTextEdit *>(focus);
    // Both the standard Delete sequence and the plain Del key count as editing keys of the field.
    return textField && (key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy) ||
                         key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) ||
                         key.matches(QKeySequence::Delete) || key.key() == Qt::Key_Delete);
}

} // namespace

// --- Edit modes -----------------------------------------------------------------

void TForm1::SetEditMode(int tag)
{
    // Only the row whose tag matches acts; an unknown tag changes nothing, not even the cursor.
    for (const ModeOfButton &m : kModes) {
        if (m.tag != tag)
            continue;
        // Checking the button keeps the group's pressed button in step when the mode is set from
        // code, as ApplyEditMode does; a tag with no button in the group is skipped.
        if (QAbstractButton *b = m_modeGroup->button(tag))
            b->setChecked(true);
        // Every sheet takes the mode, not just the current one, so a later tab switch through
        // ShowSheet finds the same mode and keeps the same button.
        for (TPlatine *sheet : SheetList) {
            sheet->Mode = m.mode;
            sheet->PreviousMode = m.mode;
        }
        PlatineScrollbox->viewport()->setCursor(ScreenCursors::Get(m.cursor));
    }
}

// Maps the current sheet's mode back to its button, and from there to every sheet and the cursor
// through SetEditMode; a mode with no row in kModes leaves all of these as they are, and a null
// current sheet does nothing.
void TForm1::ApplyEditMode()
{
    if (!CurrentSheet)
        return;
    for (const ModeOfButton &m : kModes)
        if (m.mode == CurrentSheet->Mode)
            SetEditMode(m.tag);
}

void TForm1::TextMode()
{
    // Unlike SetEditMode, only the current sheet enters text mode and no mode button is checked;
    // CurrentSheet must not be null here.
    CurrentSheet->Mode = TPlatine::ModeText;
    PlatineScrollbox->viewport()->setCursor(ScreenCursors::Get(ScreenCursors::Text));
}

// --- Selection and order ----------------------------------------------------------

void TForm1::SelectAll()
{
    // Selects object by object; the repaint and the button update come once, after the loop.
    for (const auto &o : CurrentSheet->Objects())
        CurrentSheet->SetObjectSelected(o.get(), true);
    CurrentSheet->Repaint();
    UpdateEditButtons();
}

void TForm1::DeleteCommand()
{
    // The Del key of another window (the front panel) is not ours; and a
    // running design keeps its objects (its run lists point at them).
    if ((!isActiveWindow() && QApplication::activeWindow()) || MainState::SimulationRunning)
        return;
    CurrentSheet->DeleteSelection();
    CurrentSheet->Repaint();
    UpdateEditButtons();
}

void TForm1::CleanUp()
{
    CurrentSheet->DeselectAll();
    // The loop body is empty because the call does the work: it repeats SelectNextDanglingWire
    // until it returns false, on a selection cleared just before.
    while (CurrentSheet->SelectNextDanglingWire()) {
    }
    CurrentSheet->Repaint();
    UpdateEditButtons();
}

void TForm1::ToFront()
{
    CurrentSheet->BringToFront();
    CurrentSheet->Repaint();
}

void TForm1::ToBack()
{
    CurrentSheet->SendToBack();
    CurrentSheet->Repaint();
}

void TForm1::Flip()
{
    CurrentSheet->MirrorSelected();
    CurrentSheet->Repaint();
}

void TForm1::EditMacro()
{
    // The first selected macro in object order is opened and the search stops; with no selected
    // macro nothing happens.
    for (const auto &o : CurrentSheet->Objects()) {
        if (auto *macro = dynamic_cast<TMakro *>(o.get()); macro && macro->Selected) {
            OpenMacroSheet(macro);
            return;
        }
    }
}

// --- Zoom, grid, hints, library ------------------------------------------------------

void TForm1::ZoomCommand(int which)
{
    // The zoom centre is the viewport's middle in view pixels, e.g. (400,300) for an 800x600
    // viewport; only zoom in and zoom out use it.
    const QPoint middle(PlatineScrollbox->viewport()->width() / 2, PlatineScrollbox->viewport()->height() / 2);
    switch (which) {
    case ImageLists::ZoomPlus: CurrentSheet->ZoomIn(middle); break;
    case ImageLists::ZoomMinus: CurrentSheet->ZoomOut(middle); break;
    case ImageLists::ZoomAll: CurrentSheet->FitSheet(); break;
    case ImageLists::ZoomObjects: CurrentSheet->FitObjects(false); break;
    case ImageLists::ZoomMarked: CurrentSheet->FitObjects(true); break;
    // An unknown command returns before the scrollbox follows and the sheet repaints.
    default: return;
    }
    // The scrollbox is brought in line with the sheet's new view before the repaint.
    PlatineScrollbox->FollowSheetView();
    CurrentSheet->Repaint();
}

void TForm1::SB_RasterClick()
{
    RootSheet->GridVisible = !RootSheet->GridVisible;
    // Every sheet draws the grid of the root sheet.
    for (TPlatine *sheet : SheetList)
        sheet->GridVisible = RootSheet->GridVisible;
    // The action's checked state mirrors the root sheet's flag after the toggle.
    Act.SB_Raster->setChecked(RootSheet->GridVisible);
    CurrentSheet->Repaint();
}

void TForm1::HintBtnClick()
{
    // The flag is read from the button's checked state, not toggled, so it cannot drift from the
    // button.
    ComponentHintsOn = HintBtn->isChecked();
    for (TPlatine *sheet : SheetList)
        sheet->ComponentHintsOn = ComponentHintsOn;
    // Turning hints off also hides a hint that is showing at that moment.
    if (!ComponentHintsOn)
        HintBox->hide();
}

void TForm1::HintsClick()
{
    // eventFilter reads this flag: while it is false, tooltips of this window's widgets are
    // swallowed.
    m_tipsOn = !m_tipsOn;
}

void TForm1::CloseBiboClick()
{
    // The panel and the button text change together: "<<<" while the library shows, ">>>" while it
    // is hidden.
    const bool show = !P_Bibo->isVisible();
    P_Bibo->setVisible(show);
    CloseBibo->setText(show ? QStringLiteral("<<<") : QStringLiteral(">>>"));
}

void TForm1::HelpClick()
{
    // Class help needs exactly one selected object that is a TIOBauteil; SingleSelected is only
    // called when the count is one, and a null result fails the cast below.
    TBauteil *single = CurrentSheet->SelectedCount() == 1 ? CurrentSheet->SingleSelected() : nullptr;
    if (dynamic_cast<TIOBauteil *>(single))
        Publics::ShowClassHelp(HelpClassOf(*single), single->HelpId);
    else
        Publics::ShowHelp(0); // the table of contents
}

void TForm1::InfoClick()
{
    // The dialog is modal: exec returns only when it is closed.
    TInfoDlg about(this);
    about.LoadTitlePicture(ProgramFolder);
    about.exec();
}

QPoint TForm1::MiddleOfView() const
{
    // View pixels are turned into sheet coordinates and then snapped, so a component placed here
    // lands on a grid point.
    const QPoint middle(PlatineScrollbox->viewport()->width() / 2, PlatineScrollbox->viewport()->height() / 2);
    return CurrentSheet->SnapToGrid(CurrentSheet->ToSheet(middle));
}

TIOBauteil *TForm1::PlaceComponent(const QString &className)
{
    return PlaceComponent(className, MiddleOfView());
}

TIOBauteil *TForm1::PlaceComponent(const QString &className, const QPoint &sheetPoint)
{
    // Nothing is placed while a simulation runs.
    if (MainState::SimulationRunning)
        return nullptr;
    auto object = ClassRegistry::Instance().CreateRegistered(className);
    auto *component = dynamic_cast<TIOBauteil *>(object.get());
    // A class that is not registered, or is not a TIOBauteil, returns null; the object is then
    // destroyed together with the owning pointer.
    if (!component)
        return nullptr;
    // Ownership passes from the registry's pointer to the new one only after the cast has
    // succeeded, so the object is neither freed twice nor lost.
    object.release();
    return PlaceAt(std::unique_ptr<TIOBauteil>(component), sheetPoint);
}

TIOBauteil *TForm1::PlaceAt(std::unique_ptr<TIOBauteil> component, const QPoint &sheetPoint)
{
    // MoveBy takes an offset, hence the difference: a component at (10,20) placed at (100,60)
    // moves by (90,40).
    component->MoveBy(sheetPoint.x() - component->X, sheetPoint.y() - component->Y);
    // Clearing the old selection first leaves the new component as the only selected object, which
    // SearchAddClick relies on when it copies and deletes the selection.
    CurrentSheet->DeselectAll();
    // The sheet takes ownership and returns the pointer it keeps; the panel is told of the
    // component before it is selected.
    TIOBauteil *placed = CurrentSheet->AddComponent(std::move(component));
    PanelComponentAdded(CurrentSheet, placed);
    CurrentSheet->SetObjectSelected(placed, true);
    CurrentSheet->Repaint();
    UpdateEditButtons();
    return placed;
}

void TForm1::DropWhatHangs()
{
    // Only place mode has something hanging at the pointer, and it is cancelled before a new pick
    // replaces it.
    if (CurrentSheet->Mode == TPlatine::ModePlace)
        PlatineScrollbox->Editor()->CancelPlacing();
}

void TForm1::LibraryComponentPicked(const QByteArray &stream)
{
    if (MainState::SimulationRunning)
        return;
    DropWhatHangs();
    // The flag is set before the paste so the paste already sees it; a failed paste clears it, so
    // no stale flag remains.
    CurrentSheet->PlacingFromLibrary = true;
    if (!CurrentSheet->PasteFromStream(stream, Release::WriteVersion()))
        CurrentSheet->PlacingFromLibrary = false;
    UpdateEditButtons();
}

void TForm1::LibraryMacroPicked(const QString &macroFile)
{
    if (MainState::SimulationRunning)
        return;
    DropWhatHangs();
    // Picked as any library entry: the button is still down over the
    // library, so the pointer stays free to leave it.
    CurrentSheet->PlacingFromLibrary = true;
    // The project files are pointed at the current sheet before the import, which targets this
    // sheet.
    m_files->CurrentSheet = CurrentSheet;
    TMakro *macro = m_files->ImportMacroFile(macroFile, true, *CurrentSheet);
    // The flag is kept only when the import left the sheet in place mode.
    if (CurrentSheet->Mode != TPlatine::ModePlace)
        CurrentSheet->PlacingFromLibrary = false;
    // A null macro means the import failed and there is nothing to take.
    if (macro)
        TakeImportedMacro(macro);
    UpdateEditButtons();
}

TIOBauteil *TForm1::PlaceLibraryEntry(const QString &classEntry)
{
    // A hardware entry names its device: a host holding a new one.
    const QString deviceClass = TBiboSearch::DeviceClassOf(classEntry);
    // An entry with no device class is an ordinary class name and is placed by name.
    if (deviceClass.isEmpty())
        return PlaceComponent(classEntry);
    // While running, or without the host hook, a hardware entry places nothing.
    if (MainState::SimulationRunning || !Hooks.CreateHardwareHost)
        return nullptr;
    std::unique_ptr<TIOBauteil> host = Hooks.CreateHardwareHost(deviceClass);
    return host ? PlaceAt(std::move(host), MiddleOfView()) : nullptr;
}

void TForm1::SearchAddClick(const QString &classEntry)
{
    if (MainState::SimulationRunning)
        return;
    DropWhatHangs();
    // If nothing was placed, nothing is copied.
    if (!PlaceLibraryEntry(classEntry))
        return;
    // Through the copy buffer, so that it hangs at the pointer for placing
    // (a host gets its pins again from its record).
    CopyToClipboard();
    // The placed original is still the only selected object, so deleting the selection leaves only
    // the pasted copy.
    CurrentSheet->DeleteSelection();
    CurrentSheet->PasteFromStream(ClipboardStream, Release::WriteVersion());
    CurrentSheet->Repaint();
    UpdateEditButtons();
}

// --- Sheet tabs --------------------------------------------------------------------

void TForm1::ShowSheet(int index)
{
    // An index out of range is ignored, e.g. -1 from a tab bar with no current tab.
    if (index < 0 || index >= int(SheetList.size()))
        return;
    TPlatine *next = SheetList[size_t(index)];
    // Only a different sheet swaps visibility and the view; showing the current sheet again still
    // updates the files, the tab, the hook and the buttons.
    if (next != CurrentSheet) {
        CurrentSheet->Visible = false;
        CurrentSheet = next;
        CurrentSheet->Visible = true;
        PlatineScrollbox->SetSheet(CurrentSheet);
        // The newly shown sheet's mode decides the checked button and the cursor.
        ApplyEditMode();
    }
    if (m_files)
        m_files->CurrentSheet = CurrentSheet;
    // The tab is set only when it differs from the index.
    if (TabSet->currentIndex() != index)
        TabSet->setCurrentIndex(index);
    if (Hooks.SheetShown)
        Hooks.SheetShown(*CurrentSheet);
    UpdateEditButtons();
    // Saving is enabled only while the sheet at index 0 is shown.
    Act.Save->setEnabled(index == 0);
}

void TForm1::NextSheet()
{
    // With a single sheet there is nothing to cycle to.
    if (SheetList.size() < 2)
        return;
    // The index wraps around: with three sheets, index 2 goes to (2+1)%3 = 0.
    ShowSheet((TabSet->currentIndex() + 1) % int(SheetList.size()));
}

void TForm1::CloseMacroSheet()
{
    const int index = TabSet->currentIndex();
    // The first sheet (index 0) and "no tab" (-1) are never closed.
    if (index <= 0)
        return;
    // A neighbour is shown before the removal: the next tab if there is one, else the previous
    // one. Closing index 2 of three shows index 1.
    ShowSheet(index + 1 < int(SheetList.size()) ? index + 1 : index - 1);
    RemoveSheetTab(index);
    // Save is checked again after the removal because the tab indices have shifted.
    Act.Save->setEnabled(TabSet->currentIndex() == 0);
}

// --- Keys --------------------------------------------------------------------------

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // While the latch is set, further Ctrl commands are refused until a key is released, so
    // holding a combination runs it once.
    if (!isActiveWindow() || CtrlKeyLatch)
        return false;
    switch (key) {
    case Qt::Key_Escape: m_simulation->PanelStopRequest(); return true;
    case Qt::Key_Delete:
        // Ctrl+Del falls through to the Ctrl switch, where it matches no case, so it clears the
        // latch and is not handled.
        if (modifiers & Qt::ControlModifier)
            break;
        DeleteCommand();
        return true;
    case Qt::Key_F1: HelpClick(); return true;
    case Qt::Key_F9: m_simulation->PanelStartRequest(); return true;
    case Qt::Key_F12: ShowFrontPanelWindow(); return true;
    default: break;
    }
    if (!(modifiers & Qt::ControlModifier))
        return false;
    // The latch is set before the dispatch; the default case clears it again for a Ctrl key that
    // is no command.
    CtrlKeyLatch = true;
    switch (key) {
    case Qt::Key_Tab: NextSheet(); return true;
    case Qt::Key_A: SelectAll(); return true;
    case Qt::Key_C: CopyCommand(); return true;
    case Qt::Key_D: DuplicateCommand(); return true;
    case Qt::Key_V: PasteCommand(); return true;
    case Qt::Key_X: CutCommand(); return true;
    case Qt::Key_F4: CloseMacroSheet(); return true;
    default: CtrlKeyLatch = false; return false;
    }
}

// Any key release ends the latch.
void TForm1::FormKeyUp() { CtrlKeyLatch = false; }

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse moves over the Start button go to the simulation and are not consumed.
    if (watched == SB_Start && event->type() == QEvent::MouseMove) {
        m_simulation->SB_StartMouseMove();
        return false;
    }
    const QEvent::Type type = event->type();
    // A wheel event is consumed only when FormMouseWheel reports that it handled it.
    if (type == QEvent::Wheel && FormMouseWheel(watched, static_cast<QWheelEvent *>(event)))
        return true;
    // A component hint belongs to the object under the pointer: it goes when
    // the pointer leaves the sheet.
    if (type == QEvent::Leave && watched == PlatineScrollbox->viewport() && !MainState::SimulationRunning)
        HintBox->hide();
    // During a run the sheets take no editing: the view is a zoom tool.
    if (watched == PlatineScrollbox->viewport() && MainState::SimulationRunning && CurrentSheet &&
        RunTimeViewEvent(event))
        return true;
    // Tooltips are swallowed only for widgets of this window; those of other windows pass.
    if (type == QEvent::ToolTip && !m_tipsOn) {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->window() == this;
    }
    // Only key events go on from here; all other events go to the base filter.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    // Keys of other windows are left alone.
    if (!widget || widget->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Shift, Ctrl and Alt on their own are no commands and end no latch.
    if (key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift || key->key() == Qt::Key_Alt ||
        key->key() == Qt::Key_Meta)
        return false;
    // Auto-repeated releases are ignored, so holding a key does not end the latch.
    if (type == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            FormKeyUp();
        return false;
    }
    // This set must match the Ctrl cases of FormKeyDown; a key added to one must also be added to
    // the other.
    const bool ctrlCombination = (key->modifiers() & Qt::ControlModifier) &&
                                 (key->key() == Qt::Key_Tab || key->key() == Qt::Key_A || key->key() == Qt::Key_C ||
                                  key->key() == Qt::Key_D || key->key() == Qt::Key_V || key->key() == Qt::Key_X ||
                                  key->key() == Qt::Key_F4);
    const bool plainKey = key->key() == Qt::Key_Escape || key->key() == Qt::Key_F1 || key->key() == Qt::Key_F9 ||
                          key->key() == Qt::Key_F12 ||
                          (key->key() == Qt::Key_Delete && !(key->modifiers() & Qt::ControlModifier));
    // Other keys, and editing keys of a focused text field, pass through. A Ctrl press that is no
    // command clears the latch, so the next Ctrl command is not blocked.
    if ((!ctrlCombination && !plainKey) || TextFieldKeepsKey(*key)) {
        if (type == QEvent::KeyPress && (key->modifiers() & Qt::ControlModifier))
            CtrlKeyLatch = false;
        return false;
    }
    // The window previews these keys: they reach it before any shortcut or
    // control, once per press for the Ctrl combinations.
    if (type == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as a KeyPress instead of firing a
        // shortcut; that KeyPress then reaches FormKeyDown below.
        event->accept();
        return true;
    }
    // True is returned whatever FormKeyDown reports, so these keys never reach the focused widget.
    FormKeyDown(key->key(), key->modifiers());
    return true;
}
