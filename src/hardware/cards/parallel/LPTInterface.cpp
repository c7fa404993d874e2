/*
 * Implements the bare parallel port that the ELV cards build on, and the helper that drops stale
 * pins from records. The output port writes the data register and the low control bits at base +
 * 2, while the input port reads the status register at base + 1. PinBits maps pins to a bit group,
 * with a mask naming which bits are inverted.
 */
#include "hardware/cards/parallel/LPTInterface.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"
#include <algorithm>

namespace {
// Bits count within the three-pin group AF, IT, SLI: bits 0 and 2 are inverted, IT is not.
constexpr uint32_t kInvertedControl = 0b101; // AF and SLI
// Bit 4 of the five-pin status group is BSY, the last pin added.
constexpr uint32_t kInvertedStatus = 0b10000; // BSY
} // namespace

void DropPinsNamed(TIOPort &port, const QString &name)
{
    auto &pins = port.Pins;
    // Erase-remove frees every pin whose Anschluss equals name; with no match the list stays as it
    // was.
    pins.erase(std::remove_if(pins.begin(), pins.end(), [&](const auto &pin) { return pin->Anschluss == name; }),
               pins.end());
}

// kSpan covers the three registers: data, status, control.
TLPTInterface::TLPTInterface() : TPortIODevice(kSpan)
{
    Name = Sprachen::Pick(QStringLiteral("LPT-Port"), QStringLiteral("LPT port"), QStringLiteral("Port LPT"));
    SetParallelPort(true);
    AddPort(std::make_unique<TLPTInterfaceDOutPort>(Bus()));
    AddPort(std::make_unique<TLPTInterfaceDInPort>(Bus()));
    HelpNumber = kHelpNumber;
    UpdatePorts();
    RebuildPinList();
}

QString TLPTInterface::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("LPT-Port"), QStringLiteral("LPT port"), QStringLiteral("Port LPT"));
}

void TLPTInterface::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddCaptionRow(QStringLiteral("LPT1=0378 LPT2=0278 LPT3=03BC"));
    AddAddressRow(AddressCaption::AddressLpt);
}

void TLPTInterface::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // TakeAddress runs after the base apply, so the address row's value becomes BaseAddress.
    TakeAddress();
}

void TLPTInterface::UpdateInfo()
{
    // Info is rebuilt from empty on every call.
    Info.clear();
    if (BaseAddress < TPortBus::kLowestAddress)
        Info.append(Name + QStringLiteral(": keine"));
    else if (BaseAddress == 0x378)
        Info.append(Name + QStringLiteral(": LPT 1"));
    else if (BaseAddress == 0x278)
        Info.append(Name + QStringLiteral(": LPT 2"));
}

TLPTInterfaceDOutPort::TLPTInterfaceDOutPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    for (int i = 0; i < 8; ++i)
        AddPin(QStringLiteral("Pin %1 - DATA %2").arg(QString::number(i + 2).leftJustified(2, QLatin1Char(' '))).arg(i),
               QStringLiteral("D%1").arg(i), 0, 5, false);
    AddPin(QStringLiteral("Pin 14 - AUTOFEED"), QStringLiteral("AF"), 0, 5, false);
    AddPin(QStringLiteral("Pin 16 - INIT"), QStringLiteral("IT"), 0, 5, false);
    AddPin(QStringLiteral("Pin 17 - SELECT IN"), QStringLiteral("SLI"), 0, 5, false);
    SetDirection(0);
}

void TLPTInterfaceDOutPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    m_bus.Out(BaseAddress, uint8_t(PinBits::Read(*this, 0, 8)));
    // Only the upper four control bits are kept; bit 0 goes out as 0.
    const uint8_t upper = uint8_t(m_bus.In(uint16_t(BaseAddress + 2)) & 0xF0);
    // The three control pins are shifted to bits 1 .. 3; for example AF alone high reads 0b001,
    // inverted by the mask to 0b100, and shifted to 0b1000.
    m_bus.Out(uint16_t(BaseAddress + 2), uint8_t(upper | PinBits::Read(*this, 8, 3, kInvertedControl) << 1));
}

void TLPTInterfaceDOutPort::readFromStream(ValueReader &reader)
{
    TDOutPort::readFromStream(reader);
    DropPinsNamed(*this, QStringLiteral("STR"));
}

TLPTInterfaceDInPort::TLPTInterfaceDInPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    AddPin(QStringLiteral("Pin 15 - ERROR"), QStringLiteral("ERR"), 0, 5, false);
    AddPin(QStringLiteral("Pin 13 - SELECT"), QStringLiteral("SLT"), 0, 5, false);
    AddPin(QStringLiteral("Pin 12 - PE"), QStringLiteral("PE"), 0, 5, false);
    AddPin(QStringLiteral("Pin 10 - ACK"), QStringLiteral("ACK"), 0, 5, false);
    AddPin(QStringLiteral("Pin 11 - BUSY"), QStringLiteral("BSY"), 0, 5, false);
    SetDirection(1);
}

void TLPTInterfaceDInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    // Shifting the status right by 3 puts ERR (bit 3) in pin 0 and BSY (bit 7) in pin 4.
    PinBits::Write(*this, 0, 5, uint32_t(m_bus.In(uint16_t(BaseAddress + 1)) >> 3), kInvertedStatus);
}
