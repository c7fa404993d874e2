/*
 * Drives a Quancom USBREL8 or USBREL8LC relay box through functions looked up in the maker's
 * library. The box holds one relay port whose eight pins form a byte mask; each step writes that
 * mask to the open card only when it changed. The simulation start opens the card from the type
 * and card number and hands the handle to the port. The stop switches the relays off before the
 * card is closed. Dialog, record and settings code move the card number and type between the base
 * address and the fields.
 */
#include "hardware/serial_usb/quancom/Quancom_USBREL8.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/DeviceReports.h"
#include "hardware/serial_usb/quancom/QLIB.h"
#include <algorithm>

// One shared binding, so the port, the box and the driver check all use the same loaded library.
QLIB &Qlib() { return MakerBinding<QLIB>(); }

namespace {

constexpr int kHelpNumber = 37000;
constexpr double kWaitMs = 10.0;

} // namespace

TQuancom_USBREL8_DOutPort::TQuancom_USBREL8_DOutPort()
{
    Channels = TChannelKind::Relay;
    FreePins();
    Name = Sprachen::Pick(QStringLiteral("Relais"), QStringLiteral("Relays"), QStringLiteral("Relais"));
    const QString comment = Sprachen::Pick(QStringLiteral("Relais"), QStringLiteral("Relay"), QStringLiteral("Relais"));
    for (int n = 1; n <= 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("R") + QString::number(n), 0, 5, false);
    SetDirection(0);
}

void TQuancom_USBREL8_DOutPort::SimStart()
{
    TDOutPort::SimStart();
    // -1 is no mask the eight pins can give, so the first step after a start always writes.
    m_sent = -1;
}

// Writes nothing without an open card; otherwise it sends the low eight pin bits on channel 0 and
// pauses 10 ms.
void TQuancom_USBREL8_DOutPort::MachEsJetzt()
{
    if (Handle == 0)
        return;
    const int mask = PinsToWord() & 0xFF;
    if (mask == m_sent)
        return;
    m_sent = mask;
    Qlib().QAPIExtWriteDO8(Handle, 0, uint32_t(mask), 0);
    Delay(kWaitMs);
}

void TQuancom_USBREL8_DOutPort::ResetPins()
{
    // Writes the cleared pins at once, because MachEsJetzt will not run again after the stop.
    TDOutPort::ResetPins();
    if (Handle != 0)
        MachEsJetzt();
}

TQuancom_USBREL8::TQuancom_USBREL8()
{
    Name = QStringLiteral("Quancom USBREL8");
    AddPort(std::make_unique<TQuancom_USBREL8_DOutPort>());
    BaseAddress = 0;
    UpdatePorts();
    InputCount = 8;
    RebuildPinList();
    HelpNumber = kHelpNumber;
}

std::vector<MakerLibrary *> TQuancom_USBREL8::UsedLibraries() const { return {&Qlib().Library}; }

bool TQuancom_USBREL8::CheckDriver()
{
    QLIB &q = Qlib();
    if (q.Library.Load())
        return true;
    const QString text = Sprachen::Pick(
        QStringLiteral("Für dieses Gerät ist die \"Quancom Library\" des Herstellers erforderlich.\r"
                       "Installieren Sie die Software von der CD des Geräteherstellers."),
        QStringLiteral("This device requires the manufacturers \"Quancom Library\".\r"
                       "Install the software from the CD-ROM delivered with the device."),
        QStringLiteral("Ce module nécessite le fichier \"Quancom Library\".\r"
                       "Installez le logiciel depuis le CD livré avec le module."));
    IoPorts::ShowWarning(Name, text + QStringLiteral("\r\r") + q.Library.Problem());
    return false;
}

// Without the library the dialog is not shown and 2 is returned.
int TQuancom_USBREL8::ShowKonfigDialog()
{
    if (!CheckDriver())
        return 2;
    return TIOInterface::ShowKonfigDialog();
}

void TQuancom_USBREL8::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The card number lives in the base address; the combo edits a copy clamped to 0 .. 3.
    m_card = std::clamp<int32_t>(BaseAddress, 0, 3);
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    const QString card = Translator::Translate(QStringLiteral("Karte"));
    QStringList cards;
    for (int k = 0; k < 4; ++k)
        cards << card + QStringLiteral(" #") + QString::number(k);
    dialog->AddCombo(card, m_card, 120, cards);
    dialog->AddCombo(Translator::Translate(QStringLiteral("Typ")), CardType, 120,
                     {QStringLiteral("USBREL8"), QStringLiteral("USBREL8LC")});
}

void TQuancom_USBREL8::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // Only here does the edited card number go back to the base address, clamped again along with
    // the type.
    BaseAddress = uint16_t(std::clamp<int32_t>(m_card, 0, 3));
    CardType = std::clamp<int32_t>(CardType, 0, 1);
    UpdatePorts();
}

// The record packs the type into the high byte: type 1 on card 2 writes 258. The in-memory base
// address is restored afterwards.
void TQuancom_USBREL8::writeToStream(ValueWriter &writer)
{
    const uint16_t card = BaseAddress;
    BaseAddress = uint16_t(CardType * 256 + (card & 0xFF));
    TIOInterface::writeToStream(writer);
    BaseAddress = card;
}

void TQuancom_USBREL8::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // A type or card outside the lists reads as the first.
    const int type = BaseAddress >> 8, card = BaseAddress & 0xFF;
    CardType = type <= 1 ? type : 0;
    BaseAddress = uint16_t(card <= 3 ? card : 0);
    UpdatePorts();
}

void TQuancom_USBREL8::SimStart()
{
    Handle = 0;
    if (CheckDriver()) {
        // Card type 1 opens as USBREL8LC, any other type as USBREL8, and the card number is passed
        // as the card's index.
        Handle = Qlib().QAPIExtOpenCard(CardType == 1 ? QLIB::kUSBREL8LC : QLIB::kUSBREL8, BaseAddress);
        if (Handle == 0)
            ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    }
    // The port gets the handle before the base start, so it works with this run's card, or with 0
    // if the card did not open.
    Relays().Handle = Handle;
    TIOInterface::SimStart();
}

void TQuancom_USBREL8::SimStop()
{
    // Every relay that is on goes off before the card is closed.
    ResetPins();
    TIOInterface::SimStop();
    // The close call is made only when both the handle and the library exist.
    if (Handle != 0 && Qlib().Library.Loaded())
        Qlib().QAPIExtCloseCard(Handle);
    Handle = 0;
    Relays().Handle = 0;
}

void TQuancom_USBREL8::WriteSettings(IniFile &ini, const QString &section)
{
    // Only the card number goes to the settings file; the card type is not stored there.
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TQuancom_USBREL8::ReadSettings(IniFile &ini, const QString &section)
{
    const uint16_t card = MakerDriver::ReadDeviceNumber(ini, section);
    BaseAddress = uint16_t(card <= 3 ? card : 0);
    UpdatePorts();
}
