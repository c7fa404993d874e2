/*
 * Runs the AD12LC card. Its 16 analogue inputs are handled by TConverterPort, with the four
 * private overrides below as the card's steps, and its digital lines are port A of an 8255-type
 * chip. The chip's mode byte is held in ControlByte: it is set from the dialog in ApplyKonfig and
 * derived from the digital port's direction when loading. ResetPins writes that byte to base + 3,
 * and both ApplyKonfig and SimStart end in ResetPins, so the chip is reprogrammed at each of them.
 */
#include "hardware/cards/kolter_analogue/AD12LC.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/portio/Chip8255.h"
#include "hardware/cards/portio/PinBits.h"

void Io_ad12::SetAInRange(TAD12AInPort &port, bool unipolar)
{
    // Both the flag and the pins' ranges change, so AnalogItem, derived from Unipolar in
    // getKonfigData, reads back what was set here.
    port.Unipolar = unipolar;
    if (unipolar)
        PinBits::SetRanges(port, 0, 5, 0, 4095);
    else
        PinBits::SetRanges(port, -2.5L, 2.5L, 0, 4095);
}

TAD12AInPort::TAD12AInPort(TPortBus &bus) : TConverterPort(bus, 16, 0)
{
    const QString comment = Sprachen::Pick(QStringLiteral("Analog "), QStringLiteral("Analogue "), QStringLiteral("Analogique "));
    for (int i = 0; i < 16; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("A%1").arg(i), 0, 5, false);
    SetDirection(1);
}

void TAD12AInPort::writeToStream(ValueWriter &writer)
{
    TAInPort::writeToStream(writer);
    writer.WriteBoolean(Unipolar);
}

void TAD12AInPort::readFromStream(ValueReader &reader)
{
    TAInPort::readFromStream(reader);
    Unipolar = reader.ReadBoolean();
}


// Bit 7 of base + 2 is clear when a result is ready.
bool TAD12AInPort::Ready() { return (m_bus.In(uint16_t(BaseAddress + 2)) & 0x80) == 0; }

uint16_t TAD12AInPort::Read()
{
    const uint8_t high = m_bus.In(uint16_t(BaseAddress + 6));
    const uint8_t low = m_bus.In(uint16_t(BaseAddress + 7));
    // base + 6 holds bits 11 .. 4 and the top nibble of base + 7 holds bits 3 .. 0; for example,
    // high 0xAB and low 0xC0 give 0xABC (2748).
    return uint16_t(high * 16 + (low >> 4));
}

void TAD12AInPort::Select(uint8_t channel) { m_bus.Out(uint16_t(BaseAddress + 1), channel); }

// The read itself starts a conversion, and its value is dropped.
void TAD12AInPort::Start() { m_bus.In(uint16_t(BaseAddress + 4)); }

TAD12DigitalPort::TAD12DigitalPort(TPortBus &bus) : T8255PortA(bus)
{
    // Starts as an input, matching ControlByte's initial kInputControl.
    SetInput();
}

void TAD12DigitalPort::Rename(bool)
{
    // The direction argument is ignored, so the port gets the same name either way.
    Name = QStringLiteral("IO-Port");
    NamePins(QStringLiteral("P"), 1);
}

TAD12LC::TAD12LC() : TPortIODevice(kSpan)
{
    Name = QStringLiteral("Kolter AD12LC");
    AddPort(std::make_unique<TAD12AInPort>(Bus()));
    AddPort(std::make_unique<TAD12DigitalPort>(Bus()));
    // Converter() and Digital() cast Ports 0 and 1, so the ports must be added in this order.
    Io_ad12::SetAInRange(Converter(), true);
    UpdatePorts();
    RebuildPinList();
}

TAD12AInPort &TAD12LC::Converter() const { return static_cast<TAD12AInPort &>(*Ports.at(0)); }
TAD12DigitalPort &TAD12LC::Digital() const { return static_cast<TAD12DigitalPort &>(*Ports.at(1)); }

void TAD12LC::getKonfigData()
{
    TIOInterface::getKonfigData();
    // Both lists are translated once, on first use.
    if (m_directionList.isEmpty()) {
        m_directionList = {Translator::Translate(QStringLiteral("Eingang")), Translator::Translate(QStringLiteral("Ausgang"))};
        m_polarityList = {Translator::Translate(QStringLiteral("Unipolar")), Translator::Translate(QStringLiteral("Bipolar"))};
    }
    AnalogItem = Converter().Unipolar ? 0 : 1;
    // DigitalItem follows the port A input bit of the chip byte, not the port object itself.
    DigitalItem = (ControlByte & Chip8255::kPortAInput) ? 0 : 1;
    AddAddressRow(AddressCaption::BaseHex);
    if (PropertyDialog *rows = Rows()) {
        rows->AddCombo(Translator::Translate(QStringLiteral("Analog")), AnalogItem, 100, m_polarityList);
        rows->AddCombo(Translator::Translate(QStringLiteral("Digital")), DigitalItem, 100, m_directionList);
    }
}

void TAD12LC::ApplyKonfig()
{
    // Starts from port A writing and adds the input bit only for the input choice, so an earlier
    // choice leaves nothing behind.
    ControlByte = kOutputControl;
    TakeAddress();
    Io_ad12::SetAInRange(Converter(), AnalogItem == 0);
    if (DigitalItem == 0) {
        ControlByte |= Chip8255::kPortAInput;
        Digital().SetInput();
    } else {
        Digital().SetOutput();
    }
    RebuildPinList();
    UpdatePorts();
    // ResetPins comes last, so the new byte reaches the chip after the ports are rebuilt.
    TIOInterface::ApplyKonfig();
    ResetPins();
}

void TAD12LC::ResetPins()
{
    // When Reachable() is false, nothing is cleared or written.
    if (!Reachable())
        return;
    // The converter's cycle is cleared before the chip is reprogrammed.
    Converter().Cycle.Clear();
    Bus().Out(uint16_t(BaseAddress + 3), uint8_t(ControlByte));
    TIOInterface::ResetPins();
}

void TAD12LC::SimStart()
{
    TPortIODevice::SimStart();
    ResetPins();
}

void TAD12LC::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteInteger(ControlByte);
}

void TAD12LC::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // The stored byte is read to keep the stream in step, then dropped.
    reader.ReadInteger();
    // The chip follows the digital port's stored direction.
    ControlByte = Digital().IsInput() ? kInputControl : kOutputControl;
}
