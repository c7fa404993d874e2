/*
 * Install hands the COM, LCD and OPC configuration code the Qt dialogs that edit their data.
 * Uninstall sets empty executors for all three and clears the manufacturer links window.
 */
#include "hardware/widgets/HardwareDialogs.h"
#include "hardware/ComDialog.h"
#include "hardware/lcd/LcdDialog.h"
#include "hardware/links/ManufacturerLinks.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/lcd/LCDDlg.h"
#include "hardware/widgets/opc/OPCclientDlg.h"
#include <QApplication>

namespace HardwareDialogs {

void Install()
{
    // The dialog opens over the active window; the executor returns 1 on OK and 2 otherwise.
    TComKonfigDialog::InstallExecutor([](TComDialogData &data) {
        TComDlg dialog(data, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted ? 1 : 2;
    });
    TLCDDlg::Install();
    TOPCclientDlg::Install();
}

void Uninstall()
{
    // An empty std::function is passed as the executor for each device dialog.
    TComKonfigDialog::InstallExecutor({});
    TLCDKonfigDialog::InstallExecutor({});
    TOPCKonfigDialog::InstallExecutor({});
    ManufacturerLinks::SetWindow({});
}

} // namespace HardwareDialogs
