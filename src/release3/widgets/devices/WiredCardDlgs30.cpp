/*
 * Fills and reads back the forms for wired devices. Each dialog's Fill copies the device's texts
 * and its current address, port or number into the form's controls. ReadBack writes the chosen
 * value back to the device and then lets the device take it up through ApplyKonfig, UpdatePorts or
 * RebuildPinList. RegisterWiredCardForms30 binds device class names to form factories in the
 * shared registry, and passes a constructor flag where one class needs different handling. The
 * joystick dialog keeps its number list and stored entry from Fill to ReadBack, so ReadBack relies
 * on Fill having run on the same dialog.
 */
#include "release3/widgets/devices/WiredCardDlgs30.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/kolter_analogue/DAC4.h"
#include "platform/Joysticks.h"
#include "release3/devices/DeviceRules30.h"
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

void TAddressCardDlg30::Fill(TIOInterface &device)
{
    FillTexts(device);
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 3));
}

void TAddressCardDlg30::ReadBack(TIOInterface &device)
{
    // Only forms registered with true (TADA8) refresh the device's info before the new address
    // text is stored. The others go straight to the text.
    if (m_infoFirst)
        device.UpdateInfo();
    // The address goes to the device as the edit's text. ApplyKonfig is the step that takes it up.
    device.BaseAddressText = PortEdit->text();
    device.ApplyKonfig();
}

