#include "app/ProgramMain.h"
#include "app/ProgramStart.h"
#include "hardware/links/ManufacturerLinks.h"
#include "hardware/widgets/links/HerstellerDlg.h"
#include <QCoreApplication>

namespace {

// The makers' links window with its own browser (Qt WebEngine) joins the
// program's dialogs here, in the one program that links it.
void InstallDialogsWithBrowser40()
{
    Program40().installDialogs();
    THerstellerDlg::Install();
}

void RemoveDialogsWithBrowser40()
{
    ManufacturerLinks::SetWindow({});
    Program40().removeDialogs();
}

} // namespace

int main(int argc, char **argv)
{
    // The browser draws with OpenGL contexts shared with the windows' own;
    // set before the application exists. The browser itself starts only when
    // the makers' links window first opens; whether it can start here is
    // found from the program's start on, in a process of its own
    // (THerstellerDlg::Install, BrowserSandbox).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ProgramStart program = Program40();
    program.installDialogs = &InstallDialogsWithBrowser40;
    program.removeDialogs = &RemoveDialogsWithBrowser40;
    return RunProgram(argc, argv, program);
}
