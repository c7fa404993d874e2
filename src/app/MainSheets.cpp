// What the main window does when a sheet reports: new and removed
// components, macro sheets in tabs, view changes, the context menu, hints and
// the edit tools that follow the selection.
#include "app/HintBox.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "app/ScreenCursors.h"
#include "core/model/Bt_pin.h"
#include "core/model/Makro.h"
#include "core/program/MainState.h"
#include "core/model/ObjectKinds.h"
#include "hardware/dde/DdeServices.h"
#include "core/sheet/Platine.h"
#include "core/text/LineBreaks.h"
#include "core/text/Sprachen.h"
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>

namespace {

// Macro pins were deleted on this inner sheet: the macro takes its pins again
// once the deletion has finished, so the names follow the remaining pins.
const char *kPinsChanged = "zenMacroPinsChanged";

} // namespace

// The first sheet made becomes its own root; every later sheet points at that root and copies its
// grid setting.
std::unique_ptr<TPlatine> TForm1::CreateSheet()
{
    auto sheet = std::make_unique<TPlatine>();
    sheet->ClipboardStream = &ClipboardStream;
    sheet->Mode = TPlatine::ModeSelect;
    sheet->PreviousMode = TPlatine::ModeSelect;
    sheet->ComponentHintsOn = ComponentHintsOn;
    sheet->RootSheet = RootSheet ? RootSheet : sheet.get();
    sheet->Services.dde = &DdeServices::Instance();
    if (RootSheet)
        sheet->GridVisible = RootSheet->GridVisible;
    // The size must be set before FitObjects, which lays the view out against it.
    sheet->ParentSize = PlatineScrollbox->viewport()->size();
    sheet->FitObjects(false);
    sheet->OnAskYesNo = [this](const QString &caption, const QString &text) {
        return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    ConnectSheet(sheet.get());
    return sheet;
}

// UniqueConnection lets this run more than once for the same sheet, as HandleNewMacro and
// OpenMacroSheet both do, without any slot firing twice.
void TForm1::ConnectSheet(TPlatine *sheet)
{
    const auto unique = Qt::UniqueConnection;
    connect(sheet, &TPlatine::OnChange, this, &TForm1::FollowSheetView, unique);
    connect(sheet, &TPlatine::OnPopupRequest, this, &TForm1::ShowSheetMenu, unique);
    connect(sheet, &TPlatine::OnModeChange, this, &TForm1::ApplyEditMode, unique);
    connect(sheet, &TPlatine::OnAktTools, this, &TForm1::SheetToolsChanged, unique);
    connect(sheet, &TPlatine::OnNeuesBauteil, this, &TForm1::HandleNewComponent, unique);
    connect(sheet, &TPlatine::OnEntferneBauteil, this, &TForm1::HandleRemovedComponent, unique);
    connect(sheet, &TPlatine::OnWriteFPDaten, this, &TForm1::WriteComponentElement, unique);
    connect(sheet, &TPlatine::OnNeuesMakro, this, &TForm1::HandleNewMacro, unique);
    connect(sheet, &TPlatine::HintMessage, this, &TForm1::ShowComponentHint, unique);
    // OnModeChange drives two slots: the edit mode, and hiding the hint when the new mode allows
    // none.
    connect(sheet, &TPlatine::OnModeChange, this, &TForm1::HideComponentHintWhileEditing, unique);
}

// Ignores reports from sheets other than the current one; a direct call has no sender and always
// passes.
void TForm1::FollowSheetView()
{
    if (sender() && sender() != CurrentSheet)
        return;
    PlatineScrollbox->FollowSheetView();
}

// Consumes the flag that HandleRemovedComponent sets. It clears the flag first so the macro takes
// its pins only once, then redraws the macro on the sheet that holds it.
void TForm1::SheetToolsChanged()
{
    auto *sheet = qobject_cast<TPlatine *>(sender());
    if (sheet && sheet->property(kPinsChanged).toBool()) {
        sheet->setProperty(kPinsChanged, false);
        if (auto *macro = dynamic_cast<TMakro *>(sheet->OwnerMacro)) {
            macro->UpdatePinsFromInnerSheet();
            if (TPlatine *holding = macro->HoldingSheet())
                holding->RedrawObject(macro);
        }
    }
    UpdateEditButtons();
}

// --- Components read, written and removed -------------------------------------------

void TForm1::HandleNewComponent(TPlatine *sheet, TIOBauteil *component, ValueReader *, int)
{
    // The element part of a record was read by the panel's stream services;
    // a component placed without a record gets its element here.
    PanelComponentAdded(sheet, component);
}

// Left empty on purpose: it accepts the sheet's write request, and nothing is written.
void TForm1::WriteComponentElement(TPlatine *, TIOBauteil *, ValueWriter *)
{
    // Components have no panel elements before the front panel exists.
}

// Walks SheetList downward from the last index to 1, so erasing a tab does not shift the indexes
// still to visit, and tab 0, the root, is never removed.
void TForm1::HandleRemovedComponent(TPlatine *sheet, TIOBauteil *component)
{
    if (auto *macro = dynamic_cast<TMakro *>(component)) {
        // Its inner sheet, and every sheet opened inside it, leave the tabs.
        if (TPlatine *inner = macro->InnerSheet()) {
            for (int i = int(SheetList.size()) - 1; i > 0; --i) {
                // Follows the ParentSheet chain, so a tab is closed when its sheet is the inner
                // sheet or any sheet opened inside it.
                for (TPlatine *s = SheetList[size_t(i)]; s; s = s->ParentSheet) {
                    if (s == inner) {
                        RemoveSheetTab(i);
                        break;
                    }
                }
            }
        }
    }
    PanelComponentRemoved(component);
    // Flags the sheet only for a macro pin deleted on a macro's inner sheet; the pins are taken
    // again once SheetToolsChanged sees the flag.
    if (sheet->DeletingMacroPin && sheet->OwnerMacro && ObjectKinds::IsMacroPin(component))
        sheet->setProperty(kPinsChanged, true);
}

// Components other than macros are ignored.
void TForm1::HandleNewMacro(TIOBauteil *macro, ValueReader *, TPlatine *sheet)
{
    auto *m = dynamic_cast<TMakro *>(macro);
    if (!m)
        return;
    m->OnOpen = [this](TMakro *opened) { OpenMacroSheet(opened); };
    m->OnRenamed = [this](TMakro *renamed) { ShowMacroName(renamed); };
    PanelMacroAdded(m, sheet);
    TPlatine *inner = m->InnerSheet();
    if (!inner)
        return;
    // The inner sheet was read before it could report to us: its own macros
    // are bound here.
    ConnectSheet(inner);
    // Recurses through HandleNewMacro, so macros nested at any depth get their callbacks and
    // connections.
    BindMacros(inner);
}

void TForm1::BindMacros(TPlatine *sheet)
{
    for (const auto &o : sheet->Objects())
        if (auto *macro = dynamic_cast<TMakro *>(o.get()))
            HandleNewMacro(macro, nullptr, sheet);
}

// --- Macro sheets in tabs -------------------------------------------------------------

void TForm1::ShowMacroName(TMakro *macro)
{
    // Renames the tab of the macro's inner sheet if it is open; index 0 is the root and is
    // skipped.
    CurrentSheet->RedrawObject(macro);
    for (size_t i = 1; i < SheetList.size(); ++i)
        if (SheetList[i] == macro->InnerSheet())
            TabSet->setTabText(int(i), macro->MacroName);
}

void TForm1::OpenMacroSheet(TMakro *macro)
{
    TPlatine *inner = macro->InnerSheet();
    if (!inner)
        return;
    // A sheet that already has a tab is only brought to the front.
    const int index = SheetIndex(inner);
    if (index >= 0) {
        ShowSheet(index);
        return;
    }
    ConnectSheet(inner);
    inner->ClipboardStream = &ClipboardStream;
    // A newly opened sheet takes the root's question callback and grid, and the current sheet's
    // mode, so the chosen tool carries over.
    inner->OnAskYesNo = RootSheet->OnAskYesNo;
    inner->ComponentHintsOn = ComponentHintsOn;
    inner->GridVisible = RootSheet->GridVisible;
    inner->Mode = CurrentSheet->Mode;
    inner->PreviousMode = CurrentSheet->PreviousMode;
    inner->ParentSize = PlatineScrollbox->viewport()->size();
    inner->DeselectAll();
    inner->FitObjects(false);
    // SheetList and the tabs grow together, so tab i always shows SheetList[i]; RemoveSheetTab
    // relies on this.
    SheetList.push_back(inner);
    TabSet->addTab(macro->MacroName);
    ShowSheet(int(SheetList.size()) - 1);
}

void TForm1::ShowMacroPages(TPlatine *)
{
    // Macro pages are parts of the front panel, which joins later.
}

// Returns -1 for a sheet that has no tab.
int TForm1::SheetIndex(const TPlatine *sheet) const
{
    for (size_t i = 0; i < SheetList.size(); ++i)
        if (SheetList[i] == sheet)
            return int(i);
    return -1;
}

// The root at index 0 and any index out of range are ignored.
void TForm1::RemoveSheetTab(int index)
{
    if (index <= 0 || index >= int(SheetList.size()))
        return;
    TPlatine *sheet = SheetList[size_t(index)];
    // Switches away before the erase so that CurrentSheet never points at a sheet that is no
    // longer listed.
    if (sheet == CurrentSheet)
        ShowSheet(index - 1);
    SheetList.erase(SheetList.begin() + index);
    sheet->Visible = false;
    // The blocker keeps removeTab from sending a tab change; the tab is then set to the current
    // sheet's index.
    const QSignalBlocker block(TabSet);
    TabSet->removeTab(index);
    TabSet->setCurrentIndex(SheetIndex(CurrentSheet));
}

// --- Menus and hints --------------------------------------------------------------------

void TForm1::ShowSheetMenu()
{
    // Enables the context menu's actions from the current selection and the clipboard before
    // showing it at the pointer.
    TPlatine *sheet = CurrentSheet;
    const bool any = sheet->AnySelected();
    for (QAction *a : {Act.PopDelete, Act.PopToFront, Act.PopToBack})
        a->setEnabled(any);
    for (QAction *a : {Act.PopCut, Act.PopCopy, Act.PopDuplicate})
        a->setEnabled(any && ClipboardAvailable());
    Act.PopPaste->setEnabled(ClipboardAvailable() && sheet->ClipboardHasData());
    Act.PopProperties->setEnabled(sheet->CanEditProperties());
    Act.PopFlip->setEnabled(sheet->OneComponentSelected());
    Act.PopEditMacro->setEnabled(sheet->OneMacroSelected());
    // The help entry is shown only when exactly one object is selected and that object is a
    // component.
    auto *component = sheet->SelectedCount() == 1 ? dynamic_cast<TIOBauteil *>(sheet->SingleSelected()) : nullptr;
    Act.PopHelp->setVisible(component != nullptr);
    // Needs the hook to be set and to return true for this component.
    Act.PopMoreInfo->setVisible(component && Hooks.IsHardwareComponent && Hooks.IsHardwareComponent(*component));
    if (component) {
        const QString name = LineBreaks::OneLine(component->BiboName());
        Act.PopHelp->setText(Sprachen::Pick(QStringLiteral("Hilfe zu ´"), QStringLiteral("Help for ´"),
                                            QStringLiteral("Aide pour ´")) +
                             name + QStringLiteral("´"));
    }
    // Hides the hint so it does not cover the menu.
    HintBox->hide();
    BauteilMenu->popup(QCursor::pos());
}

bool TForm1::ComponentHintAllowed() const
{
    // Not over a wire being drawn or a component being moved, nor under an
    // open menu.
    return CurrentSheet && CurrentSheet->Mode == TPlatine::ModeSelect && !CurrentSheet->Dragging &&
           !QApplication::activePopupWidget();
}

void TForm1::HideComponentHintWhileEditing()
{
    if (!ComponentHintAllowed())
        HintBox->hide();
}

// An empty text, or a state that allows no hint, hides the box.
void TForm1::ShowComponentHint(const QString &text)
{
    if (text.isEmpty() || !ComponentHintAllowed()) {
        HintBox->hide();
        return;
    }
    HintBox->SetHintText(text);
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    // For a window 800 pixels wide and a box 200 wide, a pointer at x 700 gives 900 > 790, so left
    // becomes 590.
    int left = pointer.x();
    // Keep 10 pixels between the box and the window's right edge.
    if (left + HintBox->width() > width() - 10)
        left = width() - 10 - HintBox->width();
    // The box's bottom edge sits 5 pixels above the pointer.
    HintBox->move(left, pointer.y() - 5 - HintBox->height());
    HintBox->show();
    HintBox->raise();
}

// Returns without change when no sheet is current.
void TForm1::UpdateEditButtons()
{
    if (!CurrentSheet)
        return;
    const bool any = CurrentSheet->AnySelected();
    const bool clipboard = ClipboardAvailable();
    Act.Cut->setEnabled(any && clipboard);
    Act.Copy->setEnabled(any && clipboard);
    Act.Duplicate->setEnabled(any && clipboard);
    Act.Delete->setEnabled(any);
    Act.ZoomMarked->setEnabled(any);
    Act.Paste->setEnabled(clipboard && CurrentSheet->ClipboardHasData());
    Act.ZoomObjects->setEnabled(CurrentSheet->ObjectCount() > 0);
}

// Adds the actions that only the edit menu shows to the shared button state.
void TForm1::EditMenuPopup()
{
    UpdateEditButtons();
    const bool any = CurrentSheet->AnySelected();
    Act.ToFront->setEnabled(any);
    Act.ToBack->setEnabled(any);
    Act.SelectAll->setEnabled(CurrentSheet->ObjectCount() > 0);
    Act.CleanUp->setEnabled(CurrentSheet->ObjectCount() > 0);
}

void TForm1::OptionsMenuPopup()
{
    Act.Grid->setChecked(RootSheet->GridVisible);
    Act.Hints->setChecked(m_tipsOn);
}

void TForm1::WindowMenuPopup()
{
    // The root sheet cannot be closed, and a next sheet exists only when more than one tab is
    // open.
    Act.CloseMacroSheet->setEnabled(CurrentSheet != RootSheet);
    Act.NextSheet->setEnabled(SheetList.size() > 1);
}
