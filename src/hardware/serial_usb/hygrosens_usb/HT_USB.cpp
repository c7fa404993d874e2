/*
 * Drives three HYGROSENS USB cards through their libraries: the 8841 with a digital byte, analogue
 * inputs and one analogue output; the 32-in/32-out card; and the relay card. On the 8841 and relay
 * cards, the byte output port writes its outputs and reads the inputs in one library call and
 * keeps the answered input byte. The paired input port holds only a reference to that output port
 * and copies the byte into its pins. Every port that calls a library returns early unless Active()
 * and Due(), and checks Answered() after the call. The 8841 carries its analogue mode through the
 * dialog, the stream and the output's control byte.
 */
#include "hardware/serial_usb/hygrosens_usb/HT_USB.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/hygrosens_usb/DLL_HygroSens_USB.h"
#include <array>

namespace {

constexpr int kConverter = 0x90;
constexpr int kHtUsbHelpNumber = 37000;

QString DigitalOutputs()
{
    return Sprachen::Pick(QStringLiteral("Digitalausgänge"), QStringLiteral("Digital outputs"),
                          QStringLiteral("Sorties digitales"));
}

QString DigitalInputs()
{
    return Sprachen::Pick(QStringLiteral("Digitaleingänge"), QStringLiteral("Digital inputs"),
                          QStringLiteral("Entrées digitales"));
}

QString Relays() { return Sprachen::Pick(QStringLiteral("Relais"), QStringLiteral("Relays"), QStringLiteral("Relais")); }

QString RelayComment()
{
    return Sprachen::Pick(QStringLiteral("Relais "), QStringLiteral("Relay "), QStringLiteral("Relais "));
}

// Pins are numbered from first to first + count - 1; outputs start at 1 and inputs at 0, so DO1 to
// DO8 pair with DI0 to DI7.
void AddLogicPins(TIOPort &port, const QString &name, const QString &comment, int first, int count)
{
    for (int n = first; n < first + count; ++n)
        port.AddPin(comment + QString::number(n), name + QString::number(n), 0, 5, false);
}

} // namespace

THT_USB_ByteOutPort::THT_USB_ByteOutPort(THygroSensUsbCard &owner, const QString &name, const QString &pinPrefix,
                                         const QString &commentPrefix)
    : THygroSensUsbPort(owner)
{
    Name = name;
    AddLogicPins(*this, pinPrefix, commentPrefix, 1, 8);
    SetDirection(0);
}

void THT_USB_ByteOutPort::MachEsJetzt()
{
    if (!Active() || !Due())
        return;
    // Only the low eight pins go out. The returned byte is stored only when the card answered, so
    // a failed call keeps the previous input byte.
    const int32_t inputs = Exchange(Index(), PinsToWord() & 0xFF);
    if (Answered())
        InputByte = uint8_t(inputs);
}

THT_USB_ByteInPort::THT_USB_ByteInPort(const THT_USB_ByteOutPort &source, const QString &commentPrefix)
    : m_source(source)
{
    Name = DigitalInputs();
    AddLogicPins(*this, QStringLiteral("DI"), commentPrefix, 0, 8);
    SetDirection(1);
}

void THT_USB_ByteInPort::MachEsJetzt()
{
    // No library call is made here; the port only shows the byte its source output port last
    // stored.
    if (Running)
        SetPinsFromWord(m_source.InputByte);
}

THT_USB_8841DOutPort::THT_USB_8841DOutPort(THygroSensUsbCard &owner)
    : THT_USB_ByteOutPort(owner, DigitalOutputs(), QStringLiteral("DO"), QStringLiteral("DO "))
{
}

int32_t THT_USB_8841DOutPort::Exchange(int index, int32_t outputs) { return HygroSens8841().PB_ReadByte(index, outputs); }

THT_USB_8841AInPort::THT_USB_8841AInPort(THygroSensUsbCard &owner) : THygroSensUsbPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Analogeingänge"), QStringLiteral("Analogue inputs"),
                          QStringLiteral("Entrées analogiques"));
    SetMode(0);
}

const QStringList &THT_USB_8841AInPort::ModeNames()
{
    static const QStringList names = {QStringLiteral("4 SINGLE ENDED"), QStringLiteral("3 DIFFERENTIAL"),
                                      QStringLiteral("2 SE / 1 DIFF"), QStringLiteral("2 DIFFERENTIAL")};
    return names;
}

