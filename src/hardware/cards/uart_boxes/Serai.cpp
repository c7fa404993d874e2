/*
 * Drives three SERAI boxes through a COM port's UART modem lines, each with its own analogue input
 * port and bit protocol. The 8-12 sends a control byte and reads two bytes for one channel per
 * step. The 6-10 programs the UART at simulation start and, throttled and gated by DSR, shifts a
 * 10-bit exchange. The 1-8 pulses RTS and clocks in eight bits in every step. Ports whose bus is
 * closed do nothing, and each port keeps its channel counter between steps.
 */
#include "hardware/cards/uart_boxes/Serai.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"
#include "hardware/cards/portio/UartRegisters.h"

using R = TUartRegisters;

namespace {
constexpr uint8_t kSelect[8] = {7, 3, 6, 2, 5, 1, 4, 0};
} // namespace

TSerai812::TSerai812() : TUartBox(6)
{
    Name = QStringLiteral("SERAI 8-12");
    AddPort(std::make_unique<TSerai812AInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

TSerai812AInPort::TSerai812AInPort(TPortBus &bus) : TUartBoxPort(bus)
{
    // Makes pins CH1 .. CH8 at pin indexes 0 .. 7, each 0 .. 4.095 with a raw maximum of 4095.
    AddChannels(QStringLiteral("CH"), 1, 8, 4.095L, 4095, true);
}

// Channel 0 gives 0x8E + 16 * 7 = 0xFE; channel & 7 keeps the table index within its eight
// entries.
uint8_t TSerai812AInPort::ControlByte(int channel) { return uint8_t(0x8E + 16 * kSelect[channel & 7]); }

void TSerai812AInPort::SimStart()
{
    TUartBoxPort::SimStart();
    if (!m_bus.IsOpen())
        return;
    R uart(m_bus, BaseAddress);
    uart.SetModemControl(0);
    uart.Write(R::kLineControl, R::kBreak);
}

uint8_t TSerai812AInPort::Exchange(uint8_t out)
{
    R uart(m_bus, BaseAddress);
    uint8_t in = 0;
    // Bits go most significant first: RTS holds the bit, a DTR pulse clocks it, and CTS is sampled
    // after DTR falls again.
    for (uint8_t mask = 0x80; mask != 0; mask >>= 1) {
        const uint8_t d = (out & mask) ? R::kRts : 0;
        uart.SetModemControl(d);
        uart.Pause();
        uart.SetModemControl(uint8_t(d + R::kDtr));
        uart.Pause();
        uart.SetModemControl(d);
        uart.Pause();
        if (uart.Cts())
            in |= mask;
    }
    uart.SetModemControl(0);
    return in;
}

void TSerai812AInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    // The byte read back while the control byte goes out is discarded.
    Exchange(ControlByte(Channel));
    const uint8_t high = Exchange(0);
    const uint8_t low = Exchange(0);
    // With high = 0xAB and low = 0xC0 the sum is 0xAB0 + 0xC = 0xABC, which is 2748.
    PinBits::SetRaw(*this, Channel, uint16_t(((high * 16) & 0xFFF) + (low >> 4)));
    Channel = uint8_t((Channel + 1) % 8);
}

TSerai610::TSerai610() : TUartBox(6)
{
    Name = QStringLiteral("SERAI 6-10");
    AddPort(std::make_unique<TSerai610AInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

TSerai610AInPort::TSerai610AInPort(TPortBus &bus) : TUartBoxPort(bus)
{
    const QString comment = Sprachen::Pick(QStringLiteral("Klemme "), QStringLiteral("Connector "), QStringLiteral("Connecteur "));
    const long double ranges[6][2] = {{-5, 5}, {0, 10}, {-10, 10}, {-10, 10}, {0, 10}, {-5, 5}};
    for (int i = 0; i < 6; ++i)
        AddPin(comment + QString::number(i + 2), QStringLiteral("K%1").arg(i + 2), ranges[i][0], ranges[i][1], true)
            .RawMax = 1023;
    SetDirection(1);
}

void TSerai610AInPort::SimStart()
{
    TUartBoxPort::SimStart();
    if (!m_bus.IsOpen())
        return;
    R uart(m_bus, BaseAddress);
    // While divisor access is on, the interrupt enable offset reaches the divisor's high byte, so
    // the divisor is 12 in all. Writing 3 to line control ends divisor access, and the second
    // write then really clears interrupt enable.
    uart.Write(R::kLineControl, R::kDivisorAccess);
    uart.Write(R::kData, 12); // divisor 12: 9600 baud
    uart.Write(R::kInterruptEnable, 0);
    uart.Write(R::kLineControl, 3);
    uart.Write(R::kInterruptEnable, 0);
    uart.SetModemControl(0);
    for (int i = 0; i < 3; ++i)
        uart.Read(R::kData);
    uart.SetRts(false);
    uart.SetDtr(false);
    uart.LineControlOr(R::kBreak);
}

void TSerai610AInPort::MachEsJetzt()
{
    // Throttle runs before the DSR test, so a step without DSR still counts as a transfer and the
    // next try waits another 3 ms.
    if (!m_bus.IsOpen() || !Throttle(kThrottleMs))
        return;
    R uart(m_bus, BaseAddress);
    if (!uart.Dsr())
        return;
    uart.SetDtr(false);
    // For channel 5 the address is 0x50, which sends 0, 1, 0, 1 on RTS in the first four clocks
    // and zeros after them.
    uint8_t address = uint8_t(Channel * 16);
    uint16_t v = 0;
    for (int bit = 0; bit < 10; ++bit) {
        uart.SetRts((address & 0x80) != 0);
        v = uint16_t(v << 1);
        uart.SetDtr(true);
        const bool b = uart.Cts();
        uart.SetDtr(false);
        v |= b ? 1 : 0;
        address = uint8_t(address << 1);
    }
    // The value is the one of the channel addressed before.
    PinBits::SetRaw(*this, Channel == 0 ? 5 : Channel - 1, v);
    Channel = uint8_t((Channel + 1) % 6);
}

TSerai18::TSerai18() : TUartBox(6)
{
    Name = QStringLiteral("SERAI 1-8");
    AddPort(std::make_unique<TSerai18AInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

TSerai18AInPort::TSerai18AInPort(TPortBus &bus) : TUartBoxPort(bus)
{
    Name = Sprachen::Pick(QStringLiteral("Analog-Eingänge"), QStringLiteral("Analogue inputs"), QStringLiteral("Entrées analogiques"));
    AddPin(Sprachen::Pick(QStringLiteral("Eingang E1"), QStringLiteral("Input E1"), QStringLiteral("Entrée E1")),
           QStringLiteral("E1"), 0, 5, true);
    SetDirection(1);
}

void TSerai18AInPort::SimStart()
{
    TUartBoxPort::SimStart();
    if (m_bus.IsOpen())
        R(m_bus, BaseAddress).Write(R::kLineControl, R::kBreak);
}

void TSerai18AInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    R uart(m_bus, BaseAddress);
    // An RTS pulse starts the read; then eight DTR pulses clock the bits in, highest first, with
    // CTS high giving a 1.
    uart.SetModemControl(R::kRts);
    uart.Pause();
    uart.SetModemControl(0);
    uart.Pause();
    uint16_t value = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const uint8_t status = uart.ModemStatus(); // read before the clock
        uart.SetModemControl(R::kDtr);
        uart.Pause();
        uart.SetModemControl(0);
        uart.Pause();
        value = uint16_t((value << 1) | ((status & R::kCts) ? 1 : 0));
    }
    PinBits::SetRaw(*this, 0, value);
}
