/*
 * Builds the card dialog with a second drop-down list under the connection field, and three forms
 * that move a device's fields between that list and the device. Each form's Fill copies the device
 * into the widgets. Each ReadBack calls UpdateInfo first and then writes the widgets back into the
 * device. The USBREL8 form checks the maker's driver before the form can open. The HYGROSENS form
 * applies a mode change to the device as soon as the list changes, and keeps a snapshot so
 * RestoreKonfig can undo it; the K8000 form packs printer port and card number into one base
 * address.
 */
#include "release3/widgets/devices/QuancomDlg.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "props/Pin_edit.h"
#include "release3/devices/DeviceRules30.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <algorithm>

using DeviceFormSteps30::PickLines;

const TextTable30 &TQuancomDlg::Texts()
{
    // Each row is an object name followed by its German, English and French caption, the same
    // order Sprachen::Pick takes.
    static const TextTable30 table{
        {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
         QStringLiteral("&Information broche >>>")},
        {QStringLiteral("Button1"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

TQuancomDlg::TQuancomDlg(QWidget *parent) : TCLabDlg(parent)
{
    setObjectName(QStringLiteral("QuancomDlg"));
    FeldTitel->setTitle(QStringLiteral("Port"));
    // The type list sits 5 pixels below the connection group. LayoutColumn gets top + 27, the
    // list's height of 22 plus the same 5-pixel gap, so the column below starts under the list.
    const int top = FeldTitel->geometry().bottom() + 5;
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    // Index 0 is USBREL8 and index 1 is USBREL8LC; ReadBack stores this index in CardType.
    TypeCombo->addItems({QStringLiteral("USBREL8"), QStringLiteral("USBREL8LC")});
    TypeCombo->setGeometry(kFieldLeft, top, kFieldWidth, 22);
    LayoutColumn(top + 27);
    ApplyTexts(Texts());
    // German forms name the maker; the others leave the description empty.
    SetMemoLines(PickLines({QStringLiteral("QUANCOM")}, {}, {}));
}

void TQuancom_USBREL8Dlg30::Fill(TQuancom_USBREL8 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    // Clamped to the two entries, so a CardType of 5 shows USBREL8LC and a negative one shows
    // USBREL8.
    TypeCombo->setCurrentIndex(std::clamp<int>(device.CardType, 0, 1));
    // The device number is shown as four hexadecimal digits; ReadBack parses the field back with
    // HexToWord.
    ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, 4));
    FeldTitel->setTitle(
        Sprachen::Pick(QStringLiteral("Gerät-Nr. [HEX]"), QStringLiteral("Device no. [HEX]"), QStringLiteral("Module no. [HEX]")));
    SetMemoLines({QStringLiteral("Quancom")});
}

int TQuancom_USBREL8Dlg30::ShowKonfigDialog(TIOInterface &device)
{
    // A device of another class skips the driver check and goes straight to the base form.
    auto *box = dynamic_cast<TQuancom_USBREL8 *>(&device);
    if (box && !box->CheckDriver())
        return mrCancel;
    return TDeviceDlg30::ShowKonfigDialog(device);
}

void TQuancom_USBREL8Dlg30::ReadBack(TQuancom_USBREL8 &device)
{
    device.UpdateInfo();
    device.BaseAddress = IoPorts::HexToWord(PortEdit->text());
    device.CardType = TypeCombo->currentIndex();
}

THT_USB_8841Dlg30::THT_USB_8841Dlg30()
{
    connect(TypeCombo, &QComboBox::currentIndexChanged, this, [this](int mode) {
        // Before Fill no device is bound, and the combo reports -1 while it has no current item,
        // as when Fill clears it; both cases leave the device untouched.
        if (!m_device || mode < 0)
            return;
        // Comments typed for the selected port are saved before SetMode, because the pin editor's
        // port list is then replaced with the ports of the new mode.
        PinEdit1->StoreComments(PinEdit1->SelectedPort());
        m_device->Analogue().SetMode(mode);
        PinEdit1->SetPortliste(m_device->PinEditPorts());
    });
}

void THT_USB_8841Dlg30::Fill(THT_USB_8841 &device)
{
    m_device = &device;
    // The snapshot is taken before any mode change can reach the device, so RestoreKonfig can put
    // back the state the form opened with.
    m_snapshot.Keep(device);
    FeldTitel->setTitle(
        Sprachen::Pick(QStringLiteral("Kartennummer"), QStringLiteral("Card number"), QStringLiteral("No. de carte")));
    PinEdit1->SetPortliste(device.PinEditPorts());
    SetMemoLines({QStringLiteral("AD input mode"), QString(), QString(), QString(), QString(),
                  QStringLiteral("HYGROSENS USB Interface")});
    const QString card = Sprachen::Pick(QStringLiteral("Karte #"), QStringLiteral("Card #"), QStringLiteral("Carte #"));
    ComListe->clear();
    // Card numbers 0 to 31, so the list index is the number ReadBack stores in BaseAddress.
    for (int n = 0; n < 32; ++n)
        ComListe->addItem(card + QString::number(n));
    ComListe->setCurrentIndex(DeviceFormSteps30::ComListIndex(device.BaseAddress, ComListe->count()));
    TypeCombo->clear();
    TypeCombo->addItems({QStringLiteral("4 SINGLE ENDED"), QStringLiteral("3 DIFFERENTIAL"),
                         QStringLiteral("2 SE / 1 DIFF"), QStringLiteral("2 DIFFERENTIAL")});
    TypeCombo->setCurrentIndex(device.Analogue().Mode());
}

void THT_USB_8841Dlg30::ReadBack(THT_USB_8841 &device)
{
    device.UpdateInfo();
    // With no entry chosen, the former card number stays. The input mode is not read here, because
    // the list's handler has already applied it.
    if (ComListe->currentIndex() >= 0)
        device.BaseAddress = uint16_t(ComListe->currentIndex());
    device.RebuildPinList();
}

void THT_USB_8841Dlg30::RestoreKonfig(TIOInterface &device) { m_snapshot.PutBack(device); }

TK8000Dlg30::TK8000Dlg30()
{
    FeldTitel->setTitle(QStringLiteral("LPT"));
    // Both blockers last until the constructor ends, so the lists' change signals stay silent
    // while the lists are refilled.
    const QSignalBlocker quietList(ComListe);
    ComListe->clear();
    ComListe->addItems({QStringLiteral("LPT1 ($378)"), QStringLiteral("LPT2 ($278)"), QStringLiteral("LPT3 ($3BC)")});
    const QSignalBlocker quietType(TypeCombo);
    TypeCombo->clear();
    for (int n = 0; n < 4; ++n)
        TypeCombo->addItem(QStringLiteral("Card #") + QString::number(n));
    SetMemoLines({QStringLiteral("Velleman K8000")});
}

void TK8000Dlg30::Fill(TK8000 &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    // BaseAddress holds both choices; the rules split it into the printer-port index and the card
    // index, and K8000Address packs them again in ReadBack.
    ComListe->setCurrentIndex(DeviceRules30::K8000PrinterPort(device.BaseAddress));
    TypeCombo->setCurrentIndex(DeviceRules30::K8000Card(device.BaseAddress));
}

void TK8000Dlg30::ReadBack(TK8000 &device)
{
    device.UpdateInfo();
    // A list showing no entry keeps its part of the address.
    const int port = ComListe->currentIndex();
    const int card = TypeCombo->currentIndex();
    device.BaseAddress = DeviceRules30::K8000Address(port >= 0 ? port : DeviceRules30::K8000PrinterPort(device.BaseAddress),
                                                     card >= 0 ? card : DeviceRules30::K8000Card(device.BaseAddress));
    device.UpdatePorts();
}
