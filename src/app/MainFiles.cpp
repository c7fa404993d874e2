// Project files and the copy buffer: the main window's commands hand them to
// the project files and the current sheet.
#include "core/program/Release.h"
#include "app/Main.h"
#include "core/program/MainState.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "core/files/WinPath.h"
#include <QAction>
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
        HandleNewMacro(macro, nullptr, CurrentSheet);
        UpdateEditButtons();
    }
}

void TForm1::HistoryClick(int index) { m_files->HistoryClick(index + 1); }

void TForm1::CopyCommand()
{
    if (!CurrentSheet->AnySelected())
        return;
    CurrentSheet->CopySelection();
    UpdateEditButtons();
}

void TForm1::CutCommand()
{
    // The keys reach these during a run too; the design must stay as it is.
    if (!CurrentSheet->AnySelected() || MainState::SimulationRunning)
        return;
    CurrentSheet->CopySelection();
    CurrentSheet->DeleteSelection();
    UpdateEditButtons();
}

void TForm1::PasteCommand()
{
    if (CurrentSheet->ClipboardHasData() && !MainState::SimulationRunning)
        CurrentSheet->PasteFromStream(ClipboardStream, Release::WriteVersion());
    UpdateEditButtons();
}

void TForm1::DuplicateCommand()
{
    if (!CurrentSheet->AnySelected() || MainState::SimulationRunning)
        return;
    CurrentSheet->CopySelection();
    CurrentSheet->PasteFromStream(ClipboardStream, Release::WriteVersion());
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
