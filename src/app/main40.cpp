#include "app/HelpNotice.h"
#include "app/ProgramMain.h"
#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "components/logic/widgets/I2C_Dlg.h"
#include "components/panel_io/widgets/OutsideWidgets.h"
#include "core/widgets/DlgText.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"

int main(int argc, char **argv)
{
    return RunProgram(argc, argv, Release::Release40(), [] {
        // The dialogs the components open, in the program's order.
        InstallWidgetPropertyDialog();
        DLG_Format::InstallPickers();
        InstallI2CDialog();
        TDlgText::Install();
        TKorrekturtabelleDlg::Install();
        InstallHexEditor();
        InstallOutsideWidgets();
        HelpNotice::Install();
    });
}
