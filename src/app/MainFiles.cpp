// Project files and the copy buffer. Their commands stay disabled until the
// sheet stream and the project container are part of the build.
#include "app/Main.h"
#include "core/MainState.h"
#include "core/Platine.h"
#include "core/WinPath.h"
#include <QAction>

bool TForm1::ProjectFilesAvailable() const { return false; }

bool TForm1::ClipboardAvailable() const { return false; }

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

void TForm1::CutCommand() {}
void TForm1::CopyCommand() {}
void TForm1::PasteCommand() {}
void TForm1::DuplicateCommand() {}

void TForm1::EditProperties()
{
    // One object's own dialog; copying its settings to several selected
    // objects comes with the sheet stream.
    TBauteil *single = CurrentSheet->SelectedCount() == 1 ? CurrentSheet->SingleSelected() : nullptr;
    if (!single || MainState::SimulationRunning)
        return;
    if (single->EditProperties() == 1)
        CurrentSheet->Repaint();
}
