/*
 * Models an 8255-type chip on a port-I/O card as four ports, A, B, C low and C high, which share
 * the device's bus and are reached through Port(i) in that order. Each port's direction is kept
 * both in the port and as a bit of ControlWord. The dialog edits DirectionItems, which ApplyKonfig
 * turns into a new control word and new port directions, while a stored device takes its word from
 * the ports' stored directions. UpdatePorts gives A and B their own registers and gives both
 * halves of C the control register, which a C output writes bit by bit. Every run begins by
 * writing ControlWord to the control register, so the chip is programmed before the ports step.
 */
#include "hardware/cards/chip8255/Interface8255.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/portio/Chip8255.h"
#include "hardware/cards/portio/PinBits.h"

namespace {

// "8255 Port <name> als Ausgang<tail>" and its English and French forms.
QString PortName(const QString &port, bool input, const QString &tail = {})
{
    // The tail follows the direction word, e.g. " (Bit 0..3)" gives "8255 Port C as output (Bit
    // 0..3)" in English.
    const QString german = QStringLiteral("8255 Port %1 als %2%3").arg(port, input ? QStringLiteral("Eingang") : QStringLiteral("Ausgang"), tail);
    const QString english = QStringLiteral("8255 Port %1 as %2%3").arg(port, input ? QStringLiteral("input") : QStringLiteral("output"), tail);
    const QString french = QStringLiteral("8255 Port %1 comme %2%3").arg(port, input ? QStringLiteral("entrée") : QStringLiteral("sortie"), tail);
    return Sprachen::Pick(german, english, french);
}

// Input bits of the control word in the order A, B, C low, C high, the same order as Port(i) and
// DirectionItems.
constexpr uint8_t kInputBits[4] = {Chip8255::kPortAInput, Chip8255::kPortBInput, Chip8255::kPortCLowInput,
                                   Chip8255::kPortCHighInput};

} // namespace

T8255Port::T8255Port(TPortBus &bus, Register reg) : m_bus(bus), m_register(reg)
{
    Channels = TChannelKind::Programmable;
}

void T8255Port::NamePins(const QString &prefix, int first)
{
    // E.g. prefix "C" with first 4 names the four pins C4 .. C7.
    for (int i = 0; i < PinCount(); ++i)
        Pin(i).Anschluss = prefix + QString::number(first + i);
}

// The base port gives no name; each subclass supplies its own.
void T8255Port::Rename(bool) {}

void T8255Port::SetInput()
{
    Rename(true);
    SetDirection(1);
}

void T8255Port::SetOutput()
{
    Rename(false);
    SetDirection(0);
}

void T8255Port::readFromStream(ValueReader &reader)
{
    TIOPort::readFromStream(reader);
    // The base read restores the direction, so the name is made to match it here.
    Rename(IsInput());
}

void T8255Port::MachEsJetzt()
{
    // Without an open bus the step leaves both the pins and the chip untouched.
    if (!m_bus.IsOpen())
        return;
    // Set by T8255Interface::UpdatePorts: base for A, base + 1 for B, base + 3 for both C halves.
    const uint16_t address = BaseAddress;
    switch (m_register) {
    case Register::A:
    case Register::B:
        if (IsInput())
            SetPinsFromWord(m_bus.In(address));
        else
            m_bus.Out(address, uint8_t(PinsToWord() & 0xFF));
        break;
    case Register::CLow:
    case Register::CHigh: {
        // The two halves hold the control register's address; port C is
        // the register before it.
        const int firstBit = m_register == Register::CLow ? 0 : 4;
        if (IsInput()) {
            // Port C is read whole from address - 1 and shifted so this half starts at bit 0, e.g.
            // 0xA5 >> 4 gives 0x0A for C high.
            PinBits::Write(*this, 0, 4, uint32_t(m_bus.In(uint16_t(address - 1)) >> firstBit));
        } else {
            // Each pin goes out as its own bit set/reset command on the control register, one bit
            // of C per write; a bit with no pin is sent low.
            for (int i = 0; i < 4; ++i)
                m_bus.Out(address, Chip8255::BitCommand(firstBit + i, i < PinCount() && Pin(i).IsHigh()));
        }
        break;
    }
    }
}

T8255PortA::T8255PortA(TPortBus &bus) : T8255Port(bus, Register::A)
{
    for (int i = 0; i < 8; ++i)
        AddPin(QStringLiteral("Port A - Bit %1").arg(i), QStringLiteral("A%1").arg(i), 0, 5, false);
    // This runs in T8255PortA's own constructor, so the call reaches T8255PortA::Rename and names
    // the port; A starts as an output.
    SetOutput();
}

void T8255PortA::Rename(bool input)
{
    Name = PortName(QStringLiteral("A"), input);
    NamePins(QStringLiteral("A"), 0);
}

T8255PortB::T8255PortB(TPortBus &bus) : T8255Port(bus, Register::B)
{
    for (int i = 0; i < 8; ++i)
        AddPin(QStringLiteral("Port B - Bit %1").arg(i), QStringLiteral("B%1").arg(i), 0, 5, false);
    // B starts as an input, as does C high, matching DirectionItems' default {1, 0, 1, 0}.
    SetInput();
}

void T8255PortB::Rename(bool input)
{
    Name = PortName(QStringLiteral("B"), input);
    NamePins(QStringLiteral("B"), 0);
}

