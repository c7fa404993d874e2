#include "app/ComponentOwnDialogs.h"
#include "app/ProgramStart.h"
#include "help/widgets/HelpViewer.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "release3/widgets/Release3Dialogs.h"

namespace {

// Every class edited in a dialog of its own: no generic property dialog,
// no number formats.
void InstallDialogs30()
{
    InstallRelease3Dialogs();
    InstallElementDialogs30();
    InstallComponentOwnDialogs();
    HelpViewer::Install();
}

void RemoveDialogs30()
{
    UninstallElementDialogs30();
    UninstallComponentOwnDialogs();
    HelpViewer::Uninstall();
    UninstallRelease3Dialogs();
}

} // namespace

const ProgramStart &Program30()
{
    static const ProgramStart program{&Release::Release30, &InstallDialogs30, &RemoveDialogs30};
    return program;
}
