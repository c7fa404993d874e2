/*
 * Fills and reads back the card-dialog forms for USB boxes, device-file boxes and devices driven
 * through a maker's library, and registers each form under the device class names it serves. Most
 * forms build a device list with "none" at index 0 and store the chosen list index in BaseAddress
 * through ChosenDeviceIndex, which is given the old address. Others show a hexadecimal number
 * field or a number spin box. Forms that need a library call CheckDriver and SetPresent in Fill,
 * and without the driver they enumerate no devices. ReadBack writes the choice back and then
 * refreshes the device's info, pins or ports as each device needs.
 */
#include "release3/widgets/devices/UsbCardDlgs30.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/serial_usb/robo/DLL_Fischertechnik_RoboInterface.h"
#include "hardware/serial_usb/usb_device_files/UsbDeviceFileDialog.h"
#include "platform/FtdiDevices.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/devices/MissingControl30.h"
#include "release3/widgets/devices/PMDDlg30.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace {

// `count` entries "<prefix>n", n counting from `first`.
QStringList NumberedEntries(const QString &prefix, int first, int count)
{
    // Example: prefix "IO-Warrior #", first 1 and count 3 give "IO-Warrior #1" to "IO-Warrior #3";
    // a count of 0 gives an empty list.
    QStringList entries;
    for (int n = first; n < first + count; ++n)
        entries << prefix + QString::number(n);
    return entries;
}

void ShowOption(QCheckBox *box, const QString &caption, bool checked)
{
    // An empty caption keeps the box's current text, as the CompuLAB form does for both of its
    // boxes.
    if (!caption.isEmpty())
        box->setText(caption);
    box->setChecked(checked);
    box->show();
}

// The list's device, then the device's info, pins and ports afresh.
void TakeListedDevice(TIOInterface &device, int index)
{
    // The list index itself becomes BaseAddress, with 0 meaning "none". Info, pin list and ports
    // are then rebuilt in that order.
    device.BaseAddress = uint16_t(index);
    device.UpdateInfo();
    device.RebuildPinList();
    device.UpdatePorts();
}

// A hexadecimal device number or ID typed into the number field.
uint16_t TypedHex(const QLineEdit &edit) { return IoPorts::HexToWord(edit.text()); }

} // namespace

void TCompulabUSBDlg30::Fill(TCompulab_USB &device)
{
    FillTexts(device);
    // The first entry of the device-file list is dropped and the form's own "none" is put first,
    // so entry n of that list stays at list index n.
    SetDeviceList(NoneItem(QStringLiteral("Kein")), UsbDeviceFileList(QStringLiteral("CompuLAB USB")).mid(1),
                  device.BaseAddress);
    ShowOption(cb_AD0bis3, QString(), device.AnalogueLow);
    ShowOption(cb_AD4bis7, QString(), device.AnalogueHigh);
}

void TCompulabUSBDlg30::ReadBack(TCompulab_USB &device)
{
    device.UpdateInfo();
    device.BaseAddress = uint16_t(ChosenDeviceIndex(device.BaseAddress));
    device.AnalogueLow = cb_AD0bis3->isChecked();
    device.AnalogueHigh = cb_AD4bis7->isChecked();
    device.UpdatePorts();
}

void TSerai812USBDlg30::Fill(TSerai812_USB &device)
{
    FillTexts(device);
    SetDeviceList(NoneItem(QStringLiteral("Kein")), UsbDeviceFileList(QStringLiteral("SERAI USB")).mid(1),
                  device.BaseAddress);
    ShowOption(cb_AD0bis3,
               Sprachen::Pick(QStringLiteral("Port C auf Ausgang setzen"), QStringLiteral("Use Port C for output"),
                              QStringLiteral("Port C = Sortie")),
               device.PortCOutput());
}

void TSerai812USBDlg30::ReadBack(TSerai812_USB &device)
{
    device.UpdateInfo();
    device.BaseAddress = uint16_t(ChosenDeviceIndex(device.BaseAddress));
    // The port is switched only when the check box differs from the device's current setting, so
    // OK with the box unchanged leaves port C alone.
    if (cb_AD0bis3->isChecked() != device.PortCOutput())
        device.SetPortCOutput(cb_AD0bis3->isChecked());
    device.RebuildPinList();
}

void TUIO88Dlg30::Fill(TUIO88 &device)
{
    FillTexts(device);
    // Enumerating fills SerialNumbers. Box k of that vector appears as entry "#k+1" at list index
    // k+1, after "none" at index 0.
    device.ListDevices();
    SetDeviceList(NoneItem(QStringLiteral("Kein")), NumberedEntries(QStringLiteral("ELV - UIO88 #"), 1, int(device.SerialNumbers.size())),
                  device.BaseAddress);
}

