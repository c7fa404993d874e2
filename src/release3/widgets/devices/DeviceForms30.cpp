#include "release3/widgets/devices/DeviceForms30.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include "release3/DeviceDialogs30.h"
#include "release3/widgets/devices/HerstellerDlg30.h"
#include "release3/widgets/devices/OverviewRowDlg30.h"
#include "release3/widgets/devices/TCPDlg.h"
#include "release3/widgets/devices/UsbCardDlgs30.h"
#include "release3/widgets/devices/WiredCardDlgs30.h"

void RegisterDeviceForms30()
{
    // One line per device form, in the order of the device libraries.
    DeviceDialogs30().Register(QStringLiteral("TTCP"), DeviceForm<TTCP, TTCPDlg>);
    // The wired, USB and library devices on the card dialog.
    RegisterWiredCardForms30();
    RegisterUsbCardForms30();

    THerstellerDlg30::Install();
    THardware_Dlg::InstallRowEditor(EditOverviewRow30);
}
