#include "app/ComponentOwnDialogs.h"
#include "help/widgets/HelpViewer.h"
#include "app/ProgramMain.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "release3/widgets/Release3Dialogs.h"

// The release-3.0 program: the same libraries, its own description, and
// every class edited in a dialog of its own (no generic property dialog, no
// number formats).
int main(int argc, char **argv)
{
    return RunProgram(
        argc, argv, Release::Release30(),
        [] {
            InstallRelease3Dialogs();
            InstallElementDialogs30();
            InstallComponentOwnDialogs();
            HelpViewer::Install();
        },
        [] { ReleaseSharedDialogs30(); });
}