void THT_USB_8841AInPort::SetMode(int mode)
{
    // A mode outside 0 to kModes - 1 falls back to 0.
    m_mode = mode >= 0 && mode < kModes ? mode : 0;
    // The pins are rebuilt from scratch, so their settings are lost; TakeMode avoids this when the
    // count already fits.
    FreePins();
    const auto single = [this](const QString &name) { AddPin(name, name, 0, 255, true); };
    const auto differential = [this](const QString &name, const QString &comment, Extended lower, Extended upper) {
        // Flag1 marks a differential pin, whose byte MachEsJetzt shifts by 128.
        AddPin(comment, name, lower, upper, true).Flag1 = 1;
    };
    switch (m_mode) {
    case 0:
        for (int n = 0; n < 4; ++n)
            single(QStringLiteral("AD") + QString::number(n));
        break;
    case 1:
        differential(QStringLiteral("AD03"), QStringLiteral("AD0-AD3"), -128, 127);
        differential(QStringLiteral("AD13"), QStringLiteral("AD1-AD3"), -128, 127);
        differential(QStringLiteral("AD23"), QStringLiteral("AD2-AD3"), -128, 127);
        break;
    case 2:
        single(QStringLiteral("AD0"));
        single(QStringLiteral("AD1"));
        differential(QStringLiteral("AD23"), QStringLiteral("AD2-AD3"), -128, 127);
        break;
    default:
        differential(QStringLiteral("AD01"), QStringLiteral("AD0-AD1"), -127, 128);
        differential(QStringLiteral("AD23"), QStringLiteral("AD2-AD3"), -127, 128);
        break;
    }
    SetDirection(1);
}

void THT_USB_8841AInPort::TakeMode(int mode)
{
    const int valid = mode >= 0 && mode < kModes ? mode : 0;
    // Existing pins are kept with their settings when their count matches the mode's count;
    // otherwise they are rebuilt. Example: two stored pins with mode 3 are kept.
    if (PinCount() == PinsOfMode(valid))
        m_mode = valid;
    else
        SetMode(valid);
}

void THT_USB_8841AInPort::MachEsJetzt()
{
    if (!Active() || !Due())
        return;
    std::array<uint8_t, 8> buffer{};
    // PinCount() + 1 bytes are read and the first is skipped, so byte k + 1 belongs to pin k; at
    // most five bytes land in the 8-byte buffer.
    HygroSens8841().I2C_ReadBlock(Index(), kConverter, buffer.data(), PinCount() + 1);
    if (!Answered())
        return;
    for (int k = 0; k < PinCount(); ++k) {
        const uint8_t byte = buffer[size_t(k) + 1];
        // The shift wraps in 8 bits: 0x90 gives 0x10 and 0x70 gives 0xF0.
        Pin(k).SetRaw(Pin(k).Flag1 ? uint8_t(byte - 128) : byte);
    }
}

THT_USB_8841AOutPort::THT_USB_8841AOutPort(THygroSensUsbCard &owner) : THygroSensUsbPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Analogausgänge"), QStringLiteral("Analogue outputs"),
                          QStringLiteral("Sorties analogiques"));
    AddPin(QStringLiteral("DA"), QStringLiteral("DA"), 0, 2.5L, true);
    SetDirection(0);
}

void THT_USB_8841AOutPort::MachEsJetzt()
{
    if (!Active() || !Due())
        return;
    // The control byte goes first, then the DA value; SimStart sets ControlByte from the current
    // mode.
    std::array<uint8_t, 2> buffer{ControlByte, uint8_t(Pin(0).GetRaw())};
    HygroSens8841().I2C_WriteBlock(Index(), kConverter, buffer.data(), 2);
    // Answered() is called after the write like every port, though its result is not needed here.
    Answered();
}

