#include "release3/widgets/devices/DeviceForms30.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include "release3/DeviceDialogs30.h"
#include "release3/widgets/devices/HerstellerDlg30.h"
#include "release3/widgets/devices/KolterDlgs30.h"
#include "release3/widgets/devices/LabJackDlgs30.h"
#include "release3/widgets/devices/MeilhausDlgs30.h"
#include "release3/widgets/devices/OverviewRowDlg30.h"
#include "release3/widgets/devices/TCPDlg.h"

void RegisterDeviceForms30()
{
    // One line per device form, in the order of the device libraries.
    DeviceDialogs30().Register(QStringLiteral("TTCP"), DeviceForm<TTCP, TTCPDlg>);

    // Kolter and ELV cards.
    DeviceDialogs30().Register(QStringLiteral("TAD12LC"), DeviceForm<TAD12LC, TAD12LC_Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TADGVT"), DeviceForm<TADGVT, TADGVT_Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TPCIAnalogkarte"), DeviceForm<TPCIAnalogkarte, TPCIA_Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TPCIDigitalkarte"), DeviceForm<TPCIDigitalkarte, TPCID_Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TCounter1"), DeviceForm<TCounter1, TCounter1Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TVModulAD"), DeviceForm<TVModulAD, TVModulAD_Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TDAC416"), DeviceForm<TDAC416, TDAC416_Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TADA162"), DeviceForm<TADA162, TADA162DLG>);

    // Meilhaus, LabJack and BMC cards; the Voltcraft AD-USB boxes share the U12's form.
    DeviceDialogs30().Register(QStringLiteral("TME4600"), DeviceForm<TME4600, TME4600DLG>);
    DeviceDialogs30().Register(QStringLiteral("TME1400"), DeviceForm<TMEDigitalCard, TME1400DLG>);
    DeviceDialogs30().Register(QStringLiteral("TME8100"), DeviceForm<TMEDigitalCard, TME8100DLG>);
    DeviceDialogs30().Register(QStringLiteral("TME1000"), []() -> std::unique_ptr<TDeviceKonfigDlg30> {
        return std::make_unique<TME8100DLG>(true);
    });
    DeviceDialogs30().Register(QStringLiteral("TME8254"), DeviceForm<TME8254, TME8254DLG>);
    DeviceDialogs30().Register(QStringLiteral("TLabJack_U12"), DeviceForm<TIOInterface, TU12Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TVoltcraft_AD_USB3"), DeviceForm<TIOInterface, TU12Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TVoltcraft_AD_USB4"), DeviceForm<TIOInterface, TU12Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TLabJack_UE9"), DeviceForm<TLabJack_UE9, TUE9Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TBMC_PC20"), DeviceForm<TBMC_PC20, TDlg_PC20>);

    THerstellerDlg30::Install();
    THardware_Dlg::InstallRowEditor(EditOverviewRow30);
}
