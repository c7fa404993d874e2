/*
 * Drives the fischertechnik interface over a serial line, with or without its extension module.
 * Each MachEsJetzt call lets ExchangeDue throttle to one exchange per period. An exchange sends a
 * command byte taken from the motor port's toggle, followed by the motor output byte or bytes. It
 * then decodes a waiting reply with DecodeFtReply, sets the digital input ports from it and passes
 * the analogue value to the analogue port. That port stores the value in EX or EY depending on the
 * command the reply answers. The extension variant keeps the analogue port last in Ports, because
 * TakeAnalogue finds it there.
 */
#include "hardware/serial_usb/fischertechnik/FT_Intelligent.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {

// Adds eight pins for four motors starting at firstMotor, a left and a right pin per motor, so
// bits 0..7 of the output byte are M1L, M1R, M2L and so on in that order.
void AddMotorPins(TIOPort &port, int firstMotor, bool frenchMoteur)
{
    for (int motor = firstMotor; motor < firstMotor + 4; ++motor) {
        const QString n = QString::number(motor);
        const QString french = frenchMoteur ? QStringLiteral("Moteur ") : QStringLiteral("Motor ");
        const QString frenchLeft = frenchMoteur ? QStringLiteral(" left") : QStringLiteral(" gauche");
        const QString frenchRight = frenchMoteur ? QStringLiteral(" right") : QStringLiteral(" droite");
        port.AddPin(Sprachen::Pick(QStringLiteral("Motor ") + n + QStringLiteral(" links"),
                                   QStringLiteral("Motor ") + n + QStringLiteral(" left"), french + n + frenchLeft),
                    QStringLiteral("M") + n + QStringLiteral("L"), 0, 5, false);
        port.AddPin(Sprachen::Pick(QStringLiteral("Motor ") + n + QStringLiteral(" rechts"),
                                   QStringLiteral("Motor ") + n + QStringLiteral(" right"), french + n + frenchRight),
                    QStringLiteral("M") + n + QStringLiteral("R"), 0, 5, false);
    }
}

} // namespace

// Splits a reply into its digital byte, the extension byte when `extension` is set, and the
// analogue value, high byte first. A short reply reads as zeros past its end, never past the
// buffer; for example {0x05, 0x01, 0x2C} gives digital 5 and analogue 0x012C = 300.
FtReply DecodeFtReply(const QByteArray &bytes, bool extension)
{
    FtReply reply;
    const auto at = [&](int i) { return i < bytes.size() ? uint8_t(bytes[i]) : uint8_t(0); };
    int i = 0;
    reply.digital = at(i++);
    if (extension)
        reply.extension = at(i++);
    reply.analogue = uint16_t(at(i) * 256 + at(i + 1));
    return reply;
}

// The port order matters: MachEsJetzt uses Ports[0] as motors and Ports[1] as digital inputs, and
// TakeAnalogue uses the last port as the analogue one.
TFT_Intelligent::TFT_Intelligent()
{
    Name = QStringLiteral("ft-Intelligent Interface");
    AddPort(std::make_unique<TFT_IntelligentDOutPort>());
    AddPort(std::make_unique<TFT_IntelligentDInPort>());
    AddPort(std::make_unique<TFT_IntelligentAInPort>());
    RebuildPinList();
    UpdatePorts();
}

void TFT_Intelligent::SetLineParams()
{
    SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false);
}

void TFT_Intelligent::SimStart()
{
    ResetPins();
    TComByteBox::SimStart();
}

// Unsigned subtraction keeps the period check right across a tick counter wrap. With the last
// exchange at 100 ms, now = 115 gives 15 <= 20 and no exchange, while now = 121 gives 21 and the
// exchange happens, storing 121 as the new time.
bool TFT_Intelligent::ExchangeDue()
{
    if (!LineOpen())
        return false;
    const uint32_t now = Clock::Current().TickCount();
    if (uint32_t(now - m_lastExchange) <= kPeriodMs)
        return false;
    m_lastExchange = now;
    return true;
}

void TFT_Intelligent::TakeAnalogue(uint16_t value, uint8_t command)
{
    // Relies on the analogue port being the last port in both the plain and the extension layout.
    auto &analogue = static_cast<TFT_IntelligentAInPort &>(*Ports.back());
    analogue.Value = value;
    analogue.Command = command;
    analogue.MachEsJetzt();
}

void TFT_Intelligent::MachEsJetzt()
{
    if (!ExchangeDue())
        return;
    auto &motors = static_cast<TFT_IntelligentDOutPort &>(*Ports[0]);
    // A new command only goes out once the previous one has left the send queue, so commands never
    // pile up when the box is slow.
    if (Pending() == 0) {
        const char command[] = {char(motors.Toggle(kCommand, kCommandNext)), char(motors.OutputByte())};
        Send(QByteArray(command, 2));
    }
    // The plain reply is 3 bytes: the digital inputs, then the analogue high and low bytes.
    if (Waiting() > 2) {
        const FtReply reply = DecodeFtReply(Read(3), false);
        Ports[1]->SetPinsFromWord(reply.digital);
        TakeAnalogue(reply.analogue, motors.Command);
    }
}

