/*
 * Drives the PCI-DAC 416/412. The analogue port writes four 16-bit words at base + 4 i and then a
 * byte to base + 56; the digital port writes its two pins as bits 0 and 1 of base + 60. The range
 * index and mode set every analogue pin's limits through SetRange. The dialog applies them to the
 * pins as soon as they change, but only when it also edits ports. ApplyKonfig applies them only
 * when they differ from the port's, so limits set per pin survive otherwise.
 */
#include "hardware/cards/kolter_analogue/DAC416.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/portio/PinBits.h"

namespace {
constexpr long double kDacUppers[TDAC416::TDAOutPort::kRanges] = {2.5L, 5, 10};
// Indices out of range become 0, which is 2.5 V.
int CheckedRange(int range) { return range >= 0 && range < TDAC416::TDAOutPort::kRanges ? range : 0; }
} // namespace

TDAC416::TDAOutPort::TDAOutPort(TPortBus &bus) : m_bus(bus)
{
    for (int i = 1; i <= 4; ++i)
        AddPin(QStringLiteral("DAC %1 out").arg(i), QStringLiteral("DA%1").arg(i), -2.5L, 2.5L, true).RawMax = 65535;
    SetDirection(0);
    // Range 0, bipolar, matching ModeItem's default of 1: -2.5 .. 2.5 V.
    SetRange(0, false);
}

const QStringList &TDAC416::TDAOutPort::RangeTexts()
{
    static const QStringList texts = {QStringLiteral("2,5 Volt"), QStringLiteral("5 Volt"), QStringLiteral("10 Volt")};
    return texts;
}

void TDAC416::TDAOutPort::SetRange(int range, bool unipolar)
{
    m_range = CheckedRange(range);
    m_unipolar = unipolar;
    const long double upper = kDacUppers[m_range];
    // Example: range 1 gives 0 .. 5 V when unipolar and -5 .. 5 V when bipolar, both over raw 0 ..
    // 65535.
    PinBits::SetRanges(*this, unipolar ? 0 : -upper, upper, 0, 65535);
}

void TDAC416::TDAOutPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    for (int i = 0; i < 4; ++i)
        m_bus.OutW(uint16_t(BaseAddress + 4 * i), uint16_t(PinBits::GetRaw(*this, i)));
    // This write comes after all four words, so the four outputs change together.
    m_bus.Out(uint16_t(BaseAddress + 56), 0);
}

void TDAC416::TDAOutPort::writeToStream(ValueWriter &writer)
{
    TAOutPort::writeToStream(writer);
    writer.WriteInteger(m_range);
    writer.WriteBoolean(m_unipolar);
}

void TDAC416::TDAOutPort::readFromStream(ValueReader &reader)
{
    TAOutPort::readFromStream(reader);
    // The pins bring their ranges; the port keeps what the dialog offers.
    m_range = CheckedRange(reader.ReadInteger());
    m_unipolar = reader.ReadBoolean();
}

TDAC416::TDigitalOutPort::TDigitalOutPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    AddPin(QStringLiteral("Digital 0 out"), QStringLiteral("D0"), 0, 5, false);
    AddPin(QStringLiteral("Digital 1 out"), QStringLiteral("D1"), 0, 5, false);
    SetDirection(0);
}

void TDAC416::TDigitalOutPort::MachEsJetzt()
{
    // Both pins are written every step while the bus is open.
    if (m_bus.IsOpen())
        m_bus.Out(uint16_t(BaseAddress + 60), uint8_t(PinBits::Read(*this, 0, 2)));
}

TDAC416::TDAC416() : TPortIODevice(kSpan)
{
    Name = QStringLiteral("Kolter PCI-DAC 416/412");
    AddPort(std::make_unique<TDAOutPort>(Bus()));
    AddPort(std::make_unique<TDigitalOutPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

TDAC416::TDAOutPort &TDAC416::Outputs() const { return static_cast<TDAOutPort &>(*Ports.at(0)); }

void TDAC416::SetRange(int range, bool unipolar)
{
    Outputs().SetRange(range, unipolar);
    RebuildPinList();
}

void TDAC416::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (m_modeList.isEmpty())
        m_modeList = {Translator::Translate(QStringLiteral("Unipolar")), Translator::Translate(QStringLiteral("Bipolar"))};
    RangeItem = Outputs().Range();
    // Mode row 0 is unipolar and 1 is bipolar, matching ModeItem.
    ModeItem = Outputs().Unipolar() ? 0 : 1;
    AddAddressRow(AddressCaption::BaseHex);
    PropertyDialog *rows = Rows();
    // Without rows, RangeItem and ModeItem are still set for ApplyKonfig.
    if (!rows)
        return;
    const int rangeRow =
        rows->AddCombo(Translator::Translate(QStringLiteral("Bereich")), RangeItem, 100, TDAOutPort::RangeTexts());
    const int modeRow = rows->AddCombo(Translator::Translate(QStringLiteral("Modus")), ModeItem, 100, m_modeList);
    // The immediate update is wired up only when the dialog also edits ports.
    if (!EditsPorts())
        return;
    // Both rows reach the outputs at once, so "Pins & Ports" shows the new
    // ranges; Cancel restores the snapshot.
    const auto apply = [this, rows, rangeRow, modeRow](const TPropValue &) {
        // Reads both rows' current values, so a change in either row applies range and mode
        // together.
        SetRange(rows->RowValue(rangeRow).Number, rows->RowValue(modeRow).Number == 0);
        rows->SetPinPorts(PinEditPorts());
    };
    rows->SetOnChange(rangeRow, apply);
    rows->SetOnChange(modeRow, apply);
}

void TDAC416::ApplyKonfig()
{
    TakeAddress();
    // The range rows set every pin's range only when the user changed them,
    // so ranges set in the pins dialog stay otherwise.
    if (RangeItem != Outputs().Range() || (ModeItem == 0) != Outputs().Unipolar())
        SetRange(RangeItem, ModeItem == 0);
    RebuildPinList();
    UpdatePorts();
    TIOInterface::ApplyKonfig();
}
