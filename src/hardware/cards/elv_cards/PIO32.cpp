/*
 * Maps the PIO32 card's 32 output pins to two 16-bit writes and its 32 input pins to four byte
 * reads, with bit order following the order in which the pins are added. The output bits are
 * socket 1 pins 1 .. 16 (bits 0 .. 15), then socket 2 pins 2 .. 9 (bits 16 .. 23), then socket 3
 * pins 2 .. 9 (bits 24 .. 31). The inputs follow the same order with socket 1 pins 20 .. 35 and
 * sockets 2 and 3 pins 15 .. 22.
 */
#include "hardware/cards/elv_cards/PIO32.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"

namespace {

// The pins of one socket: "<socket><kind><pin>", commented "Bu <socket> - Pin <pin>".
void AddSocket(TIOPort &port, int socket, QChar kind, int firstPin, int count)
{
    // Adds pins firstPin .. firstPin + count - 1, each 0 .. 5 V; for example, firstPin 2 and count
    // 8 give pins 2 .. 9.
    for (int pin = firstPin; pin < firstPin + count; ++pin)
        port.AddPin(QStringLiteral("Bu %1 - Pin %2").arg(socket).arg(pin),
                    QString::number(socket) + kind + QString::number(pin), 0, 5, false);
}

} // namespace

TPIO32DOutPort::TPIO32DOutPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    AddSocket(*this, 1, QLatin1Char('A'), 1, 16);
    AddSocket(*this, 2, QLatin1Char('A'), 2, 8);
    AddSocket(*this, 3, QLatin1Char('A'), 2, 8);
    SetDirection(0);
}

void TPIO32DOutPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    const uint32_t bits = PinBits::Read(*this, 0, 32);
    // The low word (bits 0 .. 15) goes to base and the high word to base + 2.
    m_bus.OutW(BaseAddress, uint16_t(bits & 0xFFFF));
    m_bus.OutW(uint16_t(BaseAddress + 2), uint16_t(bits >> 16));
}

TPIO32DInPort::TPIO32DInPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    AddSocket(*this, 1, QLatin1Char('E'), 20, 16);
    AddSocket(*this, 2, QLatin1Char('E'), 15, 8);
    AddSocket(*this, 3, QLatin1Char('E'), 15, 8);
    SetDirection(1);
}

void TPIO32DInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    // Byte i at base + i fills bits 8 i .. 8 i + 7, so base + 2 gives socket 2's pins.
    for (int i = 0; i < 4; ++i)
        PinBits::Write(*this, 8 * i, 8, m_bus.In(uint16_t(BaseAddress + i)));
}

TPIO32::TPIO32() : TPortIODevice(kSpan)
{
    Name = Sprachen::Pick(QStringLiteral("ELV-PIO32-Karte"), QStringLiteral("ELV-PIO32 extension card"),
                          QStringLiteral("Carte d´extension ELV-PIO32"));
    AddPort(std::make_unique<TPIO32DOutPort>(Bus()));
    AddPort(std::make_unique<TPIO32DInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

void TPIO32::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddAddressRow(AddressCaption::BaseHex);
}

void TPIO32::ApplyKonfig()
{
    // The address is taken before the base class applies the rest.
    TakeAddress();
    TIOInterface::ApplyKonfig();
}

void TPIO32::UpdateInfo()
{
    Info.clear();
    // An address below the bus's lowest gives one line instead of four.
    if (BaseAddress < TPortBus::kLowestAddress) {
        Info.append(Name + QStringLiteral(": keine"));
        return;
    }
    for (int i = 0; i < 4; ++i)
        Info.append(Name + QStringLiteral(": $") + HexWord(unsigned(BaseAddress) + unsigned(i)));
}
