/*
 * Models the analogue PCI card as a port-IO device whose ports depend on its type. Every type
 * except 2 gets the 16-channel converter port, types 1 and 2 get the four DA outputs, and every
 * type except 3 gets one digital line each way. SetCardType rebuilds the ports and reapplies the
 * stored range to the converter pins, while SetInputRange changes only the range. The dialog
 * mirrors type and range in TypeItem and RangeItem, and its change handlers apply them at once;
 * ApplyKonfig commits them. Streams hold type, then range, ahead of the base class data.
 */
#include "hardware/cards/kolter_analogue/PCIAnalogkarte.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/portio/PinBits.h"

namespace {

// Settle times in milliseconds handed to the converter port; type 3 gets the slower one, all other
// types this one.
constexpr double kSettleMs = 0.05;
constexpr double kSlowSettleMs = 0.3; // the ADGVT type

struct Range {
    long double lower, upper;
};
// Indexed by m_range in the same order as RangeTexts; item 5, the 25 mA shunt, maps to 0 .. 25.
// ApplyRange pairs an entry with raw 0 .. 65535, so range 1 makes raw 65535 stand for 10.
constexpr Range kRangeLimits[TPCIAnalogkarte::kRanges] = {{-10, 10}, {0, 10}, {-5, 5}, {0, 5}, {0, 2.5L}, {0, 25}};

} // namespace

// The -10 .. 10 limits set here are replaced by ApplyRange as soon as the card applies its stored
// range.
TADInPort::TADInPort(TPortBus &bus, double settleMs) : TConverterPort(bus, 16, settleMs)
{
    const QString comment = Sprachen::Pick(QStringLiteral("Analog "), QStringLiteral("Analogue "), QStringLiteral("Analogique "));
    for (int i = 0; i < 16; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("A%1").arg(i), -10, 10, false).RawMax = 65535;
    SetDirection(1);
}


// The poll step: the conversion counts as finished while bit 0 of the status byte at base + 1 is
// set.
bool TADInPort::Ready() { return (m_bus.In(uint16_t(BaseAddress + 1)) & 0x01) != 0; }

// Each byte is chosen by the control value written to base just before it is read: 1 for the high
// byte, 3 for the low byte.
uint16_t TADInPort::Read()
{
    m_bus.Out(BaseAddress, 1);
    const uint8_t high = m_bus.In(BaseAddress);
    m_bus.Out(BaseAddress, 3);
    const uint8_t low = m_bus.In(BaseAddress);
    // With high 0x12 and low 0x34 the sample is 0x1234, that is 4660.
    return uint16_t(high * 256 + low);
}

// The select step: the channel number goes to base + 4 before the settle time.
void TADInPort::Select(uint8_t channel) { m_bus.Out(uint16_t(BaseAddress + 4), channel); }

// The start step: base goes to 1 and back to 0.
void TADInPort::Start()
{
    m_bus.Out(BaseAddress, 1);
    m_bus.Out(BaseAddress, 0);
}

// Pins DAA .. DAD span -10 .. 10 V over raw 0 .. 4095, twelve bits.
TPCIAnalogkarte::TDAOutPort::TDAOutPort(TPortBus &bus) : m_bus(bus)
{
    for (const char *name : {"A", "B", "C", "D"})
        AddPin(QStringLiteral("DAC %1 out").arg(QLatin1String(name)), QStringLiteral("DA") + QLatin1String(name), -10, 10,
               false)
            .RawMax = 4095;
    SetDirection(0);
}

void TPCIAnalogkarte::TDAOutPort::MachEsJetzt()
{
    // With the bus closed nothing is written and the outputs keep what they had.
    if (!m_bus.IsOpen())
        return;
    for (int i = 0; i < 4; ++i) {
        const int raw = PinBits::GetRaw(*this, i);
        m_bus.Out(uint16_t(BaseAddress + 32 + 8 * i), uint8_t(raw & 0xFF));
        // For twelve-bit values the high byte holds only the top four bits: raw 4095 goes out as
        // 0xFF low and 0x0F high.
        m_bus.Out(uint16_t(BaseAddress + 36 + 8 * i), uint8_t(raw >> 8));
    }
    m_bus.In(uint16_t(BaseAddress + 29)); // takes the values over
}

