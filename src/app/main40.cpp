#include "app/ComponentOwnDialogs.h"
#include "help/widgets/HelpViewer.h"
#include "app/ProgramMain.h"
#include "core/widgets/DlgText.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"

int main(int argc, char **argv)
{
    return RunProgram(argc, argv, Release::Release40(), [] {
        // The rows dialog edits every class without a dialog of its own.
        InstallWidgetPropertyDialog();
        DLG_Format::InstallPickers();
        TDlgText::Install();
        InstallComponentOwnDialogs();
        HelpViewer::Install();
    });
}
