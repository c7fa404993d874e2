/*
 * Drives a relay card on a parallel port by direct port access. The output port writes the eight
 * relay bits to the base address and pulses base + 2. The input port decodes four status bits from
 * base + 1, and the card asks the port access driver for base .. base + 3. The address comes from
 * a hex text in the dialog and reaches the ports through UpdatePorts. While it is below kNoPort,
 * each port step and the access request return at once.
 */
#include "hardware/serial_usb/hygrosens_usb/WatchdogRel.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/NT40.h"

namespace {

constexpr uint16_t kNoPort = 255;
constexpr int kWatchdogHelpNumber = 37000;

} // namespace

TWatchdogRelOutPort::TWatchdogRelOutPort()
{
    Channels = TChannelKind::Relay;
    Name = Sprachen::Pick(QStringLiteral("Relais"), QStringLiteral("Relays"), QStringLiteral("Relais"));
    const QString comment =
        Sprachen::Pick(QStringLiteral("Relais "), QStringLiteral("Relay "), QStringLiteral("Relais "));
    for (int n = 1; n <= 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("R") + QString::number(n), 0, 5, false);
    SetDirection(0);
}

void TWatchdogRelOutPort::SimStart()
{
    TIOPort::SimStart();
    // Starting the rhythm here keeps the first write more than 5 ms after the start.
    m_last = Clock::Current().TickCount();
}

void TWatchdogRelOutPort::MachEsJetzt()
{
    if (BaseAddress < kNoPort)
        return;
    const uint32_t now = Clock::Current().TickCount();
    // Unsigned difference: a tick count that went back yields a huge value, so the write goes out
    // at once instead of waiting.
    if (now - m_last <= kIntervalMs)
        return;
    m_last = now;
    // Only the low eight bits of the pin word, one per relay, reach the port.
    DRV_Port::PortOut(BaseAddress, uint8_t(PinsToWord()));
    // Base + 2 goes to 1, stays there for Delay(2) and returns to 0, so each written byte is
    // followed by one pulse.
    DRV_Port::PortOut(uint16_t(BaseAddress + 2), 1);
    Delay(2);
    DRV_Port::PortOut(uint16_t(BaseAddress + 2), 0);
}

TWatchdogRelInPort::TWatchdogRelInPort()
{
    Name = Sprachen::Pick(QStringLiteral("Eingänge (220V!)"), QStringLiteral("Inputs (220V!)"),
                          QStringLiteral("Entrées (220V!)"));
    const QString name = Sprachen::Pick(QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("I"));
    const QString comment =
        Sprachen::Pick(QStringLiteral("Eingang "), QStringLiteral("Input "), QStringLiteral("Entrée "));
    for (int n = 1; n <= 4; ++n)
        AddPin(comment + QString::number(n), name + QString::number(n), 0, 5, false);
    SetDirection(1);
}

void TWatchdogRelInPort::MachEsJetzt()
{
    if (BaseAddress < kNoPort)
        return;
    const uint8_t b = DRV_Port::PortIn(uint16_t(BaseAddress + 1));
    Pin(0).SetBool(b & 0x20);
    Pin(1).SetBool(b & 0x10);
    // Unlike the other three, input 3 is on when bit 0x80 is clear.
    Pin(2).SetBool(!(b & 0x80));
    Pin(3).SetBool(b & 0x08);
}

TWatchdogRel::TWatchdogRel()
{
    Name = Sprachen::Pick(QStringLiteral("Relaiskarte mit Watchdog"), QStringLiteral("Relay card with watchdog"),
                          QStringLiteral("Carte relais avec watchdog"));
    AddPort(std::make_unique<TWatchdogRelOutPort>());
    AddPort(std::make_unique<TWatchdogRelInPort>());
    RebuildPinList();
    HelpNumber = kWatchdogHelpNumber;
}

QString TWatchdogRel::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("HYGROSENS-Relais\rmit Watchdog"), QStringLiteral("HYGROSENS-Relay\rwith Watchdog"),
                          QStringLiteral("Relais HYGROSENS\ravec Watchdog"));
}

QString TWatchdogRel::Beschriftung() const
{
    return Sprachen::Pick(QStringLiteral("HYGROSENS Relais"), QStringLiteral("HYGROSENS relay"),
                          QStringLiteral("Relais HYGROSENS"));
}

int TWatchdogRel::OpenPortAccess()
{
    if (BaseAddress < kNoPort)
        return 0;
    // The range base .. base + 3 covers the +1 and +2 addresses the ports use; an unset address
    // returns 0 without a request.
    return PortAccessDriver().SetPortAccess(BaseAddress, uint16_t(BaseAddress + 3), true);
}

void TWatchdogRel::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->AddCaption(QStringLiteral("LPT1=0378 LPT2=0278 LPT3=03BC"));
    dialog->AddHexEdit(Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" [LPT]"), BaseAddressText, 50, 4);
}

void TWatchdogRel::ApplyKonfig()
{
    // The ports get the new address before the base class applies the rest.
    BaseAddress = IoPorts::HexToWord(BaseAddressText);
    UpdatePorts();
    TIOInterface::ApplyKonfig();
}
