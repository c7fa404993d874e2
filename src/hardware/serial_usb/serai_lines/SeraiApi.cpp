/*
 * Reads four A/D boxes purely by toggling the modem lines of the shared serial device. Each port's
 * Convert drives RTS, clocks DTR and samples CTS to shift a channel address out and the result in;
 * one box also reports readiness on DSR. Multi-channel ports convert one channel per step and then
 * move the index on cyclically with Advance. Two of them store the result on the channel addressed
 * before, through PutToPrevious, and Throttle spaces their steps by tick count. Each SimStart sets
 * the idle line states before the first step.
 */
#include "hardware/serial_usb/serai_lines/SeraiApi.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {

QString InputsName() { return Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques"); }

// Waits that hold the circuit (negative) and that let it step (positive).
constexpr double kBitWait = -0.01;

} // namespace

// Example: last transfer at 1000 with ms 3. A call at 1002 returns false; a call at 1003 returns
// true and stores 1003. A tick count below the stored one never passes.
bool TLineConverterPort::Throttle(uint32_t ms)
{
    const uint32_t now = Clock::Current().TickCount();
    if (now < m_lastTransfer || now - m_lastTransfer < ms)
        return false;
    m_lastTransfer = now;
    return true;
}

// It is called before Advance, so Channel is still the one just addressed. Example with 6 pins:
// Channel 3 writes pin 2, and Channel 0 writes pin 5. A Channel beyond the pins writes nothing.
void TLineConverterPort::PutToPrevious(uint16_t value)
{
    if (PinCount() == 0)
        return;
    const int pin = Channel == 0 ? PinCount() - 1 : Channel - 1;
    if (pin < PinCount())
        Pin(pin).SetRaw(value);
}

TSerai812_API::TSerai812_API() { Build<TSerai812_APIAInPort>(QStringLiteral("SERAI 8-12")); }

TSerai610_API::TSerai610_API() { Build<TSerai610_APIAInPort>(QStringLiteral("SERAI 6-10")); }

TSerai18_API::TSerai18_API() { Build<TSerai18_APIAInPort>(QStringLiteral("SERAI 1-8")); }

T8KanalInterface_API::T8KanalInterface_API()
{
    Build<T8KanalInterface_APIAInPort>(Pick("Conrad 8-Kanal", "Conrad 8 Channel", "8 canaux Conrad"));
}

QString T8KanalInterface_API::BiboName() const { return Pick("CONRAD\r8-Kanal", "CONRAD\r8-Channel", "8 Canaux\rCONRAD"); }

TSerai812_APIAInPort::TSerai812_APIAInPort(TSerialBox &owner) : TLineConverterPort(owner)
{
    Name = InputsName();
    const QString name = Pick("K", "CH", "C");
    const QString comment = Pick("Kanal ", "Channel ", "Canal ");
    for (int n = 1; n <= 8; ++n)
        AddPin(comment + QString::number(n), name + QString::number(n), 0, 4.095L, true).RawMax = 4095;
    SetDirection(1);
}

void TSerai812_APIAInPort::SimStart()
{
    TLineConverterPort::SimStart();
    // The box takes its power from TXD in the break state.
    m_box.SetBreak(true);
    m_box.SetDtr(false);
    m_box.SetRts(false);
}

// Example: channel 0 selects 7, giving 0x8E | 0x70 = 0xFE; channel 1 selects 3, giving 0xBE. The &
// 7 keeps any index inside the table.
uint8_t TSerai812_APIAInPort::ControlByte(int channel)
{
    static constexpr uint8_t select[8] = {7, 3, 6, 2, 5, 1, 4, 0};
    return uint8_t(0x8E | (select[channel & 7] << 4));
}

// One clock: DTR goes high then low, each edge followed by the bit wait.
void TSerai812_APIAInPort::Pulse()
{
    m_box.SetDtr(true);
    Delay(kBitWait);
    m_box.SetDtr(false);
    Delay(kBitWait);
}

uint16_t TSerai812_APIAInPort::Convert(int channel)
{
    const uint8_t control = ControlByte(channel);
    // Each control bit is set on RTS before its clock.
    for (int bit = 7; bit >= 0; --bit) {
        m_box.SetRts((control >> bit) & 1u);
        Delay(kBitWait);
        Pulse();
    }
    m_box.SetRts(false);
    Delay(0.01);
    uint16_t value = 0;
    // Sixteen clocks end the frame. CTS is sampled after each of the first twelve, the first
    // landing in bit 11; the last four are clocked out but ignored.
    for (int k = 1; k <= 16; ++k) {
        Pulse();
        if (k <= 12 && m_box.Cts())
            value = uint16_t(value | (1u << (12 - k)));
    }
    return value;
}

void TSerai812_APIAInPort::MachEsJetzt()
{
    // While Busy the step is skipped entirely and the channel does not advance.
    if (!m_box.LineOpen() || Busy)
        return;
    const uint16_t value = Convert(Channel);
    if (Channel < PinCount())
        Pin(Channel).SetRaw(value);
    Delay(1);
    Advance(8);
}

