/*
 * Drives two A/D converters wired to a serial box's modem lines. The ADS 12 has eight channels: it
 * takes a control byte and returns 12 bits. The LTC2400 has a single input and shifts out a 32-bit
 * word once its conversion has ended. Each device class only builds its port, and all line work
 * happens in the ports.
 */
#include "hardware/serial_usb/modem_line_ad/ModemLineAD.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BlockingSleep.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {
constexpr double kClockWait = -0.001;
// Equals the 28-bit mask 0x0FFFFFFF used in Reading, so a full positive reading maps to the pin's
// Upper.
constexpr int64_t kFullScale = 268435455;
} // namespace

TADS12_API::TADS12_API()
{
    Build<TADS12_APIAInPort>(Pick("ADS 12 AD-Wandler", "ADS 12 AD-Converter", "Convertisseur A/N ADS12"));
}

TLTC2400::TLTC2400() { Build<TLTC2400AInPort>(QStringLiteral("LTC2400")); }

TADS12_APIAInPort::TADS12_APIAInPort(TSerialBox &owner) : TLineConverterPort(owner)
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    const QString comment = Pick("Kanal ", "Channel ", "Canal ");
    for (int n = 0; n < 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("IN") + QString::number(n), 0, 4.095L, false).RawMax = 4095;
    SetDirection(1);
}

uint8_t TADS12_APIAInPort::ControlByte(int channel)
{
    // Channel bit 0 goes to bit 6 and channel bits 1–2 go to bits 5–4. For example, channel 3
    // gives 0x80 | 0x40 | 0x10 | 0x0E = 0xDE, and channel 0 gives 0x8E.
    return uint8_t(0x80 | ((channel & 1) << 6) | (((channel >> 1) & 3) << 4) | 0x0E);
}

void TADS12_APIAInPort::Select(int channel)
{
    m_box.SetBreak(true);
    m_box.SetRts(false);
    m_box.SetDtr(false);
    m_box.SetBreak(false);
    const uint8_t control = ControlByte(channel);
    // Most significant bit first, each latched by one RTS pulse.
    for (int bit = 7; bit >= 0; --bit) {
        m_box.SetDtr((control >> bit) & 1u);
        m_box.SetRts(true);
        m_box.SetRts(false);
    }
    m_box.SetDtr(false);
    m_box.SetBreak(true);
}

uint16_t TADS12_APIAInPort::Read()
{
    m_box.SetDtr(false);
    m_box.SetBreak(false);
    uint16_t result = 0;
    bool invalid = false;
    for (int n = 15; n >= 0; --n) {
        m_box.SetRts(true);
        Delay(kClockWait);
        m_box.SetRts(false);
        Delay(kClockWait);
        // The converter's output reaches CTS inverted.
        if (m_box.Cts())
            continue;
        // The first 12 of the 16 clocked bits form the result, most significant first. Any 1 among
        // the last four (CTS off) makes the reading kInvalid.
        if (n >= 4)
            result = uint16_t(result | (1u << (n - 4)));
        else
            invalid = true;
    }
    m_box.SetBreak(true);
    m_box.SetDtr(false);
    return invalid ? kInvalid : result;
}

void TADS12_APIAInPort::MachEsJetzt()
{
    // Up to eight conversions per call, ending early if the line closes.
    for (int i = 0; i < 8 && m_box.LineOpen(); ++i) {
        Select(Channel);
        Delay(2);
        const uint16_t value = Read();
        if (Channel < PinCount())
            Pin(Channel).SetRaw(value);
        Advance(8);
    }
}

TLTC2400AInPort::TLTC2400AInPort(TSerialBox &owner) : TLineConverterPort(owner)
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    AddPin(Pick("Eingang E1", "Input E1", "Entrée E1"), QStringLiteral("E1"), 0, 5, true);
    SetDirection(1);
}

void TLTC2400AInPort::SimStart()
{
    TLineConverterPort::SimStart();
    if (!m_box.LineOpen())
        return;
    // Runs only on an open line, and sleeps 10 ms between the break pulses and the RTS pulse.
    m_box.SetBreak(true);
    m_box.SetBreak(false);
    m_box.SetBreak(true);
    BlockingSleep::Sleep(10);
    m_box.SetRts(true);
    m_box.SetRts(false);
}

int64_t TLTC2400AInPort::Reading(uint32_t bits)
{
    // Bit k of the text is bit 32 - k of the word.
    int64_t r = bits & 0x0FFFFFFF;
    const bool positive = (bits >> 29) & 1u;
    const bool overRange = (bits >> 28) & 1u;
    if (!positive)
        r -= 0x10000000;
    else if (overRange)
        r += 0x0FFFFFFF;
    return r;
}

void TLTC2400AInPort::MachEsJetzt()
{
    // CTS on: the conversion is still running.
    if (!m_box.LineOpen() || m_box.Cts() || PinCount() == 0)
        return;
    m_box.SetRts(true);
    m_box.SetRts(false);
    uint32_t bits = 0;
    for (int k = 0; k < 32; ++k) {
        // After 32 shifts the first bit read sits in bit 31; CTS is sampled before each DTR pulse.
        bits = (bits << 1) | (m_box.Cts() ? 1u : 0u);
        m_box.SetDtr(true);
        m_box.SetDtr(false);
    }
    // Scaled by Pin(0).Upper, which is 5 from the constructor, so a reading of kFullScale gives 5.
    Pin(0).SetValue(Extended(Reading(bits)) / Extended(kFullScale) * Pin(0).Upper);
}