void TUIO88Dlg30::ReadBack(TUIO88 &device)
{
    device.UpdateInfo();
    // Enumerated again, so the serial number comes from the boxes connected now, not from the list
    // shown in Fill.
    device.ListDevices();
    device.BaseAddress = uint16_t(ChosenDeviceIndex(device.BaseAddress));
    // Index 0 ("none"), and an index kept for a box that is no longer connected, both leave
    // PreferredSerialNo unchanged. With two boxes, list index 2 takes SerialNumbers[1].
    if (device.BaseAddress > 0 && device.BaseAddress <= device.SerialNumbers.size())
        device.PreferredSerialNo = device.SerialNumbers[device.BaseAddress - 1];
}

void TUAD8Dlg30::Fill(TUAD8 &device)
{
    FillTexts(device);
    SetPresent(device.CheckDriver());
    QStringList entries;
    if (Present()) {
        const std::vector<FtdiDeviceInfo> chips = FtdiBackend::Current().List();
        // The number shown is the chip's place among all FTDI chips plus one. So with one
        // unrelated chip first and two matching chips after it, the entries read "#2" and "#3".
        for (size_t place = 0; place < chips.size(); ++place)
            if (chips[place].Description == QLatin1String("ELV USB-AD-Wandler"))
                entries << QStringLiteral("ELV-UAD 8 #") + QString::number(place + 1);
    }
    SetDeviceList(NoneItem(QStringLiteral("Kein")), entries, device.BaseAddress);
}

void TUAD8Dlg30::ReadBack(TUAD8 &device)
{
    TakeListedDevice(device, ChosenDeviceIndex(device.BaseAddress));
}

void TWarriorDlg30::Fill(TWarrior &device)
{
    FillTexts(device);
    SetPresent(device.CheckDriver());
    // Capped at 255 entries; without the driver the count is 0, leaving only "none".
    const int count = Present() ? int(std::min<uint32_t>(device.ChipCount(), 255)) : 0;
    SetDeviceList(NoneItem(QStringLiteral("Kein")), NumberedEntries(QStringLiteral("IO-Warrior #"), 1, count), device.BaseAddress);
}

void TWarriorDlg30::ReadBack(TWarrior &device)
{
    TakeListedDevice(device, ChosenDeviceIndex(device.BaseAddress));
}

void TRoboInterfaceDlg30::Fill(TRoboInterface &device)
{
    FillTexts(device);
    SetPresent(device.CheckDriver());
    int count = 0;
    if (Present()) {
        DLL_Fischertechnik_RoboInterface &ft = FtLib();
        // The library is initialised and its USB device list is built before the count is asked
        // for.
        ft.InitFtLib();
        ft.InitFtUsbDeviceList();
        count = int(std::min<uint32_t>(ft.GetAnzFtUsbDevice(), 255));
    }
    SetDeviceList(NoneItem(QStringLiteral("Kein")), NumberedEntries(QStringLiteral("Interface #"), 1, count), device.BaseAddress);
}

void TRoboInterfaceDlg30::ReadBack(TRoboInterface &device)
{
    TakeListedDevice(device, ChosenDeviceIndex(device.BaseAddress));
}

void THygroSensUsbDlg30::Fill(THygroSensUsbCard &device)
{
    FillTexts(device);
    ComListe->clear();
    ComListe->addItems(
        NumberedEntries(Sprachen::Pick(QStringLiteral("Karte #"), QStringLiteral("Card #"), QStringLiteral("Carte #")), 0, 32));
    // There is no "none" entry here, so list index n is card number n. ShownCardIndex picks the
    // entry from the stored address and the 32 entries.
    ComListe->setCurrentIndex(DeviceRules30::ShownCardIndex(device.BaseAddress, ComListe->count()));
}

void THygroSensUsbDlg30::ReadBack(THygroSensUsbCard &device)
{
    device.UpdateInfo();
    device.BaseAddress = uint16_t(ComListe->currentIndex());
}

void TK8055Dlg30::Fill(TK8055 &device)
{
    FillTexts(device);
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 4));
}

void TK8055Dlg30::ReadBack(TK8055 &device)
{
    device.UpdateInfo();
    device.BaseAddress = TypedHex(*PortEdit);
}

void TPhidgetsDlg30::Fill(TPhidgets &device)
{
    // The one name "TPhidgets" is passed for all six Phidgets classes registered to this form
    // below.
    FillTexts(device, QStringLiteral("TPhidgets"));
    SetPresent(device.CheckDriver());
    // Without the driver this form shows no serial-number spin box.
    if (Present())
        ShowPortSpin(device.BaseAddress, 0, TIOInterface::kMaxBaseAddressValue);
}

