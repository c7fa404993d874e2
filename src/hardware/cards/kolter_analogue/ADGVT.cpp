/*
 * Runs the ADGVT ISA converter through two registers: base (channel, status, data) and base + 1
 * (control lines). The port's four private overrides select a channel, start a conversion, poll
 * for ready and clock out the 16-bit result bit by bit. Every control and channel value is written
 * kRepeats times. The range index sets all pins to symmetric limits over raw 0 .. 65535, and the
 * dialog's RangeItem reaches the port only in ApplyKonfig.
 */
#include "hardware/cards/kolter_analogue/ADGVT.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/portio/PinBits.h"

namespace {
constexpr int kRepeats = 6;
// Upper limits per range index, in the same order as RangeTexts.
constexpr long double kAdgvtUppers[TADGVTAInPort::kRanges] = {10.0L / 3.0L, 5, 10};
} // namespace

TADGVTAInPort::TADGVTAInPort(TPortBus &bus) : TConverterPort(bus, 16, 0)
{
    Name = Sprachen::Pick(QStringLiteral("ADGVT Analogeingänge"), QStringLiteral("ADGVT analogue inputs"),
                          QStringLiteral("Entrées analogiques ADGVT"));
    const QString comment = Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal "));
    for (int i = 1; i <= 16; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("K%1").arg(i), -10, 10, false);
    SetDirection(1);
    // Makes a new port start at +/- 10 V.
    SetRange(kDefaultRange);
}

const QStringList &TADGVTAInPort::RangeTexts()
{
    static const QStringList texts = {QStringLiteral("+/- 3.3 Volt"), QStringLiteral("+/- 5 Volt"),
                                      QStringLiteral("+/- 10 Volt")};
    return texts;
}

void TADGVTAInPort::SetRange(int range)
{
    // An index out of range falls back to 2: SetRange(7) gives +/- 10 V, while SetRange(0) gives
    // about +/- 3.33 V.
    m_range = range >= 0 && range < kRanges ? range : kDefaultRange;
    // Held as a double, as the card's range table gives it.
    const long double upper = double(kAdgvtUppers[m_range]);
    PinBits::SetRanges(*this, -upper, upper, 0, 65535);
}

void TADGVTAInPort::writeToStream(ValueWriter &writer)
{
    TAInPort::writeToStream(writer);
    writer.WriteInteger(m_range);
}

void TADGVTAInPort::readFromStream(ValueReader &reader)
{
    TAInPort::readFromStream(reader);
    const int32_t range = reader.ReadInteger();
    // Checked the same way as in SetRange, so a bad stored value becomes range 2.
    m_range = range >= 0 && range < kRanges ? range : kDefaultRange;
}


void TADGVTAInPort::Control(uint8_t x)
{
    for (int i = 0; i < kRepeats; ++i)
        m_bus.Out(uint16_t(BaseAddress + 1), x);
}

// Bit 0 of base is clear when the result can be clocked out.
bool TADGVTAInPort::Ready() { return (m_bus.In(BaseAddress) & 0x01) == 0; }

uint16_t TADGVTAInPort::Read()
{
    // The control sequence 1, 3, 1 comes before the sixteen bit reads.
    Control(1);
    Control(3);
    Control(1);
    uint16_t value = 0;
    // Bits arrive most significant first: each pass shifts left except after the last, so the
    // first bit read ends up in bit 15.
    for (int bit = 15; bit >= 0; --bit) {
        Control(3);
        // Only a read of exactly 0xFF counts as a 1; any other byte counts as a 0.
        if (m_bus.In(BaseAddress) == 0xFF)
            value |= 1;
        if (bit > 0)
            value = uint16_t(value << 1);
        Control(1);
    }
    return value;
}

void TADGVTAInPort::Select(uint8_t channel)
{
    for (int i = 0; i < kRepeats; ++i)
        m_bus.Out(BaseAddress, channel);
}

void TADGVTAInPort::Start()
{
    // The control sequence 0, 2, 0 starts a conversion.
    Control(0);
    Control(2);
    Control(0);
}

TADGVT::TADGVT() : TPortIODevice(kSpan)
{
    Name = QStringLiteral("Kolter ADGVT");
    AddPort(std::make_unique<TADGVTAInPort>(Bus()));
    BaseAddress = kDefaultAddress;
    UpdatePorts();
    RebuildPinList();
}

TADGVTAInPort &TADGVT::Converter() const { return static_cast<TADGVTAInPort &>(*Ports.front()); }

void TADGVT::SetRange(int range)
{
    Converter().SetRange(range);
    // The pin list is rebuilt so it shows the new limits.
    RebuildPinList();
}

void TADGVT::getKonfigData()
{
    TIOInterface::getKonfigData();
    RangeItem = Converter().Range();
    AddAddressRow(AddressCaption::BaseHex);
    if (PropertyDialog *rows = Rows())
        rows->AddCombo(Translator::Translate(QStringLiteral("Bereich")), RangeItem, 160, TADGVTAInPort::RangeTexts());
}

void TADGVT::ApplyKonfig()
{
    TakeAddress();
    // Every apply resets all pins to the chosen range.
    SetRange(RangeItem);
    TIOInterface::ApplyKonfig();
    UpdatePorts();
}

void TADGVT::ResetPins()
{
    Converter().Cycle.Clear();
    TIOInterface::ResetPins();
}

void TADGVT::SimStart()
{
    TPortIODevice::SimStart();
    // Resets only when the address is at or above the bus's lowest.
    if (BaseAddress >= TPortBus::kLowestAddress)
        ResetPins();
}
