/*
 * Ties the ME-94, ME-95 and ME-96 digital cards and the ME-630 relay card to their libraries. Each
 * card's constructor adds its ports, and FinishCard then stamps the card type on every port,
 * because ReadByte and WriteByte pick the me94, me95 or me96 entry from that per-port copy. Input
 * ports fill their pins from the byte read each step. Output ports write the pin pattern only when
 * it changed since the last write, which SimStart forgets, so each run writes at least once. Every
 * port step returns at once when the library is not loaded.
 */
#include "hardware/cards/meilhaus/ME9x.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/meilhaus/MeilhausLibraries.h"
#include "hardware/makers/PortPins.h"
#include <algorithm>

TME9xPort::TME9xPort(const QString &letter, int libraryPort, bool input, int bits) : m_libraryPort(libraryPort)
{
    Name = QStringLiteral("Port ") + letter;
    // A bits value of 0 adds no numbered pins; port C uses that and adds its two pins itself.
    if (bits > 0)
        PortPins::AddNumbered(*this, QStringLiteral("Port ") + letter + QStringLiteral(", Bit "), letter, 0, bits, 0, 5);
    SetDirection(input ? 1 : 0);
}

void TME9xPort::SimStart()
{
    TIOPort::SimStart();
    m_lastWritten.reset();
}

int32_t TME9xPort::ReadByte()
{
    int32_t value = 0;
    // Only ME96 picks the me96 entry; any other card type reads through the me94 entry. The result
    // keeps just the low 8 bits.
    if (CardType == ME96)
        ME9x().me96DIGetByte(Board(), m_libraryPort, &value);
    else
        ME9x().me94DIGetByte(Board(), m_libraryPort, &value);
    return value & 0xFF;
}

void TME9xPort::WriteByte()
{
    if (!ME9x().Library.Loaded())
        return;
    // The cast to 8 bits cuts off any pin above bit 7.
    const uint8_t w = uint8_t(PinsToWord());
    // An empty m_lastWritten, as after SimStart, never equals a byte, so the first step of a run
    // always writes.
    if (m_lastWritten != w) {
        if (CardType == ME96)
            ME9x().me96DOSetByte(Board(), m_libraryPort, w);
        else
            ME9x().me95DOSetByte(Board(), m_libraryPort, w);
        m_lastWritten = w;
    }
    // The pause follows every step, whether or not a byte was written.
    Delay(2);
}

void TME9xAINPort::MachEsJetzt()
{
    if (!ME9x().Library.Loaded())
        return;
    int32_t value = 0;
    ME9x().me94DIGetByte(Board(), 0, &value);
    SetPinsFromWord(uint16_t(value & 0xFF));
    Delay(2);
}

void TME9xBINPort::MachEsJetzt()
{
    if (!ME9x().Library.Loaded())
        return;
    SetPinsFromWord(uint16_t(ReadByte()));
    Delay(2);
}

TME9xCINPort::TME9xCINPort() : TME9xPort(QStringLiteral("C"), 2, true, 0)
{
    AddPin(QStringLiteral("Port C, Bit 2"), QStringLiteral("C2"), 0, 5, false);
    AddPin(QStringLiteral("Port C, Bit 4"), QStringLiteral("C4"), 0, 5, false);
    SetDirection(1);
}

void TME9xCINPort::MachEsJetzt()
{
    if (!ME9x().Library.Loaded())
        return;
    const int32_t value = ReadByte();
    // Bit 2 is mask 4 and bit 4 is mask 16. A byte of 0x14 sets both pins, while 0x04 sets only
    // C2.
    Pin(0).SetBool(value & 4);
    Pin(1).SetBool(value & 16);
    Delay(2);
}

TME9x::TME9x(int32_t cardType) : m_cardType(cardType) {}

MakerLibrary &TME9x::Library() const { return ME9x().Library; }

void TME9x::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        AddCardRow(*dialog);
}

void TME9x::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    TakeCard();
    UpdatePorts();
}

void TME9x::SimStart()
{
    TMEDevice::SimStart();
    if (!ME9x().Library.Loaded())
        return;
    // The ME-95 gets no interrupt call here.
    if (m_cardType == TME9xPort::ME94)
        ME9x().me94DisableInt(BaseAddress);
    else if (m_cardType == TME9xPort::ME96)
        ME9x().me96DisableInt(BaseAddress);
}

