/*
 * Fills the registry returned by DeviceDialogs30 with one form factory per device class name, so a
 * device's form is found by its class name. Several names may map to the same form type, and the
 * device type given to DeviceForm need not match the registered name. Where a form's constructor
 * needs an argument, a lambda is registered in place of DeviceForm. RegisterDeviceForms30
 * registers the TCP form and calls the group functions. It then registers the card forms one by
 * one, and last installs the makers' links window and the row editor of the hardware overview.
 */
#include "release3/widgets/devices/DeviceForms30.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include "release3/DeviceDialogs30.h"
#include "release3/widgets/devices/HerstellerDlg30.h"
#include "release3/widgets/devices/KolterDlgs30.h"
#include "release3/widgets/devices/LabJackDlgs30.h"
#include "release3/widgets/devices/MeilhausDlgs30.h"
#include "release3/widgets/devices/OverviewRowDlg30.h"
#include "release3/widgets/devices/TCPDlg.h"
#include "release3/widgets/devices/UsbCardDlgs30.h"
#include "release3/widgets/devices/WiredCardDlgs30.h"
// The shared special device forms.
#include "release3/widgets/devices/DMMDlg.h"
#include "release3/widgets/devices/Dlg8255.h"
#include "release3/widgets/devices/LPTDlg.h"
#include "release3/widgets/devices/M232Dlg.h"
#include "release3/widgets/devices/OwnDeviceDialog30.h"
#include "release3/widgets/devices/QuancomDlg.h"
#include "release3/widgets/devices/WetterDlg.h"
#include "release3/widgets/devices/sRelDlg.h"

void RegisterDeviceForms30()
{
    // One line per device form, in the order of the device libraries.
    DeviceDialogs30().Register(QStringLiteral("TTCP"), DeviceForm<TTCP, TTCPDlg>);
    // The wired, USB and library devices on the card dialog.
    RegisterWiredCardForms30();
    // Each group function registers into the same registry, so the order of these calls only
    // matters where two of them use the same name.
    RegisterUsbCardForms30();
    // The forms several families share are registered from their own function, which is also
    // declared for callers outside this file.
    RegisterSpecialDeviceForms30();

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
    // TME1400 and TME8100 both use TMEDigitalCard as the device type, but each gets its own form
    // class.
    DeviceDialogs30().Register(QStringLiteral("TME1400"), DeviceForm<TMEDigitalCard, TME1400DLG>);
    DeviceDialogs30().Register(QStringLiteral("TME8100"), DeviceForm<TMEDigitalCard, TME8100DLG>);
    // TME1000 has no DeviceForm line: its factory builds the TME8100 form with the constructor
    // argument true.
    DeviceDialogs30().Register(QStringLiteral("TME1000"), []() -> std::unique_ptr<TDeviceKonfigDlg30> {
        return std::make_unique<TME8100DLG>(true);
    });
    DeviceDialogs30().Register(QStringLiteral("TME8254"), DeviceForm<TME8254, TME8254DLG>);
    // The U12 and both Voltcraft boxes use TIOInterface as the device type and share TU12Dlg.
    DeviceDialogs30().Register(QStringLiteral("TLabJack_U12"), DeviceForm<TIOInterface, TU12Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TVoltcraft_AD_USB3"), DeviceForm<TIOInterface, TU12Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TVoltcraft_AD_USB4"), DeviceForm<TIOInterface, TU12Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TLabJack_UE9"), DeviceForm<TLabJack_UE9, TUE9Dlg>);
    DeviceDialogs30().Register(QStringLiteral("TBMC_PC20"), DeviceForm<TBMC_PC20, TDlg_PC20>);

    // The makers' links window is installed with the default opener, since no argument is given.
    THerstellerDlg30::Install();
    // EditOverviewRow30 becomes the editor for the rows of the hardware overview.
    THardware_Dlg::InstallRowEditor(EditOverviewRow30);
}

void RegisterSpecialDeviceForms30()
{
    // The registry is fetched once and held by reference for all the registrations below.
    auto &forms = DeviceDialogs30();
    // Three names share the parallel port form, each with TLPTInterface as the device type.
    for (const char *name : {"TLPTInterface", "TELVAnalyser", "TCSI7001"})
        forms.Register(QString::fromLatin1(name), DeviceForm<TLPTInterface, TLPTDlg>);
    // Five UART box names share TCon8kDlg, each with TUartBox as the device type.
    for (const char *name : {"TSerai18", "TSerai610", "TSerai812", "T8KanalInterface", "TADS12"})
        forms.Register(QString::fromLatin1(name), DeviceForm<TUartBox, TCon8kDlg>);
    forms.Register(QStringLiteral("TSerRelais"), DeviceForm<TSerRelais, TSerRelaisDlg30>);
    forms.Register(QStringLiteral("TK8056"), DeviceForm<TK8056, TK8056Dlg30>);
    forms.Register(QStringLiteral("TQuancom_USBREL8"), DeviceForm<TQuancom_USBREL8, TQuancom_USBREL8Dlg30>);
    forms.Register(QStringLiteral("THT_USB_8841"), DeviceForm<THT_USB_8841, THT_USB_8841Dlg30>);
    forms.Register(QStringLiteral("TK8000"), DeviceForm<TK8000, TK8000Dlg30>);
    // The multimeter, the HYGROSENS meter and the Sartorius scale share TDMMDlg, each with
    // TDMMInterface as the device type.
    for (const char *name : {"TDMMInterface", "THygrotecInterface", "TSartoriusInterface"})
        forms.Register(QString::fromLatin1(name), DeviceForm<TDMMInterface, TDMMDlg>);
    // HID multimeters get their own form, THIDDlg, since they have no COM port.
    forms.Register(QStringLiteral("THID_DMM"), DeviceForm<THID_DMM, THIDDlg>);
    // The 8255 card and the meM-PIO below both build on TDlg8255 but edit different device types.
    forms.Register(QStringLiteral("T8255Interface"), DeviceForm<T8255Interface, T8255InterfaceDlg30>);
    forms.Register(QStringLiteral("TBMCMEMPIO"), DeviceForm<TBMCMEMPIO, TBMCMEMPIODlg30>);
    forms.Register(QStringLiteral("TM232"), DeviceForm<TM232, TM232Dlg>);
    forms.Register(QStringLiteral("TWettersensor"), DeviceForm<TWettersensor, TWetterDlg>);
    // Devices with dialogs of their own: the serial send and receive
    // components (every kind of TComInterface), the LCD, the OPC clients.
    for (const char *name : {"TComInterface", "TLCD", "TOPC_DA2_Client"})
        forms.Register(QString::fromLatin1(name), [] { return std::make_unique<TOwnDeviceDlg30>(); });
}
