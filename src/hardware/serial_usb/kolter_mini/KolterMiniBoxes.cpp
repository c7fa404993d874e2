/*
 * Builds the Kolter USB boxes from their ports, and moves pin states through the ReadBits and
 * WriteBits calls of TKolterUSBPort. The output ports remember the last word or level they sent
 * and skip a step when nothing changed; this memory is cleared at each start. The counter port
 * selects the low or the high half with a command word before reading that half. The reset port
 * sends the reset command only when its pin falls.
 */
#include "hardware/serial_usb/kolter_mini/KolterMiniBoxes.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {

// Pins "<name><first>" .., commented "<comment><first>" .., logic.
void AddNumbered(TIOPort &port, const QString &comment, const QString &name, int first, int count)
{
    for (int n = first; n < first + count; ++n)
        port.AddPin(comment + QString::number(n), name + QString::number(n), 0, 5, false);
}

template <class Device, class... Ports>
void Build(Device &device, const char *name)
{
    device.Name = QString::fromLatin1(name);
    (device.AddPort(std::make_unique<Ports>(device)), ...);
    device.RebuildPinList();
    device.UpdatePorts();
}

// These are the command words the counter ports write: the low word before reading the low half,
// the high word before the high half, and the reset word to reset.
constexpr uint16_t kCounterLow = 0x0000;
constexpr uint16_t kCounterHigh = 0x8000;
constexpr uint16_t kCounterReset = 0x6000;

} // namespace

TOpto4In::TOpto4In() { Build<TOpto4In, TOpto4InInPort>(*this, "Kolter USB Opto-4 In"); }
TOpto4Out::TOpto4Out() { Build<TOpto4Out, TOpto4OutOutPort>(*this, "Kolter USB Opto-4 Out"); }
TMini_Proto::TMini_Proto() { Build<TMini_Proto, TMini_ProtoOutPort, TMini_ProtoInPort>(*this, "Kolter USB-Proto"); }
TMini_IO::TMini_IO() { Build<TMini_IO, TMini_IOOutPort, TMini_IOInPort>(*this, "Kolter USB-IO"); }
TMini_DAC::TMini_DAC() { Build<TMini_DAC, TMini_DACOutPort>(*this, "Kolter USB-DAC1"); }
TMini_Counter::TMini_Counter()
{
    Build<TMini_Counter, TMini_CounterInPort, TMini_CounterOutPort>(*this, "Kolter USB-Counter");
}

TKolterMiniInPort::TKolterMiniInPort(TKolterUSBInterface &owner, int bits) : TKolterUSBPort(owner), m_bits(bits) {}

void TKolterMiniInPort::MachEsJetzt()
{
    if (!Connected())
        return;
    // The argument is the bit count minus one, as the 16-bit ports pass 15.
    SetPinsFromWord(ReadBits(m_bits - 1));
}

TKolterMiniOutPort::TKolterMiniOutPort(TKolterUSBInterface &owner, int bits) : TKolterUSBPort(owner), m_bits(bits) {}

void TKolterMiniOutPort::SimStart()
{
    TKolterUSBPort::SimStart();
    // Clearing the last word makes the first step of a run write, whatever the pins hold.
    m_written.reset();
}

void TKolterMiniOutPort::MachEsJetzt()
{
    if (!Connected())
        return;
    const uint16_t mask = PinsToWord();
    if (m_written == mask)
        return;
    m_written = mask;
    // The mask is stored before the write, so the same word is not sent again in later steps.
    WriteBits(mask, m_bits - 1);
}

TOpto4InInPort::TOpto4InInPort(TKolterUSBInterface &owner) : TKolterMiniInPort(owner, 4)
{
    Name = Pick("Eingänge", "Inputs", "Entrées");
    // Opto-4 In and Opto-4 Out both name their pins O1 to O4.
    AddNumbered(*this, QStringLiteral("Opto "), QStringLiteral("O"), 1, 4);
    SetDirection(1);
}

TOpto4OutOutPort::TOpto4OutOutPort(TKolterUSBInterface &owner) : TKolterMiniOutPort(owner, 4)
{
    Name = Pick("Ausgänge", "Outputs", "Sorties");
    AddNumbered(*this, QStringLiteral("Opto "), QStringLiteral("O"), 1, 4);
    SetDirection(0);
}

TMini_ProtoOutPort::TMini_ProtoOutPort(TKolterUSBInterface &owner) : TKolterMiniOutPort(owner, 16)
{
    Name = Pick("TTL-Ausgänge", "TTL outputs", "Sorties TTL");
    // TTL pins are numbered from 0: O0 to O15 here and I0 to I15 for the inputs.
    AddNumbered(*this, Pick("TTL-Ausgang ", "TTL output ", "Sortie TTL "), QStringLiteral("O"), 0, 16);
    SetDirection(0);
}