THT_USB_8841::THT_USB_8841()
{
    Name = QStringLiteral("OUT8-IN8-AD4-DA");
    // The input port keeps a reference to this output port, so the output port must be added
    // first.
    auto &outputs = AddPort(std::make_unique<THT_USB_8841DOutPort>(*this));
    AddPort(std::make_unique<THT_USB_8841DInPort>(outputs, QStringLiteral("DI ")));
    m_analogue = &AddPort(std::make_unique<THT_USB_8841AInPort>(*this));
    m_output = &AddPort(std::make_unique<THT_USB_8841AOutPort>(*this));
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

void THT_USB_8841::getKonfigData()
{
    THygroSensUsbCard::getKonfigData();
    // The mode is copied from the port for the combo. ApplyKonfig rebuilds pins only when it
    // differs, so an unchanged mode keeps pin settings.
    m_mode = m_analogue->Mode();
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddCombo(Translator::Translate(QStringLiteral("Modus")), m_mode, 180, THT_USB_8841AInPort::ModeNames());
}

void THT_USB_8841::ApplyKonfig()
{
    THygroSensUsbCard::ApplyKonfig();
    if (m_mode != m_analogue->Mode())
        m_analogue->SetMode(m_mode);
    RebuildPinList();
}

void THT_USB_8841::writeToStream(ValueWriter &writer)
{
    THygroSensUsbCard::writeToStream(writer);
    // The mode is written after the base data; readFromStream reads it back in the same order.
    writer.WriteInteger(m_analogue->Mode());
}

void THT_USB_8841::readFromStream(ValueReader &reader)
{
    THygroSensUsbCard::readFromStream(reader);
    // Pins that do not fit the stored mode are made for it.
    m_analogue->TakeMode(reader.ReadInteger());
    RebuildPinList();
}

void THT_USB_8841::SimStart()
{
    // The control byte is set before the base SimStart, so the analogue output's first write
    // already uses the current mode.
    m_output->ControlByte = ControlByte(m_analogue->Mode());
    THygroSensUsbCard::SimStart();
}

THT_USB_32In32OutDOutPort::THT_USB_32In32OutDOutPort(THygroSensUsbCard &owner) : THygroSensUsbPort(owner)
{
    Name = DigitalOutputs();
    AddLogicPins(*this, QStringLiteral("DO"), QStringLiteral("OUT "), 1, 32);
    SetDirection(0);
}

void THT_USB_32In32OutDOutPort::MachEsJetzt()
{
    if (!Active() || !Due())
        return;
    const uint32_t mask = PinsToDWord();
    // The 32 outputs go out as four bytes, low byte first, followed by two zero bytes, written as
    // 6 bytes from address 0.
    std::array<uint8_t, 6> buffer{uint8_t(mask), uint8_t(mask >> 8), uint8_t(mask >> 16), uint8_t(mask >> 24), 0, 0};
    HygroSens32().PB_WriteBlockInc(Index(), 0, buffer.data(), 6);
    Answered();
}

THT_USB_32In32OutDInPort::THT_USB_32In32OutDInPort(THygroSensUsbCard &owner) : THygroSensUsbPort(owner)
{
    Name = DigitalInputs();
    AddLogicPins(*this, QStringLiteral("DI"), QStringLiteral("IN "), 0, 32);
    SetDirection(1);
}

void THT_USB_32In32OutDInPort::MachEsJetzt()
{
    if (!Active() || !Due())
        return;
    std::array<uint8_t, 4> buffer{};
    HygroSens32().PB_ReadBlockInc(Index(), 0, buffer.data(), 4);
    if (Answered())
        SetPinsFromDWord(uint32_t(buffer[0]) | uint32_t(buffer[1]) << 8 | uint32_t(buffer[2]) << 16 |
                         uint32_t(buffer[3]) << 24);
}

THT_USB_32In32Out::THT_USB_32In32Out()
{
    Name = QStringLiteral("USB IN32-OUT32");
    AddPort(std::make_unique<THT_USB_32In32OutDOutPort>(*this));
    AddPort(std::make_unique<THT_USB_32In32OutDInPort>(*this));
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

void THT_USB_32In32Out::SimStart()
{
    // Polling restarts at the first port, and each port's rhythm is restarted before the base
    // start.
    m_next = 0;
    for (auto &port : Ports)
        static_cast<THygroSensUsbPort &>(*port).RestartRhythm();
    THygroSensUsbCard::SimStart();
}

void THT_USB_32In32Out::MachEsJetzt()
{
    // Each card step serves one port in turn, output then input; a Busy port loses its turn until
    // the next round.
    TIOPort &port = *Ports[m_next];
    m_next = (m_next + 1) % Ports.size();
    if (!port.Busy)
        port.MachEsJetzt();
}

void THT_USB_32In32Out::SimStop()
{
    THygroSensUsbCard::SimStop();
    // The card is closed after the base stop, so no port step can still use it.
    CloseCard();
}

THT_USB_RELDOutPort::THT_USB_RELDOutPort(THygroSensUsbCard &owner)
    : THT_USB_ByteOutPort(owner, Relays(), QStringLiteral("R"), RelayComment())
{
    // Marks the eight outputs as relay channels rather than plain logic outputs.
    Channels = TChannelKind::Relay;
}

int32_t THT_USB_RELDOutPort::Exchange(int index, int32_t outputs) { return HygroSensRel().PB_ReadByte(index, outputs); }

THT_USB_REL::THT_USB_REL()
{
    Name = Sprachen::Pick(QStringLiteral("USB-Relaiskarte"), QStringLiteral("USB relay card"),
                          QStringLiteral("Carte relais USB"));
    auto &relays = AddPort(std::make_unique<THT_USB_RELDOutPort>(*this));
    AddPort(std::make_unique<THT_USB_RELDInPort>(relays, QStringLiteral("Digital IN ")));
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
    HelpNumber = kHtUsbHelpNumber;
}

void THT_USB_REL::SimStop()
{
    THygroSensUsbCard::SimStop();
    CloseCard();
}