TPCIAnalogkarte::TDigitalOutPort::TDigitalOutPort(TPortBus &bus) : m_bus(bus)
{
    Name = Sprachen::Pick(QStringLiteral("Digitalausgang"), QStringLiteral("Digital output"), QStringLiteral("Sortie digitale"));
    FreePins();
    AddPin(QStringLiteral("Digital Out"), QStringLiteral("DO"), 0, 5, false);
    SetDirection(0);
}

void TPCIAnalogkarte::TDigitalOutPort::MachEsJetzt()
{
    // The single pin's bit goes to base + 16; with the bus closed nothing is written.
    if (m_bus.IsOpen())
        m_bus.Out(uint16_t(BaseAddress + 16), uint8_t(PinBits::Read(*this, 0, 1)));
}

TDigitalInPort::TDigitalInPort(TPortBus &bus) : m_bus(bus)
{
    Name = Sprachen::Pick(QStringLiteral("Digitaleingang"), QStringLiteral("Digital input"), QStringLiteral("Entrée digitale"));
    FreePins();
    AddPin(QStringLiteral("Digital In"), QStringLiteral("DI"), 0, 5, false);
    SetDirection(1);
}

void TDigitalInPort::MachEsJetzt()
{
    // The shift moves bit 1 of base + 17 into bit 0, where PinBits::Write takes the one-bit field
    // of pin 0.
    if (m_bus.IsOpen())
        PinBits::Write(*this, 0, 1, uint32_t(m_bus.In(uint16_t(BaseAddress + 17)) >> 1));
}

TPCIAnalogkarte::TPCIAnalogkarte() : TPortIODevice(kSpan)
{
    Name = Sprachen::Pick(QStringLiteral("Analoge Kolter PCI-Karte"), QStringLiteral("Analogue Kolter PCI card"),
                          QStringLiteral("Carte analogique PCI Kolter"));
    // The ports are built here, so a new card has those of the default type.
    SetCardType(kDefaultType);
}

QString TPCIAnalogkarte::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Kolter\rPCI-Analogkarte"), QStringLiteral("Kolter\rPCI-AD/DA card"),
                          QStringLiteral("Carte PCI-AN/NA\rKolter"));
}

QString TPCIAnalogkarte::Beschriftung() const
{
    return Sprachen::Pick(QStringLiteral("Kolter PCI-Analog"), QStringLiteral("Kolter PCI-AD/DA"),
                          QStringLiteral("Kolter PCI-AN/NA"));
}

const QStringList &TPCIAnalogkarte::TypeTexts()
{
    static const QStringList texts = {QStringLiteral("PCI-AD"), QStringLiteral("PCI-AD/DA"), QStringLiteral("PCI-DA"),
                                      QStringLiteral("PCI-ADGVT")};
    return texts;
}

const QStringList &TPCIAnalogkarte::RangeTexts()
{
    static const QStringList texts = {QStringLiteral("+/- 10,0 V"), QStringLiteral("0...10,0 V"),
                                      QStringLiteral("+/-  5,0 V"), QStringLiteral("0 .. 5,0 V"),
                                      QStringLiteral("0 .. 2,5 V"), QStringLiteral("0 .. 25 mA (Shunt)")};
    return texts;
}

void TPCIAnalogkarte::SetCardType(int type)
{
    // A type outside 0 .. 3 falls back to type 1; the order of TypeTexts gives 0 AD, 1 AD/DA, 2
    // DA, 3 ADGVT.
    m_type = type >= 0 && type < kTypes ? type : kDefaultType;
    // All old ports go first; the new ones are created against the same bus.
    FreePorts();
    if (m_type != kDacOnly)
        AddPort(std::make_unique<TADInPort>(Bus(), m_type == 3 ? kSlowSettleMs : kSettleMs));
    if (m_type == 1 || m_type == 2)
        AddPort(std::make_unique<TDAOutPort>(Bus()));
    if (m_type != 3) {
        AddPort(std::make_unique<TDigitalOutPort>(Bus()));
        AddPort(std::make_unique<TDigitalInPort>(Bus()));
    }
    // Runs after the ports exist, since ApplyRange works on Ports.front(), which is the converter
    // port for every type but 2.
    ApplyRange();
    UpdatePorts();
    RebuildPinList();
}

