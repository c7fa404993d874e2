/*
 * Runs an ELV ADA16-2 card on a port-I/O bus with one port of eight analogue outputs and one of
 * eight analogue inputs, each serving one channel per step in turn. The output port writes the
 * current channel's 12-bit raw value as two bytes. The input port works as a state machine across
 * steps: it starts a conversion, polls the status register until ready, reads the value with its
 * overflow and sign bits, then moves on and starts again. The input resolution, 9 to 16 bits, sets
 * the pins' raw maximum; it is chosen in the dialog and stored with the input port.
 */
#include "hardware/cards/elv_cards/ADA162.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/portio/PinBits.h"

namespace {

constexpr int kChannels = 8;
constexpr double kStartWaitMs = 2.0;
constexpr double kNextWaitMs = 1.0;
// Bits of the status byte read at base + 2: conversion ready, overflow, and sign (set for a
// positive value).
constexpr uint8_t kReady = 0x01;
constexpr uint8_t kOverflow = 0x02;
constexpr uint8_t kPositive = 0x04;

QString ChannelComment()
{
    return Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal "));
}

} // namespace

TADA162AOutPort::TADA162AOutPort(TPortBus &bus) : m_bus(bus)
{
    for (int i = 0; i < kChannels; ++i)
        AddPin(ChannelComment() + QString::number(i), QStringLiteral("DA%1").arg(i), -2, 2, false).RawMax = 4095;
    SetDirection(0);
}

void TADA162AOutPort::SimStart()
{
    TAOutPort::SimStart();
    // Each run starts at channel 0.
    Channel = 0;
}

void TADA162AOutPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    const int raw = PinBits::GetRaw(*this, Channel);
    // The channel goes in the high nibble beside the raw value's top four bits: channel 3 with raw
    // 0x5A7 writes 0x35 here and 0xA7 to base + 1.
    m_bus.Out(uint16_t(BaseAddress + 2), uint8_t(Channel * 16 + ((raw >> 8) & 0x0F)));
    m_bus.Out(uint16_t(BaseAddress + 1), uint8_t(raw & 0xFF));
    // One channel per step, so all eight are refreshed every eight steps.
    Channel = uint8_t((Channel + 1) % kChannels);
}

TADA162AInPort::TADA162AInPort(TPortBus &bus) : m_bus(bus)
{
    for (int i = 0; i < kChannels; ++i)
        AddPin(ChannelComment() + QString::number(i), QStringLiteral("AD%1").arg(i), 0, 2, false);
    SetDirection(1);
    // Index 0 is 16 bits, a raw maximum of 65535.
    SetResolution(0);
}

const QStringList &TADA162AInPort::ResolutionTexts()
{
    static const QStringList texts = {QStringLiteral("16 Bit"), QStringLiteral("15 Bit"), QStringLiteral("14 Bit"),
                                      QStringLiteral("13 Bit"), QStringLiteral("12 Bit"), QStringLiteral("11 Bit"),
                                      QStringLiteral("10 Bit"), QStringLiteral("  9 Bit")};
    return texts;
}

void TADA162AInPort::SetResolution(int index)
{
    m_resolution = index >= 0 && index < kResolutions ? index : 0;
    // Index i means 16 - i bits: index 4 gives (1 << 12) - 1 = 4095 and index 7 gives 511; an
    // index outside 0 .. kResolutions - 1 becomes 0.
    const uint16_t rawMax = uint16_t((1u << (16 - m_resolution)) - 1);
    for (auto &pin : Pins)
        pin->RawMax = rawMax;
}

void TADA162AInPort::SimStart()
{
    TAInPort::SimStart();
    Channel = 0;
    Status = 0;
    // With Started false, the first step sends a start code.
    Started = false;
}

void TADA162AInPort::writeToStream(ValueWriter &writer)
{
    TAInPort::writeToStream(writer);
    writer.WriteInteger(m_resolution);
}

void TADA162AInPort::readFromStream(ValueReader &reader)
{
    TAInPort::readFromStream(reader);
    SetResolution(reader.ReadInteger());
}

void TADA162AInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    // A step that starts a conversion reads nothing; the result is fetched in a later step.
    if (!Started) {
        m_bus.Out(BaseAddress, StartCode());
        Delay(kStartWaitMs);
        Started = true;
        return;
    }
    Status = m_bus.In(uint16_t(BaseAddress + 2));
    // When not ready, Started stays true, so the next step polls again.
    if (!(Status & kReady))
        return;
    if (Channel < PinCount()) {
        TPin &pin = Pin(Channel);
        uint16_t raw;
        if (Status & kOverflow) {
            // An overflow reads as the full raw scale.
            raw = pin.RawMax;
        } else {
            // High byte at base + 1 and low byte at base: 0x12 and 0x34 give 0x1234.
            raw = uint16_t(m_bus.In(uint16_t(BaseAddress + 1)) * 256 + m_bus.In(BaseAddress));
            if (raw == 0xFFFF)
                raw = 0;
        }
        pin.SetRaw(raw);
        // The sign is applied after scaling: a clear positive bit negates the pin's value.
        if (!(Status & kPositive))
            pin.Value = -pin.Value;
    }
    // The channel advances even when it has no pin, and StartCode is taken after the move.
    Channel = uint8_t((Channel + 1) % kChannels);
    Started = false;
    m_bus.Out(BaseAddress, StartCode());
    Delay(kNextWaitMs);
}

TADA162::TADA162() : TPortIODevice(kSpan)
{
    Name = Sprachen::Pick(QStringLiteral("ELV ADA16-2 Karte"), QStringLiteral("ELV ADA16-2 card"),
                          QStringLiteral("Carte ELV ADA16-2"));
    AddPort(std::make_unique<TADA162AOutPort>(Bus()));
    // Outputs are Ports[0] and inputs Ports[1], which Inputs() relies on.
    AddPort(std::make_unique<TADA162AInPort>(Bus()));
    BaseAddress = kDefaultAddress;
    UpdatePorts();
    RebuildPinList();
}

TADA162AInPort &TADA162::Inputs() const { return static_cast<TADA162AInPort &>(*Ports.at(1)); }

void TADA162::SetResolution(int index)
{
    Inputs().SetResolution(index);
    // Rebuilt because the pins' raw maxima changed.
    RebuildPinList();
}

void TADA162::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The dialog edits this copy of the resolution; ApplyKonfig passes it to the inputs.
    ResolutionItem = Inputs().Resolution();
    AddAddressRow(AddressCaption::BaseHex);
    if (PropertyDialog *rows = Rows())
        rows->AddCombo(Translator::Translate(QStringLiteral("Auflösung")), ResolutionItem, 90,
                       TADA162AInPort::ResolutionTexts());
}

void TADA162::ApplyKonfig()
{
    // The new address is taken before UpdatePorts hands it to the ports; the base ApplyKonfig runs
    // last.
    TakeAddress();
    SetResolution(ResolutionItem);
    UpdatePorts();
    TIOInterface::ApplyKonfig();
}

void TADA162::SimStart()
{
    TPortIODevice::SimStart();
    UpdatePorts();
}