TSerai610_APIAInPort::TSerai610_APIAInPort(TSerialBox &owner) : TLineConverterPort(owner)
{
    Name = InputsName();
    const QString comment = Pick("Klemme ", "Connector ", "Connecteur ");
    const Extended ranges[6][2] = {{-5, 5}, {0, 10}, {-10, 10}, {-10, 10}, {0, 10}, {-5, 5}};
    // Pins K2 .. K7 take their ranges from row n - 2; e.g. K4 spans -10 .. 10 V.
    for (int n = 2; n <= 7; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("K") + QString::number(n), ranges[n - 2][0],
               ranges[n - 2][1], true)
            .RawMax = 1023;
    SetDirection(1);
}

void TSerai610_APIAInPort::SimStart()
{
    TLineConverterPort::SimStart();
    m_box.SetRts(false);
    m_box.SetDtr(false);
    m_box.SetBreak(true);
}

uint16_t TSerai610_APIAInPort::Convert(int address)
{
    m_box.SetDtr(false);
    uint16_t value = 0;
    // Ten clocks. After each rising DTR edge CTS is shifted in, so the first sample ends in bit 9.
    // Example: address 5 puts 0, 1, 0, 1 on RTS, then 0 for the remaining six clocks.
    for (int k = 0; k < 10; ++k) {
        // The four address bits go out first, most significant first.
        const bool bit = k < 4 && ((address >> (3 - k)) & 1);
        m_box.SetRts(bit);
        m_box.SetDtr(true);
        value = uint16_t((value << 1) | (m_box.Cts() ? 1 : 0));
        m_box.SetDtr(false);
    }
    return value;
}

void TSerai610_APIAInPort::MachEsJetzt()
{
    // Throttle records the transfer before DSR is checked, so a box that is not ready is asked
    // again only 3 ms later.
    if (!m_box.LineOpen() || !Throttle(3))
        return;
    // DSR off: no conversion ready.
    if (!m_box.Dsr())
        return;
    PutToPrevious(Convert(Channel));
    Advance(6);
}

TSerai18_APIAInPort::TSerai18_APIAInPort(TSerialBox &owner) : TLineConverterPort(owner)
{
    Name = InputsName();
    AddPin(Pick("Eingang E1", "Input E1", "Entrée E1"), QStringLiteral("E1"), 0, 5, true);
    SetDirection(1);
}

void TSerai18_APIAInPort::SimStart()
{
    TLineConverterPort::SimStart();
    m_box.SetBreak(true);
}

uint8_t TSerai18_APIAInPort::Convert()
{
    // A high-low pulse on RTS comes before the eight reads.
    m_box.SetRts(true);
    m_box.SetRts(false);
    uint8_t value = 0;
    for (int k = 0; k < 8; ++k) {
        // Here CTS is sampled before each DTR clock, and the first bit ends in bit 7.
        value = uint8_t((value << 1) | (m_box.Cts() ? 1 : 0));
        m_box.SetDtr(true);
        m_box.SetDtr(false);
    }
    return value;
}

void TSerai18_APIAInPort::MachEsJetzt()
{
    if (!m_box.LineOpen())
        return;
    const uint8_t value = Convert();
    if (PinCount() > 0)
        Pin(0).SetRaw(value);
    // No throttle: a conversion runs in every step, followed by this wait.
    Delay(5);
}

T8KanalInterface_APIAInPort::T8KanalInterface_APIAInPort(TSerialBox &owner) : TLineConverterPort(owner)
{
    Name = Pick("Analog-Eingänge", "Analogue inputs", "Entrées analogiques");
    const QString comment = Pick("Kanal ", "Channel ", "Canal ");
    for (int n = 0; n < 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("K") + QString::number(n), 0, 5, true).RawMax = 4096;
    SetDirection(1);
}

const char *T8KanalInterface_APIAInPort::Pattern(int channel)
{
    static const char *const patterns[8] = {"111101110001", "111101110011", "111101111001", "111101111011",
                                            "111101110101", "111101110111", "111101111101", "111101111111"};
    return patterns[channel & 7];
}

// RTS sends the pattern from its last character to its first; e.g. channel 0 ("111101110001")
// sends 1,0,0,0,1,1,1,0,1,1,1,1. Each inverted CTS bit fills bit 11 down to bit 0.
uint16_t T8KanalInterface_APIAInPort::Convert(int channel)
{
    const char *pattern = Pattern(channel);
    uint16_t value = 0;
    for (int k = 1; k <= 12; ++k) {
        m_box.SetDtr(false);
        m_box.SetRts(pattern[12 - k] == '1');
        m_box.SetDtr(true);
        // The box's output is inverted.
        if (!m_box.Cts())
            value = uint16_t(value | (1u << (12 - k)));
    }
    m_box.SetRts(false);
    m_box.SetRts(true);
    return value;
}

void T8KanalInterface_APIAInPort::MachEsJetzt()
{
    if (!m_box.LineOpen() || !Throttle(2))
        return;
    // After the 2 ms throttle, the result goes to the previous channel and the index moves on
    // among eight.
    PutToPrevious(Convert(Channel));
    Advance(8);
}
