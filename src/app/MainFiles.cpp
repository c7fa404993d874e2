// Project files and the copy buffer. The project file commands stay
// disabled until the project container is part of the build.
#include "app/Main.h"
#include "core/MainState.h"
#include "core/Platine.h"
#include "core/WinPath.h"
#include <QAction>
#include <QToolButton>

bool TForm1::ProjectFilesAvailable() const { return false; }

bool TForm1::ClipboardAvailable() const { return true; }

void TForm1::EnableFileCommands()
{
    const bool files = ProjectFilesAvailable();
    for (QAction *a : {Act.New, Act.Open, Act.Save, Act.SaveAs, Act.Examples, Act.ImportMacro, Act.SaveAsMacro})
        a->setEnabled(files);
    // Printing, the builder, the parts list and the configuration windows
    // come with their own parts.
    for (QAction *a : {Act.Print, Act.Compile, Act.tb_Compile, Act.PartsList, Act.ConfigApplication, Act.ConfigHardware,
                       Act.tb_Config, Act.tb_ConfigHW, Act.tb_Frontplatte, Act.SupportedHardware, Act.Update, Act.Forum})
        a->setEnabled(false);
}

void TForm1::FileMenuPopup()
{
    EnableFileCommands();
    const bool rootShown = CurrentSheet == RootSheet;
    Act.Save->setEnabled(ProjectFilesAvailable() && rootShown);
    Act.SaveAs->setEnabled(ProjectFilesAvailable() && rootShown);
}

void TForm1::SaveProject(const QString &) {}

bool TForm1::OpenProjectFile(const QString &) { return false; }

bool TForm1::OpenStandAloneProject()
{
    const QString container = WinPath::FindExisting(WinPath::Join(ProgramFolder, QStringLiteral("comp.mod")));
    if (container.isEmpty())
        return false;
    StandAloneContainer = true;
    const bool opened = OpenProjectFile(container);
    StandAloneContainer = false;
    return opened;
}

void TForm1::DateiNeuBtnClick()
{
    if (AskSaveChanges())
        NewProject();
}

void TForm1::OpenCommand() {}
bool TForm1::Speichern1Click() { return false; }
void TForm1::Speichernals1Click() {}
void TForm1::ExamplesCommand() {}
void TForm1::HistoryClick(int) {}

void TForm1::CopyCommand()
{
    if (!CurrentSheet->AnySelected())
        return;
    CurrentSheet->CopySelection();
    UpdateEditButtons();
}

void TForm1::CutCommand()
{
    if (!CurrentSheet->AnySelected())
        return;
    CurrentSheet->CopySelection();
    CurrentSheet->DeleteSelection();
    UpdateEditButtons();
}

void TForm1::PasteCommand()
{
    if (CurrentSheet->ClipboardHasData())
        CurrentSheet->PasteFromStream(ClipboardStream, SheetStream::kCurrentVersion);
    UpdateEditButtons();
}

void TForm1::DuplicateCommand()
{
    if (!CurrentSheet->AnySelected())
        return;
    CurrentSheet->CopySelection();
    CurrentSheet->PasteFromStream(ClipboardStream, SheetStream::kCurrentVersion);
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