void TPCIAnalogkarte::SetInputRange(int range)
{
    // An out-of-range item falls back to 0, the +/- 10 V range.
    m_range = range >= 0 && range < kRanges ? range : 0;
    ApplyRange();
    RebuildPinList();
}

void TPCIAnalogkarte::ApplyRange()
{
    // For type 2 the first port is the DA port, whose fixed -10 .. 10 V scale must not be
    // replaced.
    if (m_type == kDacOnly || Ports.empty())
        return;
    PinBits::SetRanges(*Ports.front(), kRangeLimits[m_range].lower, kRangeLimits[m_range].upper, 0, 65535);
}

// Without a dialog only the address row is added. The type row appears only where ports may be
// edited, and the range row is always shown but disabled for type 2.
void TPCIAnalogkarte::getKonfigData()
{
    TIOInterface::getKonfigData();
    TypeItem = m_type;
    RangeItem = m_range;
    PropertyDialog *rows = Rows();
    if (!rows) {
        AddAddressRow(AddressCaption::BaseHex);
        return;
    }
    const bool editsPorts = EditsPorts();
    const int typeRow =
        editsPorts ? rows->AddCombo(Translator::Translate(QStringLiteral("Typ")), TypeItem, 130, TypeTexts()) : -1;
    AddAddressRow(AddressCaption::BaseHex);
    const int rangeRow = rows->AddCombo(Translator::Translate(QStringLiteral("Bereich")) + QStringLiteral(" [Jumper]"),
                                        RangeItem, 130, RangeTexts());
    rows->SetRowEnabled(rangeRow, m_type != kDacOnly);
    if (!editsPorts)
        return;
    // The ports follow the rows at once, so "Pins & Ports" shows the chosen
    // type's pins in the chosen range; Cancel restores the snapshot.
    rows->SetOnChange(typeRow, [this, rows, rangeRow](const TPropValue &value) {
        // Rebuilds the ports before the pin editor is refreshed, and re-enables or disables the
        // range row for the new type.
        SetCardType(value.Number);
        rows->SetRowEnabled(rangeRow, m_type != kDacOnly);
        rows->SetPinPorts(PinEditPorts());
    });
    rows->SetOnChange(rangeRow, [this, rows](const TPropValue &value) {
        // Range changes are ignored while type 2 is chosen, since there are no converter pins to
        // rescale.
        if (m_type == kDacOnly)
            return;
        SetInputRange(value.Number);
        rows->SetPinPorts(PinEditPorts());
    });
}

void TPCIAnalogkarte::ApplyKonfig()
{
    TakeAddress();
    // The ports are rebuilt only on a real change of type, so an unchanged type keeps its port
    // objects.
    if (TypeItem != m_type)
        SetCardType(TypeItem);
    // A card without a converter keeps the range it has.
    if (m_type != kDacOnly)
        SetInputRange(RangeItem);
    RebuildPinList();
    UpdatePorts();
    TIOInterface::ApplyKonfig();
}

void TPCIAnalogkarte::writeToStream(ValueWriter &writer)
{
    writer.WriteInteger(m_type);
    writer.WriteInteger(m_range);
    TIOInterface::writeToStream(writer);
}

void TPCIAnalogkarte::readFromStream(ValueReader &reader)
{
    const int32_t type = reader.ReadInteger();
    const int32_t range = reader.ReadInteger();
    // The range is stored before SetCardType so that its ApplyRange uses the streamed range. A bad
    // number becomes 0, and a bad type becomes type 1.
    m_range = range >= 0 && range < kRanges ? range : 0;
    // Order must match writeToStream: type, range, then base class data.
    SetCardType(type);
    TIOInterface::readFromStream(reader);
}