T8255PortCL::T8255PortCL(TPortBus &bus) : T8255Port(bus, Register::CLow)
{
    for (int i = 0; i < 4; ++i)
        AddPin(QStringLiteral("Port C - Bit %1").arg(i), QStringLiteral("C%1").arg(i), 0, 5, false);
    SetOutput();
}

void T8255PortCL::Rename(bool input)
{
    Name = PortName(QStringLiteral("C"), input, QStringLiteral(" (Bit 0..3)"));
    NamePins(QStringLiteral("C"), 0);
}

T8255PortCH::T8255PortCH(TPortBus &bus) : T8255Port(bus, Register::CHigh)
{
    for (int i = 0; i < 4; ++i)
        AddPin(QStringLiteral("Port C - Bit %1").arg(i + 4), QStringLiteral("C%1").arg(i + 4), 0, 5, false);
    SetInput();
}

void T8255PortCH::Rename(bool input)
{
    Name = PortName(QStringLiteral("C"), input, QStringLiteral(" (Bit 4..7)"));
    NamePins(QStringLiteral("C"), 4);
}

T8255Interface::T8255Interface() : TPortIODevice(kSpan)
{
    Name = QStringLiteral("8255-Chip");
    // This order makes Port(0..3) A, B, C low and C high, which kInputBits, DirectionItems and
    // UpdatePorts rely on.
    AddPort(std::make_unique<T8255PortA>(Bus()));
    AddPort(std::make_unique<T8255PortB>(Bus()));
    AddPort(std::make_unique<T8255PortCL>(Bus()));
    AddPort(std::make_unique<T8255PortCH>(Bus()));
    HelpNumber = kHelpNumber;
    UpdatePorts();
    RebuildPinList();
}

QString T8255Interface::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("8255-Port"), QStringLiteral("8255 port"), QStringLiteral("Port 8255"));
}

uint8_t T8255Interface::DirectionsWord() const
{
    // Built from the ports rather than ControlWord, so it reflects directions switched by the
    // dialog combos before Apply.
    return Chip8255::ControlWord(Port(0).IsInput(), Port(1).IsInput(), Port(2).IsInput(), Port(3).IsInput());
}

void T8255Interface::getKonfigData()
{
    TIOInterface::getKonfigData();
    // Built once; item 0 is input and item 1 output, matching DirectionItems.
    if (m_directionList.isEmpty())
        m_directionList = {Translator::Translate(QStringLiteral("Eingang")),
                           Translator::Translate(QStringLiteral("Ausgang"))};
    for (int i = 0; i < 4; ++i)
        DirectionItems[i] = (ControlWord & kInputBits[i]) ? 0 : 1;
    AddAddressRow(AddressCaption::BaseHex);
    PropertyDialog *rows = Rows();
    // Direction rows are added only when this dialog edits ports.
    if (!rows || !EditsPorts())
        return;
    rows->AddCaption(Translator::Translate(QStringLiteral("Richtung")));
    const char *const names[4] = {"Port A", "Port B", "Port CL", "Port CH"};
    for (int i = 0; i < 4; ++i) {
        const int row = rows->AddCombo(QString::fromLatin1(names[i]), DirectionItems[i], 100, m_directionList);
        // The port takes the chosen direction at once, so "Pins & Ports"
        // shows its new name and pins; Cancel restores the snapshot.
        rows->SetOnChange(row, [this, rows, i](const TPropValue &value) {
            // Item 0 means input and any other item output.
            if (value.Number == 0)
                Port(i).SetInput();
            else
                Port(i).SetOutput();
            rows->SetPinPorts(PinEditPorts());
        });
    }
}

void T8255Interface::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // The word starts from the mode-set bits alone, so an output port adds nothing: all four
    // outputs leave kModeSet, all four inputs add every input bit.
    ControlWord = Chip8255::kModeSet;
    for (int i = 0; i < 4; ++i) {
        if (DirectionItems[i] == 0) {
            ControlWord |= kInputBits[i];
            Port(i).SetInput();
        } else {
            Port(i).SetOutput();
        }
    }
    TakeAddress();
    // The pin list is rebuilt last because port names and directions changed above.
    RebuildPinList();
}

void T8255Interface::UpdatePorts()
{
    Port(0).BaseAddress = BaseAddress;
    Port(1).BaseAddress = uint16_t(BaseAddress + 1);
    // Both halves of C take base + 3, the control register, and read port C at base + 2; with base
    // 0x300, A is 0x300, B 0x301, C 0x302 and control 0x303.
    Port(2).BaseAddress = uint16_t(BaseAddress + 3);
    Port(3).BaseAddress = uint16_t(BaseAddress + 3);
}

void T8255Interface::ResetPins()
{
    // The control word goes out only when the card is reachable; the pins are reset either way.
    if (Reachable())
        Bus().Out(uint16_t(BaseAddress + 3), uint8_t(ControlWord));
    TIOInterface::ResetPins();
}

void T8255Interface::SimStart()
{
    TPortIODevice::SimStart();
    // ResetPins follows the base start, so each run programs the chip with the present control
    // word.
    ResetPins();
}

void T8255Interface::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // readFromStream reads this integer back only to stay in step with the stream, then replaces
    // it.
    writer.WriteInteger(ControlWord);
}

void T8255Interface::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    reader.ReadInteger();
    // The ports' stored directions are the device's; the word that
    // programs the chip follows them, so a stored word that is no mode-0
    // word or disagrees with the ports cannot set the chip against them.
    ControlWord = DirectionsWord();
    UpdatePorts();
}