TMini_ProtoInPort::TMini_ProtoInPort(TKolterUSBInterface &owner) : TKolterMiniInPort(owner, 16)
{
    Name = Pick("TTL-Eingänge", "TTL inputs", "Entrées TTL");
    AddNumbered(*this, Pick("TTL-Eingang ", "TTL input ", "Entrée TTL "), QStringLiteral("I"), 0, 16);
    SetDirection(1);
}

TMini_IOOutPort::TMini_IOOutPort(TKolterUSBInterface &owner) : TKolterMiniOutPort(owner, 2)
{
    Channels = TChannelKind::Relay;
    Name = Pick("Relaisausgänge", "Relay outputs", "Sorties relais");
    AddNumbered(*this, QStringLiteral("Relais "), QStringLiteral("R"), 1, 2);
    SetDirection(0);
}

TMini_IOInPort::TMini_IOInPort(TKolterUSBInterface &owner) : TKolterMiniInPort(owner, 2)
{
    Name = Pick("Optoeingänge", "Opto inputs", "Entrées Opto");
    AddNumbered(*this, QStringLiteral("Opto "), QStringLiteral("O"), 1, 2);
    SetDirection(1);
}

TMini_DACOutPort::TMini_DACOutPort(TKolterUSBInterface &owner) : TKolterUSBPort(owner)
{
    Name = Pick("DAC-Ausgang", "DAC output", "Sortie DAC");
    AddPin(QStringLiteral("DAC"), QStringLiteral("DAC"), -10, 10, false).RawMax = 65535;
    SetDirection(0);
}

uint16_t TMini_DACOutPort::Word(TPin &pin)
{
    // The range is set again on every call, so changes made to the pin elsewhere cannot alter the
    // scaling.
    pin.Lower = -10;
    pin.Upper = 10;
    pin.RawMin = 0;
    pin.RawMax = 65535;
    // The raw value is inverted before sending: raw 0 becomes 65535 and raw 65535 becomes 0.
    return uint16_t(65535 - pin.GetRaw());
}

void TMini_DACOutPort::SimStart()
{
    TKolterUSBPort::SimStart();
    m_written.reset();
}

void TMini_DACOutPort::MachEsJetzt()
{
    if (!Connected() || PinCount() == 0)
        return;
    const uint16_t word = Word(Pin(0));
    if (m_written == word)
        return;
    m_written = word;
    WriteBits(word, 15);
}

TMini_CounterInPort::TMini_CounterInPort(TKolterUSBInterface &owner) : TKolterUSBPort(owner)
{
    Channels = TChannelKind::Counter;
    Name = Pick("Zähler", "Counter", "Compteur");
    // The upper bound is 2^32 - 1, the largest value of the 32-bit count built below.
    AddPin(Pick("Zählerstand", "Count", "Compteur"), QStringLiteral("Z"), 0, 4294967295.0L, false);
    SetDirection(1);
}

void TMini_CounterInPort::MachEsJetzt()
{
    if (!Connected() || PinCount() == 0)
        return;
    // Each half is read right after its select word, so these write and read pairs must stay in
    // this order. For example, high 2 and low 5 give 2 * 65536 + 5 = 131077.
    WriteBits(kCounterLow, 15);
    const uint32_t low = ReadBits(15);
    WriteBits(kCounterHigh, 15);
    const uint32_t high = ReadBits(15);
    Pin(0).SetValue(Extended(high * 65536u + low));
}

TMini_CounterOutPort::TMini_CounterOutPort(TKolterUSBInterface &owner) : TKolterUSBPort(owner)
{
    Channels = TChannelKind::None;
    Name = QStringLiteral("Reset");
    AddPin(QStringLiteral("Reset"), QStringLiteral("RST"), 0, 5, false);
    SetDirection(0);
}

void TMini_CounterOutPort::SimStart()
{
    TKolterUSBPort::SimStart();
    // Starting from low means a pin that is already low sends nothing; the pin must go high and
    // then low to reset.
    m_level = false;
}

void TMini_CounterOutPort::MachEsJetzt()
{
    if (!Connected() || PinCount() == 0)
        return;
    const bool level = Pin(0).IsHigh();
    if (level == m_level)
        return;
    m_level = level;
    // A rising pin only records its level. A falling pin sends the reset word and then 0.
    if (!level) {
        WriteBits(kCounterReset, 15);
        WriteBits(0, 15);
    }
}