void TRelaiskarteDlg30::Fill(TRelaiskarte &device)
{
    FillTexts(device);
    ComListe->clear();
    // Index 0 is the "none" entry and indices 1 to 3 are LPT1 to LPT3, so a combo index equals the
    // printer port's number.
    ComListe->addItems({Sprachen::Pick(QStringLiteral("KEIN"), QStringLiteral("NONE"), QStringLiteral("AUCUN")),
                        QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3")});
    // The index comes from CheckedPort applied to the stored address.
    ComListe->setCurrentIndex(TRelaiskarte::CheckedPort(device.BaseAddress));
}

void TRelaiskarteDlg30::ReadBack(TRelaiskarte &device)
{
    // The index itself is stored: 0 for none, 2 for LPT2.
    device.BaseAddressValue = ComListe->currentIndex();
    device.ApplyKonfig();
}

void TComLineDlg30::Fill(TPrivateLineDevice &device)
{
    FillTexts(device);
    // mid(1) drops the first of ComItems' entries, and the none item built here takes its place
    // ahead of the COM entries. The device's current COM number chooses the selection.
    SetDeviceList(NoneItem(QStringLiteral("KEIN")), ComItems(QString(), TPrivateLineDevice::kMaxCom).mid(1),
                  device.ComNumber());
}

void TComLineDlg30::ReadBack(TPrivateLineDevice &device)
{
    // ChosenDeviceIndex is given the device's current number, the same value Fill selected with.
    device.ComIndex = ChosenDeviceIndex(device.ComNumber());
    device.ApplyKonfig();
}

void TJoystickDlg30::Fill(TJoystick &device)
{
    FillTexts(device);
    QStringList entries;
    m_numbers.clear();
    // Only identifiers that Open accepts are listed, so entry positions need not match stick
    // numbers. m_numbers maps each listed entry to its number id + 1. For example, if only ids 0
    // and 2 open, the entries are "Joystick #1" and "Joystick #3" and m_numbers is {1, 3}.
    for (int id = 0; id < Joysticks::kIdentifiers; ++id)
        if (Joysticks::Open(id)) {
            entries << QStringLiteral("Joystick #") + QString::number(id + 1);
            m_numbers.push_back(uint16_t(id + 1));
        }
    const auto found = std::find(m_numbers.begin(), m_numbers.end(), device.BaseAddress);
    // This is the stored stick's position in the shown list, counting the none item as 0. With
    // m_numbers {1, 3} and BaseAddress 3, found is at 1, so the entry is 2. A stored stick that
    // did not open gives -1.
    m_storedEntry = found == m_numbers.end() ? -1 : int(found - m_numbers.begin()) + 1;
    // BaseAddress 0 selects the none item. A stored stick that is not listed passes -1.
    SetDeviceList(NoneItem(QStringLiteral("kein")), entries, device.BaseAddress == 0 ? 0 : m_storedEntry);
}

void TJoystickDlg30::ReadBack(TJoystick &device)
{
    const int entry = ChosenDeviceIndex(m_storedEntry);
    // A negative entry leaves BaseAddress as it was, so an absent stick keeps its number. Entry 0
    // clears the address. Any other entry looks up its number: entry 2 with m_numbers {1, 3}
    // stores 3.
    if (entry >= 0)
        device.BaseAddress = entry == 0 ? uint16_t(0) : m_numbers[size_t(entry - 1)];
    // UpdatePorts runs even when BaseAddress was left unchanged.
    device.UpdatePorts();
}

void TSerialCardDlg30::Fill(TSerialInterface &device)
{
    // Name-based texts are shown only when FillTexts found no texts and this form was built with
    // ByName. The TSios form, registered with ByTheFormsDescription, keeps the dialog's own
    // description.
    if (!FillTexts(device) && m_undescribed == Undescribed::ByName)
        ShowTexts(CardTexts30::SerialDevice(device.Name));
    SetDeviceList(NoneItem(QStringLiteral("KEIN")), ComItems(QString()).mid(1), device.ComNumber);
}

void TSerialCardDlg30::ReadBack(TSerialInterface &device)
{
    // The info is refreshed before the port changes, and the pin list is rebuilt last, after the
    // new COM port is set.
    device.UpdateInfo();
    device.SetComPort(ChosenDeviceIndex(device.ComNumber));
    device.RebuildPinList();
}

int TDAC4Info30::ShowKonfigDialog(TIOInterface &)
{
    IoPorts::ShowInformation(QStringLiteral("Kolter DAC-4"), TDAC4::InformationText());
    // Returning 1 makes the information box count as an OK answer.
    return 1;
}

void TDAC4Info30::ApplyKonfig(TIOInterface &device)
{
    // The device applies its own configuration before the base dialog's ApplyKonfig runs.
    device.ApplyKonfig();
    TDeviceKonfigDlg30::ApplyKonfig(device);
}

void RegisterWiredCardForms30()
{
    auto &forms = DeviceDialogs30();
    // These seven classes share the address form with infoFirst false. Only TADA8 (108) sets it
    // true.
    for (const char *name : {"TwPort", "TrPort", "TwPort16", "TrPort16", "TPIO32", "TOpto3", "TWatchdogRel"})
        forms.Register(QString::fromLatin1(name), FormWith<TAddressCardDlg30>(false));
    forms.Register(QStringLiteral("TADA8"), FormWith<TAddressCardDlg30>(true));
    forms.Register(QStringLiteral("TRelaiskarte"), FormWith<TRelaiskarteDlg30>());
    forms.Register(QStringLiteral("TCOM_D"), FormWith<TComLineDlg30>());
    forms.Register(QStringLiteral("TVModul"), FormWith<TComLineDlg30>());
    forms.Register(QStringLiteral("TJoystick"), FormWith<TJoystickDlg30>());
    // Every serial device without a form of its own, the instruments,
    // the ELV boxes and Kolter's mini USB boxes on a virtual COM port among
    // them; the card dialog as it is made describes the SIOS.
    forms.Register(QStringLiteral("TSerialInterface"), FormWith<TSerialCardDlg30>());
    forms.Register(QStringLiteral("TSios"), FormWith<TSerialCardDlg30>(TSerialCardDlg30::Undescribed::ByTheFormsDescription));
    forms.Register(QStringLiteral("TDAC4"), FormWith<TDAC4Info30>());
}