namespace {
// Every port of a card knows the card's type.
template <class Card>
void FinishCard(Card &card, const QString &name, int inputs)
{
    card.Name = name;
    // The static_cast holds because every constructor below adds only TME9xPort ports. FinishCard
    // must run after the last AddPort so that each port gets the type.
    for (auto &port : card.Ports)
        static_cast<TME9xPort &>(*port).CardType = card.CardType();
    card.RebuildPinList();
    card.InputCount = inputs;
    card.BaseAddress = 0;
    card.UpdatePorts();
}
} // namespace

TME94::TME94() : TME9x(TME9xPort::ME94)
{
    AddPort(std::make_unique<TME9xAINPort>());
    AddPort(std::make_unique<TME9xBINPort>());
    AddPort(std::make_unique<TME9xCINPort>());
    FinishCard(*this, QStringLiteral("Meilhaus ME-94"), 0);
}

TME95::TME95() : TME9x(TME9xPort::ME95)
{
    AddPort(std::make_unique<TME9xAOutPort>());
    AddPort(std::make_unique<TME9xBOutPort>());
    FinishCard(*this, QStringLiteral("Meilhaus ME-95"), 16);
}

TME96::TME96() : TME9x(TME9xPort::ME96)
{
    AddPort(std::make_unique<TME9xAOutPort>());
    AddPort(std::make_unique<TME9xBINPort>());
    AddPort(std::make_unique<TME9xCINPort>());
    FinishCard(*this, QStringLiteral("Meilhaus ME-96"), 8);
}

TME630Relais::TME630Relais()
{
    Channels = TChannelKind::Relay;
    Name = Sprachen::Pick(QStringLiteral("Relais"), QStringLiteral("Relays"), QStringLiteral("Relais"));
    FreePins();
    // FreePins first drops whatever the base port built, so the port holds exactly 16 numbered
    // relay pins.
    PortPins::AddNumbered(*this, QStringLiteral("Relais "), QStringLiteral("REL"), 0, 16, 0, 5);
    SetDirection(0);
}

void TME630Relais::MachEsJetzt()
{
    me630DLL &me = ME630();
    if (!me.Library.Loaded())
        return;
    // Compared with what the card reports, so a relay switched from
    // elsewhere is set back.
    const uint16_t wanted = PinsToWord();
    int32_t current = 0;
    me.DIGetRelayWord(BaseAddress, &current);
    // Only the low 16 bits of the card's word are compared. For example, wanted 0x0003 against a
    // reported 0x0001 writes 0x0003 again.
    if (uint16_t(current & 0xFFFF) != wanted)
        me.DOSetRelayWord(BaseAddress, wanted);
    // The pause follows each step, whether a write happened or not.
    Delay(50);
}

TME630TTLIn::TME630TTLIn()
{
    Name = QStringLiteral("Port A (TTL)");
    FreePins();
    PortPins::AddNumbered(*this, QStringLiteral("TTL "), QStringLiteral("A"), 0, 8, 0, 5);
    SetDirection(1);
}

void TME630TTLIn::MachEsJetzt()
{
    if (!ME630().Library.Loaded())
        return;
    int32_t value = 0;
    ME630().DIGetTTLByte(BaseAddress, &value);
    // Only the low byte fills the 8 TTL pins; each step ends with Delay(1).
    SetPinsFromWord(uint16_t(value & 0xFF));
    Delay(1);
}

TME630OptoIn::TME630OptoIn()
{
    Name = QStringLiteral("Port B (Opto)");
    FreePins();
    PortPins::AddNumbered(*this, QStringLiteral("OPTO "), QStringLiteral("B"), 0, 8, 0, 5);
    SetDirection(1);
}

void TME630OptoIn::MachEsJetzt()
{
    if (!ME630().Library.Loaded())
        return;
    int32_t value = 0;
    ME630().DIGetOptoByte(BaseAddress, &value);
    SetPinsFromWord(uint16_t(value & 0xFF));
    Delay(1);
}

TME630::TME630()
{
    Name = QStringLiteral("Meilhaus ME-630");
    AddPort(std::make_unique<TME630Relais>());
    AddPort(std::make_unique<TME630TTLIn>());
    AddPort(std::make_unique<TME630OptoIn>());
    RebuildPinList();
    InputCount = 16;
    BaseAddress = 0;
    UpdatePorts();
}

MakerLibrary &TME630::Library() const { return ME630().Library; }

void TME630::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The spin edits m_card, which ApplyKonfig's TakeCard clamps to 0 .. 31.
    m_card = BaseAddress;
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddSpin(QStringLiteral("Board number"), m_card, 50, kBoards - 1, 0);
}

void TME630::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    TakeCard();
    UpdatePorts();
}
