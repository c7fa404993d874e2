/*
 * Installs and removes the dialogs that components open on their own. Installing goes through each
 * subsystem's own installer. Removing passes an empty value to each hook: factories, the memory
 * editor's reporter, the library-import dialog model and the outside-world question.
 */
#include "app/ComponentOwnDialogs.h"
#include "components/logic/I2CProgram.h"
#include "components/logic/KorrekturtabelleDialog.h"
#include "components/logic/MemoryEditor.h"
#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "components/logic/widgets/I2C_Dlg.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "components/panel_io/userdll/UserDllDialog.h"
#include "components/panel_io/widgets/OutsideWidgets.h"

void InstallComponentOwnDialogs()
{
    InstallI2CDialog();
    TKorrekturtabelleDlg::Install();
    InstallHexEditor();
    InstallOutsideWidgets();
}

void UninstallComponentOwnDialogs()
{
    I2CProgramDialog::InstallFactory({});
    KorrekturtabelleDialog::InstallFactory({});
    MemoryEditor::InstallFactory({});
    // The memory editor has a reporter beside its factory, and both hooks are emptied.
    MemoryEditor::InstallReporter({});
    TUserDllDialogModel::Install({});
    OutsideTrust::InstallQuestion({});
}
