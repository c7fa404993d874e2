/*
 * Models the Opto-3 card as a port-IO device with one 16-pin output port and one 16-pin input port
 * on a six-byte span. Both ports name their pins after the connector pins in the tables below.
 * Each exchange first writes 0 to base + 4. Outputs then go out as one word at base + 2, and
 * inputs come in as two bytes from base and base + 1.
 */
#include "hardware/cards/kolter_digital/Opto3.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"

namespace {

// The connector pins of the outputs and inputs in pin order.
constexpr int kOutputPins[16] = {11, 30, 12, 31, 13, 32, 14, 33, 34, 16, 35, 17, 36, 18, 37, 19};
constexpr int kInputPins[16] = {2, 21, 3, 22, 4, 23, 5, 24, 25, 7, 26, 8, 27, 9, 28, 10};

// Pin i gets the name prefix plus i and the description of connector[i]; for example, output pin
// OA0 is described as "Pin 11".
void MakePins(TIOPort &port, const QString &prefix, const int (&connector)[16])
{
    port.FreePins();
    for (int i = 0; i < 16; ++i)
        port.AddPin(QStringLiteral("Pin %1").arg(connector[i]), prefix + QString::number(i), 0, 5, false);
}

} // namespace

TOpto3DOutPort::TOpto3DOutPort(TPortBus &bus) : m_bus(bus)
{
    MakePins(*this, QStringLiteral("OA"), kOutputPins);
    SetDirection(0);
}

void TOpto3DOutPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    // The 0 at base + 4 precedes every exchange, on the input side as well.
    m_bus.Out(uint16_t(BaseAddress + 4), 0);
    m_bus.OutW(uint16_t(BaseAddress + 2), PinsToWord());
}

TOpto3DInPort::TOpto3DInPort(TPortBus &bus) : m_bus(bus)
{
    MakePins(*this, QStringLiteral("OI"), kInputPins);
    SetDirection(1);
}

void TOpto3DInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    m_bus.Out(uint16_t(BaseAddress + 4), 0);
    for (int b = 0; b < 2; ++b)
        PinBits::Write(*this, 8 * b, 8, m_bus.In(uint16_t(BaseAddress + b)), 0xFF);
}

TOpto3::TOpto3() : TPortIODevice(kSpan)
{
    Name = Sprachen::Pick(QStringLiteral("Kolter Opto-3 Karte"), QStringLiteral("Kolter Opto-3 card"),
                          QStringLiteral("Carte Kolter Opto-3"));
    AddPort(std::make_unique<TOpto3DOutPort>(Bus()));
    AddPort(std::make_unique<TOpto3DInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

void TOpto3::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddAddressRow(AddressCaption::BaseHex);
}

void TOpto3::ApplyKonfig()
{
    TakeAddress();
    TIOInterface::ApplyKonfig();
}
