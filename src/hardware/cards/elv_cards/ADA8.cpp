/*
 * Drives the ADA8 card's eight outputs and eight inputs through one control register at base + 3.
 * The last byte written there lives in TADA8::SharedControl, so each write keeps the other port's
 * bits. The output port owns bits 0 .. 2 (its channel) and bit 6 (the latch), and the input port
 * owns bits 3 .. 5 (its channel); each mask below keeps the rest. Outputs move on one channel
 * every two steps, while inputs convert all eight channels within one step.
 */
#include "hardware/cards/elv_cards/ADA8.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"

namespace {

constexpr int kAda8Channels = 8;
constexpr uint8_t kLatch = 0x40;
constexpr double kSelectWaitMs = -0.1; // busy waits: no stepping
constexpr double kConvertWaitMs = -0.3;

void MakePins(TIOPort &port, const QString &prefix)
{
    const QString comment = Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal "));
    for (int i = 0; i < kAda8Channels; ++i)
        port.AddPin(comment + QString::number(i), prefix + QString::number(i), 0, 2.55L, true);
}

// The shared byte changed and sent to the card's control register.
void Control(TPortBus &bus, uint16_t base, uint8_t value)
{
    // The stored byte is updated before the write, so the next mask in either port starts from
    // what the card holds.
    TADA8::SharedControl() = value;
    bus.Out(uint16_t(base + 3), value);
}

} // namespace

uint8_t &TADA8::SharedControl()
{
    static uint8_t control = 0;
    return control;
}

TADA8AOutPort::TADA8AOutPort(TPortBus &bus) : m_bus(bus)
{
    MakePins(*this, QStringLiteral("DA"));
    SetDirection(0);
}

void TADA8AOutPort::SimStart()
{
    TAOutPort::SimStart();
    Channel = 0;
    Latched = false;
}

void TADA8AOutPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    uint8_t &shared = TADA8::SharedControl();
    // Second step of a channel: clearing bit 6 ends the latch begun one step earlier, and nothing
    // else is written.
    if (Latched) {
        Control(m_bus, BaseAddress, uint8_t(shared & ~kLatch));
        Latched = false;
        return;
    }
    const int raw = PinBits::GetRaw(*this, Channel);
    Control(m_bus, BaseAddress, uint8_t(shared | kLatch));
    // shared is a reference, so it already holds the latch bit set just above; 0xF8 keeps bits 3
    // .. 7 and the channel goes into bits 0 .. 2. Example: shared 0x00 and channel 5 write 0x40,
    // then 0x45, and the next step writes 0x05.
    Control(m_bus, BaseAddress, uint8_t((shared & 0xF8) | Channel));
    m_bus.Out(uint16_t(BaseAddress + 2), uint8_t(raw));
    // Channels run 0 .. 7 and wrap, so all eight outputs are refreshed every 16 steps.
    Channel = uint8_t((Channel + 1) % kAda8Channels);
    Latched = true;
}

TADA8AInPort::TADA8AInPort(TPortBus &bus) : m_bus(bus)
{
    MakePins(*this, QStringLiteral("AD"));
    SetDirection(1);
}

void TADA8AInPort::SimStart()
{
    TAInPort::SimStart();
    Channel = 0;
}

void TADA8AInPort::MachEsJetzt()
{
    if (!m_bus.IsOpen())
        return;
    for (int i = 0; i < kAda8Channels; ++i) {
        const uint8_t shared = TADA8::SharedControl();
        // The mask 0xC7 keeps bits 0 .. 2 and 6 .. 7 for the output port; channel 3 gives 3 * 8 =
        // 0x18 in bits 3 .. 5.
        Control(m_bus, BaseAddress, uint8_t((shared & 0xC7) | ((Channel * 8) & 0x38)));
        Delay(kSelectWaitMs);
        m_bus.Out(BaseAddress, 0); // start
        Delay(kConvertWaitMs);
        PinBits::SetRaw(*this, Channel, m_bus.In(BaseAddress));
        // Eight passes advance Channel eight times, so it ends the step where it began.
        Channel = uint8_t((Channel + 1) % kAda8Channels);
    }
}

TADA8::TADA8() : TPortIODevice(kSpan)
{
    Name = Sprachen::Pick(QStringLiteral("ELV ADA8 Wandlerkarte"), QStringLiteral("ELV ADA8 extension card"),
                          QStringLiteral("Carte d´exetension ELV ADA8"));
    AddPort(std::make_unique<TADA8AOutPort>(Bus()));
    AddPort(std::make_unique<TADA8AInPort>(Bus()));
    BaseAddress = kDefaultAddress;
    UpdatePorts();
    RebuildPinList();
}

void TADA8::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddAddressRow(AddressCaption::BaseHex);
}

void TADA8::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    TakeAddress();
}

void TADA8::SimStart()
{
    TPortIODevice::SimStart();
    UpdatePorts();
}
