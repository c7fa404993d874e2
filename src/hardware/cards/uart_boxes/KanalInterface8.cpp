/*
 * Reads Conrad's 8-channel interface through a COM port's UART. Each step the throttle allows
 * shifts the next channel's 12-character command out and the previous channel's 12-bit result in,
 * one bit per DTR clock. It then files the result under the channel addressed before and advances
 * the counter.
 */
#include "hardware/cards/uart_boxes/KanalInterface8.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"
#include "hardware/cards/portio/UartRegisters.h"

using R = TUartRegisters;

T8KanalInterface::T8KanalInterface() : TUartBox(6)
{
    Name = Sprachen::Pick(QStringLiteral("Conrad 8-Kanal-Interface"), QStringLiteral("Conrad 8-Channel-Interface"),
                          QStringLiteral("Interface Conrad 8 Canaux"));
    AddPort(std::make_unique<T8KanalInterfaceAInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

QString T8KanalInterface::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("CONRAD\r8-Kanal"), QStringLiteral("CONRAD\r8-Channel"),
                          QStringLiteral("CONRAD\r8 Canaux"));
}

T8KanalInterfaceAInPort::T8KanalInterfaceAInPort(TPortBus &bus) : TUartBoxPort(bus)
{
    AddChannels(QStringLiteral("K"), 0, 8, 5, 4096, true);
}

QString T8KanalInterfaceAInPort::Command(int channel)
{
    // The table is indexed by channel & 7, so any number maps to one of the eight commands.
    static const char *const commands[8] = {"111101110001", "111101110011", "111101111001", "111101111011",
                                            "111101110101", "111101110111", "111101111101", "111101111111"};
    return QString::fromLatin1(commands[channel & 7]);
}

void T8KanalInterfaceAInPort::SetLine(uint8_t bit, bool on)
{
    R uart(m_bus, BaseAddress);
    // The current modem control byte is read first so that only the one line changes.
    const uint8_t control = uart.Read(R::kModemControl);
    const uint8_t value = on ? uint8_t(control | bit) : uint8_t(control & ~bit);
    for (int i = 0; i < kRepeats; ++i)
        uart.SetModemControl(value);
}

void T8KanalInterfaceAInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen() || !Throttle(kThrottleMs))
        return;
    R uart(m_bus, BaseAddress);
    const QString command = Command(Channel);
    uint16_t result = 0;
    // With i = 1 the loop takes command character 11 and result bit 11, so both go highest bit
    // first; CTS is sampled while DTR is high.
    for (int i = 1; i <= 12; ++i) {
        SetLine(R::kDtr, false);
        SetLine(R::kRts, command.at(12 - i) != QLatin1Char('0'));
        SetLine(R::kDtr, true);
        if (!uart.Cts())
            result |= uint16_t(1u << (12 - i));
    }
    // Each transfer ends with RTS pulsed low and left high.
    SetLine(R::kRts, false);
    SetLine(R::kRts, true);
    // The value is the one of the channel addressed before.
    PinBits::SetRaw(*this, Channel == 0 ? 7 : Channel - 1, result);
    Channel = uint8_t((Channel + 1) % 8);
}