TFT_IntelligentExtension::TFT_IntelligentExtension()
{
    Name = QStringLiteral("ft-Interface + Extension");
    // The analogue port goes to the end, after the extension's ports.
    auto analogue = std::move(Ports.back());
    Ports.pop_back();
    AddPort(std::make_unique<TFT_IntelligentExtensionDInPort>());
    AddPort(std::make_unique<TFT_IntelligentExtensionDOutPort>());
    Ports.push_back(std::move(analogue));
    RebuildPinList();
    UpdatePorts();
}

void TFT_IntelligentExtension::MachEsJetzt()
{
    if (!ExchangeDue())
        return;
    auto &motors = static_cast<TFT_IntelligentDOutPort &>(*Ports[0]);
    auto &extension = static_cast<TFT_IntelligentExtensionDOutPort &>(*Ports[3]);
    if (Pending() == 0) {
        // The base motor byte is kept on the extension port so all three bytes of one command come
        // from the same moment.
        extension.InterfaceByte = motors.OutputByte();
        const char command[] = {char(extension.Toggle(kCommand, kCommandNext)), char(extension.InterfaceByte),
                                char(extension.OutputByte())};
        Send(QByteArray(command, 3));
    }
    if (Waiting() > 4) {
        // The extension reply order is base inputs, extension inputs, then analogue; DecodeFtReply
        // puts the second byte into `extension`.
        const FtReply reply = DecodeFtReply(Read(4), true);
        Ports[2]->SetPinsFromWord(reply.extension);
        Ports[1]->SetPinsFromWord(reply.digital);
        TakeAnalogue(reply.analogue, extension.Command);
    }
}

TFT_IntelligentDOutPort::TFT_IntelligentDOutPort(int firstMotor)
{
    Name = firstMotor == 1 ? Pick("Motorausgänge", "Motor outputs", "Sorties moteurs")
                           : Pick("Motorausgänge (Extension)", "Motor outputs (Extension)",
                                  "Sorties moteurs (Extension)");
    FreePins();
    AddMotorPins(*this, firstMotor, firstMotor != 1);
    SetDirection(0);
}

uint8_t TFT_IntelligentDOutPort::Toggle(uint8_t first, uint8_t second)
{
    // Starting from kCommand, the calls return 201, 197, 201 and so on; the stored Command is what
    // the next reply is matched against.
    Command = Command == first ? second : first;
    return Command;
}

TFT_IntelligentExtensionDOutPort::TFT_IntelligentExtensionDOutPort() : TFT_IntelligentDOutPort(5)
{
    // Starts the extension's toggle at its own first command, so the first command sent is 202.
    Command = TFT_IntelligentExtension::kCommand;
}

TFT_IntelligentDInPort::TFT_IntelligentDInPort(int first)
{
    Name = first == 1 ? Pick("Digital-Eingänge", "Digital inputs", "Entrées digitales")
                      : Pick("Digitaleingänge (Extension)", "Digital inputs (Extension)",
                             "Entrées digitales (Extension)");
    FreePins();
    const QString comment = Pick("Digitaleingang E", "Digital input E", "Entrée digitale E");
    for (int n = first; n < first + 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("E") + QString::number(n), 0, 5, false);
    SetDirection(1);
}

TFT_IntelligentExtensionDInPort::TFT_IntelligentExtensionDInPort() : TFT_IntelligentDInPort(9) {}

TFT_IntelligentAInPort::TFT_IntelligentAInPort()
{
    Name = Pick("Analog-Eingänge", "Analogue inputs", "Entrées analogiques");
    for (const char *axis : {"EX", "EY"}) {
        const QString a = QString::fromLatin1(axis);
        TPin &pin = AddPin(Sprachen::Pick(QStringLiteral("Analog ") + a + QStringLiteral(" [%]"),
                                          QStringLiteral("Analogue ") + a + QStringLiteral(" [%]"),
                                          QStringLiteral("Analogique ") + a + QStringLiteral(" [%]")),
                           a, 0, 100, true);
        // Raw readings run over 1024 converter steps and map onto the pin's 0..100 percent range.
        pin.RawMax = 1024;
    }
    SetDirection(1);
}

void TFT_IntelligentAInPort::MachEsJetzt()
{
    // The base interface's first command and the extension's second command both select EY. Any
    // other command, including 0 before the first exchange, selects EX.
    const bool ey = Command == TFT_Intelligent::kCommand || Command == TFT_IntelligentExtension::kCommandNext;
    const int pin = ey ? 1 : 0;
    if (pin < PinCount())
        Pin(pin).SetRaw(Value);
}
