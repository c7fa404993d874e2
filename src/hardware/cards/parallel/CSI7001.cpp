/*
 * Builds the CSI 7001 from a relay output port and an opto input port that share the card's bus.
 * The relays go out as one byte on the data register; the inputs are shifted in bit by bit from
 * status bit 6, with control bits 1 and 0 pulsed to load the register and clock each bit.
 */
#include "hardware/cards/parallel/CSI7001.h"
#include "core/text/Sprachen.h"

TCSI7001::TCSI7001()
{
    Name = QStringLiteral("ELV-CSI 7001");
    // Drops the ports the TLPTInterface constructor added, so only these two remain.
    FreePorts();
    AddPort(std::make_unique<TCSI7001DOutPort>(Bus()));
    AddPort(std::make_unique<TCSI7001DInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

TCSI7001DOutPort::TCSI7001DOutPort(TPortBus &bus) : m_bus(bus)
{
    Channels = TChannelKind::Relay;
    Name = Sprachen::Pick(QStringLiteral("Relaisaugänge"), QStringLiteral("Relay outputs"), QStringLiteral("Sorties relais"));
    FreePins();
    const QString comment = Sprachen::Pick(QStringLiteral("Relais "), QStringLiteral("Relay "), QStringLiteral("Relais "));
    for (int i = 1; i <= 8; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("R%1").arg(i), 0, 5, false);
    SetDirection(0);
}

void TCSI7001DOutPort::MachEsJetzt()
{
    if (m_bus.IsOpen())
        m_bus.Out(BaseAddress, uint8_t(PinsToWord() & 0xFF));
}

void TCSI7001DOutPort::readFromStream(ValueReader &reader)
{
    TDOutPort::readFromStream(reader);
    DropPinsNamed(*this, QStringLiteral("STR"));
}

TCSI7001DInPort::TCSI7001DInPort(TPortBus &bus) : m_bus(bus)
{
    Name = Sprachen::Pick(QStringLiteral("Optoeingänge"), QStringLiteral("Opto inputs"), QStringLiteral("Entrées opto"));
    FreePins();
    const QString comment = Sprachen::Pick(QStringLiteral("Optoeingang "), QStringLiteral("Input "), QStringLiteral("Entrée "));
    for (int i = 1; i <= 8; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("IN%1").arg(i), 0, 5, false);
    SetDirection(1);
}

void TCSI7001DInPort::Pulse(uint8_t set, uint8_t keep)
{
    // The control register sits two above the base; reading it first keeps the bits not being
    // pulsed.
    const uint16_t control = uint16_t(BaseAddress + 2);
    m_bus.Out(control, uint8_t(m_bus.In(control) | set));
    m_bus.Out(control, uint8_t(m_bus.In(control) & keep));
}

void TCSI7001DInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    Pulse(0x02, 0x0D); // load the shift register
    uint16_t v = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // Shifting before each read puts the first bit clocked out into bit 7.
        v = uint16_t(v << 1);
        // A low status bit 6 counts as 1, so the opto lines read inverted.
        if ((m_bus.In(uint16_t(BaseAddress + 1)) & 0x40) == 0)
            v |= 1;
        Pulse(0x01, 0x0E); // clock the next bit out
    }
    SetPinsFromWord(v);
}
