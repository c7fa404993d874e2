// Project files and the copy buffer: the main window's commands hand them to
// the project files and the current sheet.
#include "core/program/Release.h"
#include "app/Main.h"
#include "core/program/MainState.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/files/WinPath.h"
#include <QAction>
#include <QFileInfo>
#include <QToolButton>

bool TForm1::ClipboardAvailable() const { return true; }

void TForm1::EnableFileCommands()
{
    Act.Update->setEnabled(!MainState::StandAloneMode);
    EnableWindowCommands();
}

void TForm1::FileMenuPopup()
{
    m_files->CurrentSheet = CurrentSheet;
    const TProjectFiles::FileMenuState state = m_files->Datei1Click();
    for (int i = 0; i < 4; ++i)
        Act.History[i]->setVisible(state.recentVisible[size_t(i)]);
    Act.Save->setEnabled(state.saveEnabled);
    Act.SaveAs->setEnabled(state.saveEnabled);
    EnableFileCommands();
}

bool TForm1::OpenProjectFile(const QString &fileName)
{
    m_files->CurrentSheet = CurrentSheet;
    return m_files->OpenProject(fileName);
}

bool TForm1::OpenStandAloneProject()
{
    const QString container = WinPath::FindExisting(WinPath::Join(ProgramFolder, QStringLiteral("comp.mod")));
    if (container.isEmpty())
        return false;
    m_files->StandAloneContainer = true;
    const bool opened = m_files->OpenProject(container);
    m_files->StandAloneContainer = false;
    return opened;
}

void TForm1::DateiNeuBtnClick()
{
    if (CurrentSheet != RootSheet)
        ShowSheet(0);
    m_files->CurrentSheet = RootSheet;
    m_files->DateiNeuBtnClick();
    UpdateEditButtons();
}

void TForm1::OpenCommand() { m_files->ffnen2Click(); }

bool TForm1::Speichern1Click()
{
    m_files->CurrentSheet = CurrentSheet;
    return m_files->Speichern1Click();
}

void TForm1::Speichernals1Click()
{
    m_files->CurrentSheet = CurrentSheet;
    m_files->Speichernals1Click();
}

void TForm1::ExamplesCommand() { m_files->Beispiele1Click(); }

void TForm1::SaveAsMacroCommand()
{
    m_files->CurrentSheet = CurrentSheet;
    m_files->MakroSpeichern1Click();
}

void TForm1::ImportMacroCommand()
{
    m_files->CurrentSheet = CurrentSheet;
    if (TMakro *macro = m_files->Makroimportieren1Click()) {
        TakeImportedMacro(macro);
        UpdateEditButtons();
    }
}

void TForm1::TakeImportedMacro(TMakro *macro)
{
    // A macro file is outside input as a project is: its actors act only
    // once the folder it came from is trusted. The macro is on the
    // clipboard too (it hangs at the pointer), with that origin.
    const QString folder = QFileInfo(WinPath::ToLocal(m_files->LastImportedMacro())).absolutePath();
    OutsideTrust::ReviewAdded(*RootSheet, {macro}, folder, OutsideTrust::Subject::Macro);
    if (m_closed)
        return;
    m_clipboardFolder = folder;
    m_clipboardHeld = OutsideTrust::SelectionHeld(*CurrentSheet);
    HandleNewMacro(macro, nullptr, CurrentSheet);
}

void TForm1::CopyToClipboard()
{
    const std::optional<QString> held = OutsideTrust::HeldSelectionFolder(*CurrentSheet);
    m_clipboardHeld = held.has_value();
    m_clipboardFolder = held.value_or(QString());
    CurrentSheet->CopySelection();
}

void TForm1::PasteFromClipboard()
{
    const int before = CurrentSheet->ObjectCount();
    CurrentSheet->PasteFromStream(ClipboardStream, Release::WriteVersion());
    // Copies of actors the user has not agreed to yet ask again, for the
    // folder they were copied from.
    if (!m_clipboardHeld)
        return;
    std::vector<TBauteil *> pasted;
    for (int i = before; i < CurrentSheet->ObjectCount(); ++i)
        pasted.push_back(CurrentSheet->Object(i));
    OutsideTrust::ReviewAdded(*RootSheet, pasted, m_clipboardFolder, OutsideTrust::Subject::PastedPart);
}

void TForm1::HistoryClick(int index) { m_files->HistoryClick(index + 1); }

void TForm1::CopyCommand()
{
    if (!CurrentSheet->AnySelected())
        return;
    CopyToClipboard();
    UpdateEditButtons();
}

void TForm1::CutCommand()
{
    // The keys reach these during a run too; the design must stay as it is.
    if (!CurrentSheet->AnySelected() || MainState::SimulationRunning)
        return;
    CopyToClipboard();
    CurrentSheet->DeleteSelection();
    UpdateEditButtons();
}

void TForm1::PasteCommand()
{
    if (CurrentSheet->ClipboardHasData() && !MainState::SimulationRunning)
        PasteFromClipboard();
    if (m_closed)
        return;
    UpdateEditButtons();
}

void TForm1::DuplicateCommand()
{
    if (!CurrentSheet->AnySelected() || MainState::SimulationRunning)
        return;
    CopyToClipboard();
    PasteFromClipboard();
    if (m_closed)
        return;
    CurrentSheet->SetShowPinMarkers(SB_Status->isChecked());
    UpdateEditButtons();
}

void TForm1::EditProperties()
{
    if (MainState::SimulationRunning || !CurrentSheet->CanEditProperties())
        return;
    CurrentSheet->EditSelectedProperties();
    CurrentSheet->Repaint();
}
