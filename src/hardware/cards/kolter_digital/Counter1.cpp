/*
 * Models the PCI counter card as a port-IO device with two fixed ports. One input port reads the
 * three signed counters and one output port writes three digital lines. ResetPins programs the
 * oscillator and clears the counters whenever the card is reachable, and SimStart calls it after
 * the base start. The oscillator choice is checked on apply and on load, and it is streamed after
 * the base class data.
 */
#include "hardware/cards/kolter_digital/Counter1.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"

namespace {
constexpr int kCounters = 3;
constexpr uint16_t kCounterStride = 32;
constexpr uint16_t kOscillatorRegister = 248;
constexpr uint16_t kDigitalRegister = 252;

// Any oscillator number outside 0 .. 2 becomes 2; for example, a stored 5 loads as 2.
int32_t CheckedOscillator(int32_t n) { return n >= 0 && n < TCounter1::kOscillators ? n : TCounter1::kDefaultOscillator; }
} // namespace

TCounter1CounterPort::TCounter1CounterPort(TPortBus &bus) : m_bus(bus)
{
    // Pins Z1 .. Z3 are marked as counter channels, so their values are counts.
    Channels = TChannelKind::Counter;
    Name = Sprachen::Pick(QStringLiteral("Zählereingänge"), QStringLiteral("Counter inputs"),
                          QStringLiteral("Entrées compteur"));
    FreePins();
    const QString comment = Sprachen::Pick(QStringLiteral("Zähler "), QStringLiteral("Counter "), QStringLiteral("Compteur "));
    for (int i = 1; i <= kCounters; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("Z%1").arg(i), 0, 5, false);
    SetDirection(1);
}

void TCounter1CounterPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    // Counter i sits at base + 32 i. The loop also stops at PinCount, in case the port holds fewer
    // pins.
    for (int i = 0; i < kCounters && i < PinCount(); ++i) {
        const uint16_t r = uint16_t(BaseAddress + kCounterStride * i);
        m_bus.In(r); // latches the count
        // The three count bytes at r + 4, r + 8 and r + 12 are low, middle and high: bytes 0x10,
        // 0x02, 0x00 give 16 + 512 = 528.
        const int32_t count = m_bus.In(uint16_t(r + 4)) + 256 * m_bus.In(uint16_t(r + 8)) +
                              65536 * m_bus.In(uint16_t(r + 12));
        // A non-zero sign byte at r + 16 negates the count, so 528 becomes -528.
        Pin(i).SetValue(m_bus.In(uint16_t(r + 16)) != 0 ? -count : count);
    }
}

TCounter1DigitalPort::TCounter1DigitalPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    for (int i = 1; i <= kCounters; ++i)
        AddPin(QStringLiteral("Out %1").arg(i), QStringLiteral("DIO%1").arg(i), 0, 5, false);
    SetDirection(0);
}

void TCounter1DigitalPort::MachEsJetzt()
{
    if (m_bus.IsOpen())
        m_bus.Out(uint16_t(BaseAddress + kDigitalRegister), uint8_t(PinsToWord() & 0xFF));
}

TCounter1::TCounter1() : TPortIODevice(kSpan)
{
    Name = QStringLiteral("Kolter PCI-COUNTER");
    AddPort(std::make_unique<TCounter1CounterPort>(Bus()));
    AddPort(std::make_unique<TCounter1DigitalPort>(Bus()));
    BaseAddress = kDefaultAddress;
    UpdatePorts();
    RebuildPinList();
}

void TCounter1::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddAddressRow(AddressCaption::BaseHex);
    if (PropertyDialog *rows = Rows())
        rows->AddCombo(Translator::Translate(QStringLiteral("Oszillator")), Oscillator, 100,
                       {QStringLiteral("Ext. via [21]"), QStringLiteral("4 MHz (Option)"), QStringLiteral("20MHz")});
}

void TCounter1::ApplyKonfig()
{
    Oscillator = CheckedOscillator(Oscillator);
    TakeAddress();
    TIOInterface::ApplyKonfig();
}

void TCounter1::ResetPins()
{
    if (Reachable()) {
        // The register takes the oscillator number plus one: 0 for external sends 1, and 2 for 20
        // MHz sends 3.
        Bus().Out(uint16_t(BaseAddress + kOscillatorRegister), uint8_t(Oscillator + 1));
        for (int i = 0; i < kCounters; ++i)
            Bus().Out(uint16_t(BaseAddress + kCounterStride * i), 0);
    }
    TIOInterface::ResetPins();
}

void TCounter1::SimStart()
{
    TPortIODevice::SimStart();
    // Reprograms the oscillator and clears the counters at every simulation start.
    ResetPins();
}

void TCounter1::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteInteger(Oscillator);
}

void TCounter1::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // Read after the base data, in the order writeToStream wrote it.
    Oscillator = CheckedOscillator(reader.ReadInteger());
}
