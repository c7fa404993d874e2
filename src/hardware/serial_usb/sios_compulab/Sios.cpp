/*
 * Drives the SIOS box through the polled scheme of TPolledBox: a step picks an output with
 * NextOutput and sends it, then sends the polled input's request, and the reply byte comes back
 * through TakeReply. Outputs alternate between the digital port and the analogue port, and the
 * analogue port alternates between AOB and AOA itself, so each analogue output goes out with every
 * fourth output sent. The four ports are added in a fixed order, and the methods here reach them
 * by index: 0 digital out, 1 analogue out, 2 digital in, 3 analogue in.
 */
#include "hardware/serial_usb/sios_compulab/Sios.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {

// Frames a two-byte command: the command byte, then its value.
QByteArray Message(uint8_t command, uint8_t value)
{
    const char bytes[] = {char(command), char(value)};
    return QByteArray(bytes, 2);
}

} // namespace

TSios::TSios()
{
    Name = QStringLiteral("SIOS-Interface");
    AddPort(std::make_unique<TSiosDOutPort>(*this));
    AddPort(std::make_unique<TSiosAOutPort>(*this));
    AddPort(std::make_unique<TSiosDInPort>());
    AddPort(std::make_unique<TSiosAInPort>());
    RebuildPinList();
    UpdatePorts();
}

void TSios::ResetPins()
{
    // Clears the turn so the first output after a reset is the digital port again.
    m_analogueTurn = false;
    TPolledBox::ResetPins();
}

TIOPort &TSios::NextOutput()
{
    // Index 1 is the analogue output port and 0 the digital one; the flag flips after each pick.
    TIOPort &port = *Ports[m_analogueTurn ? 1 : 0];
    m_analogueTurn = !m_analogueTurn;
    return port;
}

void TSios::SendOutput(TIOPort &port) { port.MachEsJetzt(); }

void TSios::SendRequest(bool digital)
{
    const auto &analogue = static_cast<const TSiosAInPort &>(*Ports[3]);
    // The digital request is the byte 20h; an analogue request is the ASCII digit of the channel,
    // e.g. channel 2 sends '2'.
    Send(QByteArray(1, digital ? char(0x20) : char('0' + analogue.Channel)));
}

void TSios::TakeReply(bool digital, uint8_t byte)
{
    if (digital) {
        Ports[2]->SetPinsFromWord(byte);
        return;
    }
    auto &analogue = static_cast<TSiosAInPort &>(*Ports[3]);
    // The channel whose request this reply answers gets the raw byte; the pin check guards a port
    // with fewer pins.
    if (analogue.Channel < analogue.PinCount())
        analogue.Pin(analogue.Channel).SetRaw(byte);
    // Advances 0, 1, 2, 3, 0 even when no pin took the byte, so the next analogue request asks for
    // the next input.
    analogue.Channel = (analogue.Channel + 1) % 4;
}

TSiosDOutPort::TSiosDOutPort(TSerialBox &owner) : m_owner(owner)
{
    Name = Pick("Digitalausgänge", "Digital outputs", "Sorties digitales");
}

// Only the low eight bits of the pin word fit the value byte.
void TSiosDOutPort::MachEsJetzt() { m_owner.Send(Message(0x10, uint8_t(PinsToWord() & 0xFF))); }

void TSiosDOutPort::ResetPins()
{
    // The box's outputs are zeroed before the pins, so both agree after a reset.
    m_owner.Send(Message(0x10, 0));
    TSerialDOutPort::ResetPins();
}

TSiosAOutPort::TSiosAOutPort(TSerialBox &owner) : m_owner(owner)
{
    Name = Pick("Analogausgänge", "Analogue outputs", "Sorties analogiques");
    AddPin(Pick("Analog Ausgang A", "Analogue output A", "Sortie analogique A"), QStringLiteral("AOA"), 0, 5, true);
    AddPin(Pick("Analog Ausgang B", "Analogue output B", "Sortie analogique B"), QStringLiteral("AOB"), 0, 5, true);
    SetDirection(0);
}

void TSiosAOutPort::MachEsJetzt()
{
    // A missing pin sends 0 instead of reading past the port.
    const auto raw = [this](int i) { return i < PinCount() ? uint8_t(Pin(i).GetRaw()) : uint8_t(0); };
    // Alternation starts false, so the first send is 41h with AOB and the next is 40h with AOA.
    if (!Alternation)
        m_owner.Send(Message(0x41, raw(1)));
    else
        m_owner.Send(Message(0x40, raw(0)));
    Alternation = !Alternation;
}

void TSiosAOutPort::ResetPins()
{
    m_owner.Send(Message(0x40, 0));
    m_owner.Send(Message(0x41, 0));
    TSerialPort::ResetPins();
}

TSiosDInPort::TSiosDInPort() { Name = Pick("Digitaleingänge", "Digital inputs", "Entrées digitales"); }

TSiosAInPort::TSiosAInPort()
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    const QString comment = Pick("Analogeingang ", "Analogue input ", "Entrée analogique ");
    const struct {
        const char *letter;
        Extended upper;
    } inputs[] = {{"A", 5}, {"B", 5}, {"C", 2.5L}, {"D", 2.5L}};
    for (const auto &in : inputs)
        AddPin(comment + QString::fromLatin1(in.letter), QStringLiteral("AI") + QString::fromLatin1(in.letter), 0,
               in.upper, true);
    SetDirection(1);
}
