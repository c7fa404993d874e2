/*
 * Reads an ADS12 box through the modem lines of a COM port's UART. The box port converts all eight
 * channels in each step. For each one it shifts a command byte out and twelve data bits plus four
 * check bits in, then stores the raw count in that channel's pin.
 */
#include "hardware/cards/uart_boxes/ADS12.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"
#include "hardware/cards/portio/UartRegisters.h"

using R = TUartRegisters;

namespace {
constexpr double kConversionMs = 2.0;
constexpr double kClockMs = -0.001; // busy waits: no stepping
constexpr uint8_t kKeepLines = 0xB0;
} // namespace

TADS12::TADS12() : TUartBox(8)
{
    Name = Sprachen::Pick(QStringLiteral("ADS 12 AD-Wandler"), QStringLiteral("ADS 12 AD-Converter"),
                          QStringLiteral("Convertisseur A/N ADS12"));
    AddPort(std::make_unique<TADS12AInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

TADS12AInPort::TADS12AInPort(TPortBus &bus) : TUartBoxPort(bus)
{
    // Pins IN0 .. IN7 run 0 .. 4.095 with a raw maximum of 4095, so one count is 0.001; they are
    // not scalable.
    AddChannels(QStringLiteral("IN"), 0, 8, 4.095L, 4095, false);
}

uint8_t TADS12AInPort::Command(int channel)
{
    // Channel 3, for example: (3 & 6) << 3 = 0x10 and (3 & 1) << 6 = 0x40, so 0x8E | 0x10 | 0x40 =
    // 0xDE.
    return uint8_t(0x8E | ((channel & 6) << 3) | ((channel & 1) << 6));
}

uint16_t TADS12AInPort::Convert(int channel)
{
    R uart(m_bus, BaseAddress);
    const uint8_t command = Command(channel);
    uart.LineControlOr(R::kBreak);
    uart.SetRts(false);
    uart.SetDtr(false);
    uart.LineControlAnd(kKeepLines);
    uart.LineControlAnd(kKeepLines);
    // The command goes out most significant bit first: DTR carries each bit and an RTS high-low
    // pulse clocks it.
    for (int bit = 7; bit >= 0; --bit) {
        uart.SetDtr((command >> bit) & 1);
        uart.SetRts(true);
        uart.SetRts(false);
    }
    uart.SetDtr(false);
    uart.LineControlOr(R::kBreak);

    Delay(kConversionMs);

    uart.SetDtr(false);
    uart.LineControlAnd(kKeepLines);
    uint16_t value = 0;
    bool invalid = false;
    for (int n = 15; n >= 0; --n) {
        uart.SetRts(true);
        Delay(kClockMs);
        uart.SetRts(false);
        Delay(kClockMs);
        // Reads 15 .. 4 land in value bits 11 .. 0, so the first bit read weighs 2048; a 1 in any
        // of the last four reads makes the result kInvalid.
        const bool one = !uart.Cts();
        if (n >= 4)
            value |= one ? uint16_t(1u << (n - 4)) : 0;
        else if (one)
            invalid = true;
    }
    uart.LineControlOr(R::kBreak);
    uart.SetDtr(false);
    return invalid ? kInvalid : value;
}

void TADS12AInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    for (int i = 0; i < 8; ++i) {
        PinBits::SetRaw(*this, Channel, Convert(Channel));
        Channel = uint8_t((Channel + 1) % 8);
    }
}