void TPhidgetsDlg30::ReadBack(TPhidgets &device)
{
    // The serial number is stored before UpdateInfo and ProbeLayout run, and the pin list is
    // rebuilt only after ProbeLayout.
    device.BaseAddress = uint16_t(PortNumber(device.BaseAddress));
    device.UpdateInfo();
    device.ProbeLayout();
    device.RebuildPinList();
    device.UpdatePorts();
}

int TBMCModuleDlg30::ShowKonfigDialog(TIOInterface &device)
{
    const auto *module = dynamic_cast<const TBMCModule *>(&device);
    // A device of another class and a BMC module without its control both get the warning, titled
    // for example "BMC meM-ADfo". The method then returns 0 and no form opens.
    if (!module || !module->HasControl()) {
        IoPorts::ShowWarning(QStringLiteral("BMC ") + m_model, MissingControl30::BmcLibraryText());
        return 0;
    }
    return TCardTextDlg30<TBMCModule>::ShowKonfigDialog(device);
}

void TBMCModuleDlg30::Fill(TBMCModule &device)
{
    FillTexts(device);
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
}

void TBMCModuleDlg30::ReadBack(TBMCModule &device)
{
    device.UpdateInfo();
    device.BaseAddress = TypedHex(*PortEdit);
    device.UpdatePorts();
    device.RebuildPinList();
}

void TMEDeviceDlg30::Fill(TMEDevice &device)
{
    FillTexts(device);
    SetPresent(device.CheckDriver());
    // The number field is filled whether or not the driver is present.
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
}

void TMEDeviceDlg30::ReadBack(TMEDevice &device)
{
    device.UpdateInfo();
    device.BaseAddress = TypedHex(*PortEdit);
    device.UpdatePorts();
}

void RegisterUsbCardForms30()
{
    // Each device class name is tied to a form factory; FormWith hands its arguments to the form's
    // constructor, such as the BMC model caption.
    auto &forms = DeviceDialogs30();
    forms.Register(QStringLiteral("TCompulab_USB"), FormWith<TCompulabUSBDlg30>());
    forms.Register(QStringLiteral("TSerai812_USB"), FormWith<TSerai812USBDlg30>());
    forms.Register(QStringLiteral("TUIO88"), FormWith<TUIO88Dlg30>());
    forms.Register(QStringLiteral("TUAD8"), FormWith<TUAD8Dlg30>());
    forms.Register(QStringLiteral("TWarrior"), FormWith<TWarriorDlg30>());
    forms.Register(QStringLiteral("TRoboInterface"), FormWith<TRoboInterfaceDlg30>());
    forms.Register(QStringLiteral("THT_USB_REL"), FormWith<THygroSensUsbDlg30>());
    forms.Register(QStringLiteral("THT_USB_32In32Out"), FormWith<THygroSensUsbDlg30>());
    forms.Register(QStringLiteral("TK8055"), FormWith<TK8055Dlg30>());
    // The six Phidgets classes share one form, as do the four Meilhaus classes below and the two
    // HYGROSENS cards above.
    for (const char *name : {"TPhidgets_IFK", "TPhidgets_ACCEL", "TPhidgets_TEMP", "TPhidgets_RFID", "TPhidgets_Servo",
                             "TPhidgets_Encoder"})
        forms.Register(QString::fromLatin1(name), FormWith<TPhidgetsDlg30>());
    forms.Register(QStringLiteral("TBMCMEMADFO"), FormWith<TBMCModuleDlg30>(QStringLiteral("meM-ADfo")));
    forms.Register(QStringLiteral("TBMCMEMADDA"), FormWith<TBMCModuleDlg30>(QStringLiteral("meM-ADDA")));
    for (const char *name : {"TME630", "TME94", "TME95", "TME96"})
        forms.Register(QString::fromLatin1(name), FormWith<TMEDeviceDlg30>());
    // The PMD modules: the digital ports of their check boxes, the input mode.
    forms.Register(QStringLiteral("TPMD1008"), FormWith<TPMDDlg30>(std::vector<int>{5, 6, 7}, true));
    forms.Register(QStringLiteral("TPMD1208LS"), FormWith<TPMDDlg30>(std::vector<int>{2, 3}, true));
    forms.Register(QStringLiteral("TPMD1608"), FormWith<TPMDDlg30>(std::vector<int>{}, false, true));
    forms.Register(QStringLiteral("TPMD1024"), FormWith<TPMDDlg30>(std::vector<int>{0, 1, 2}, false));
}
