#include "core/widgets/Dlg_Compiler.h"
#include "app/Main.h"
#include "components/logic/MemoryFileCollector.h"
#include "components/panel_io/SourceFileCollector.h"
#include "core/project/ProjectFiles.h"
#include "core/program/Release.h"
#include "core/builder/StandAloneBuilder.h"
#include "components/panel_io/userdll/UserDllCollector.h"
#include "hardware/makers/MakerDriver.h"
#include <QCoreApplication>
#include <QLineEdit>

void TForm1::CompilierenClick()
{
    TProjectFiles &files = Files();
    if (files.ProjectsFolder.isEmpty())
        files.ProjectsFolder = files.ProgramFolder;
    static const TMemoryFileCollector memoryFiles;
    static const TSourceFileCollector sourceFiles;
    static const TUserDllCollector userLibraries;
    static const TMakerLibraryCollector makerLibraries;
    TStandAloneBuilder::Sources sources;
    sources.executablePath = QCoreApplication::applicationFilePath();
    sources.programFolder = files.ProgramFolder;
    sources.editorName = Release::Current().executableName;
    sources.hardware = HardwareServices;
    sources.collectors = {&memoryFiles, &sourceFiles, &userLibraries, &makerLibraries};
    sources.panelFiles = [this](TStandAloneBuilder &b, const QString &folder) { BuildPanelFiles(b, folder); };
    TStandAloneBuilder builder(files, sources);
    const auto proposal =
        TStandAloneBuilder::Propose(files.ProjectFileName(), files.ProjectsFolder, files.ProgramFolder);
    TCompiler dialog(builder, files.ProjectFileName(), this);
    dialog.CompilePath->setText(proposal.folder);
    dialog.FileEdit->setText(proposal.programName);
    dialog.OnBuilding = [this](bool building) {
        ShowStatus(building ? QStringLiteral("Compilation...") : QStringLiteral("---"));
        SetBusyCursor(building);
    };
    dialog.exec();
}
