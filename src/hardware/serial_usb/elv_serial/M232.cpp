/*
 * The three ports take turns under TTurnBox: each sends one command, then reads one reply byte per
 * step until ACK. Which of the eight digital lines are inputs is kept in m_inputs and copied to
 * both digital ports, and it decides which port holds each line's pin. The dialog edits it as rows
 * (0 input, 1 output), and the stream stores it after the base data.
 */
#include "hardware/serial_usb/elv_serial/M232.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"
#include "hardware/serial_usb/elv_serial/ElvFrames.h"

namespace {

void AddLinePin(TIOPort &port, int line)
{
    port.AddPin(QStringLiteral("Digital I/O ") + QString::number(line), QStringLiteral("I0") + QString::number(line), 0,
                5, false);
}

} // namespace

TM232::TM232()
{
    // All lines start as inputs, so before any configuration all eight pins sit on the input port
    // and the output port has none.
    m_inputs.fill(true);
    Name = QStringLiteral("M232-Interface");
    AddPort(std::make_unique<TM232DOutPort>(*this));
    AddPort(std::make_unique<TM232DInPort>(*this));
    AddPort(std::make_unique<TM232AInPort>(*this));
    SetLineInputs(m_inputs);
    UpdatePorts();
}

void TM232::SetLineParams() { SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false); }

void TM232::SetLineInputs(const std::array<bool, 8> &inputs)
{
    m_inputs = inputs;
    TIOPort &out = *Ports[0];
    TIOPort &in = *Ports[1];
    out.FreePins();
    in.FreePins();
    for (int line = 0; line < 8; ++line) {
        TIOPort &port = m_inputs[size_t(line)] ? in : out;
        AddLinePin(port, line);
        port.Pins.back()->Direction = m_inputs[size_t(line)] ? 0 : 1;
    }
    HandLinesToPorts();
    RebuildPinList();
}

void TM232::HandLinesToPorts()
{
    static_cast<TM232DigitalPort &>(*Ports[0]).SetLines(m_inputs);
    static_cast<TM232DigitalPort &>(*Ports[1]).SetLines(m_inputs);
}

void TM232::getKonfigData()
{
    TTurnBox::getKonfigData();
    for (size_t i = 0; i < 8; ++i)
        m_lineRows[i] = m_inputs[i] ? 0 : 1;
    if (!KonfigDialog || StandaloneMode || SimRunning)
        return;
    PropertyDialog *dialog = KonfigDialog->Generic();
    if (!dialog)
        return;
    const QString digital = Translator::Translate(QStringLiteral("Digital"));
    dialog->AddCaption(QStringLiteral("I/O (") + digital + QStringLiteral(")"));
    const QStringList directions = {Translator::Translate(QStringLiteral("Eingang")),
                                    Translator::Translate(QStringLiteral("Ausgang"))};
    for (size_t i = 0; i < 8; ++i)
        dialog->AddCombo(digital + QLatin1Char(' ') + QString::number(i), m_lineRows[i], 130, directions);
}

void TM232::ApplyKonfig()
{
    TTurnBox::ApplyKonfig();
    if (!StandaloneMode && !SimRunning) {
        std::array<bool, 8> inputs{};
        for (size_t i = 0; i < 8; ++i)
            inputs[i] = m_lineRows[i] == 0;
        // SetLineInputs frees and recreates every digital pin, so it runs only when the choice
        // changed.
        if (inputs != m_inputs)
            SetLineInputs(inputs);
    }
    RebuildPinList();
}

void TM232::writeToStream(ValueWriter &writer)
{
    TTurnBox::writeToStream(writer);
    for (bool input : m_inputs)
        writer.WriteBoolean(input);
}

void TM232::readFromStream(ValueReader &reader)
{
    TTurnBox::readFromStream(reader);
    for (bool &input : m_inputs)
        input = reader.ReadBoolean();
    // Unlike SetLineInputs, reading moves no pins between the ports; only the ports' line masks
    // and the pin list follow the lines read.
    HandLinesToPorts();
    RebuildPinList();
}

void TM232::SimStart()
{
    TTurnBox::SimStart();
    HandLinesToPorts();
    ResetPins();
}

void TM232::ResetPins()
{
    Turn = 0;
    for (auto &port : Ports)
        static_cast<TExchangePort &>(*port).Forget();
}

void TM232::MachEsJetzt()
{
    if (ComNumber == 0)
        return;
    TTurnBox::MachEsJetzt();
}

TM232DOutPort::TM232DOutPort(TSerialBox &box) : TM232DigitalPort(box)
{
    Channels = TChannelKind::Programmable;
    Name = Pick("Digitalausgänge", "Digital outputs", "Sorties digitales");
    SetDirection(0);
}

void TM232DOutPort::MachEsJetzt()
{
    if (Waiting()) {
        if (NextByte() == ElvFrames::ACK)
            StopWaiting();
        return;
    }
    uint8_t byte = 0xFF;
    int pin = 0;
    for (int line = 0; line < 8; ++line) {
        if (m_inputs[size_t(line)])
            continue;
        if (pin < PinCount() && !Pin(pin).IsHigh())
            byte = uint8_t(byte & ~(1u << line));
        ++pin;
    }
    // When Send fails the port does not wait, so TTurnBox passes the turn on, and the write is
    // tried again on this port's next turn.
    if (m_box.Send(ElvFrames::M232Write(byte)))
        StartWaiting();
}

TM232DInPort::TM232DInPort(TSerialBox &box) : TM232DigitalPort(box)
{
    Channels = TChannelKind::Programmable;
    Name = Pick("Digitaleingänge", "Digital inputs", "Entrées digitales");
    SetDirection(1);
}

void TM232DInPort::MachEsJetzt()
{
    if (!Waiting()) {
        if (m_box.Send(ElvFrames::M232ReadLines()))
            StartWaiting();
        return;
    }
    if (NextByte() != ElvFrames::ACK)
        return;
    const uint8_t value = ElvFrames::M232LinesValue(Reply());
    int pin = 0;
    for (int line = 0; line < 8; ++line) {
        if (!m_inputs[size_t(line)])
            continue;
        if (pin < PinCount())
            Pin(pin).SetBool((value >> line) & 1u);
        ++pin;
    }
    StopWaiting();
}

TM232AInPort::TM232AInPort(TSerialBox &box) : TExchangePort(box)
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    const QString comment = Pick("Analog ", "Analogue ", "Analogique ");
    for (int n = 0; n < 6; ++n)
        AddPin(comment + QString::number(n) + QStringLiteral("-Pin ") + QString::number(n + 1),
               QStringLiteral("AN") + QString::number(n), 0, 5, true)
            .RawMax = 1024;
    SetDirection(1);
}

void TM232AInPort::SimStart()
{
    TExchangePort::SimStart();
    m_box.Send(ElvFrames::M232StartAnalogue());
}

void TM232AInPort::MachEsJetzt()
{
    if (!Waiting()) {
        if (m_box.Send(ElvFrames::M232ReadAnalogue(Channel)))
            StartWaiting();
        return;
    }
    if (NextByte() != ElvFrames::ACK)
        return;
    StopWaiting();
    if (Channel < PinCount())
        Pin(Channel).SetRaw(ElvFrames::M232AnalogueValue(Reply()));
    // Channel advances only after a reply ending with ACK; a timeout forgets the exchange but
    // keeps Channel, so the same channel is asked again. The channel cycles from 0 to 5.
    Channel = (Channel + 1) % 6;
}
