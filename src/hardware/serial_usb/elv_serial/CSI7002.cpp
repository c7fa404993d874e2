/*
 * Sets up two serial boxes on TTurnBox: a box with eight relays and eight inputs (TCSI7002), and a
 * box with sixteen outputs and sixteen inputs (TELVInterface). Each has one output port and one
 * input port of the exchange-port classes defined here. A port sends a frame through the box's
 * SendEach, then takes one reply byte per step with NextByte until EOT ends the exchange. The
 * escape kind passed in picks the ElvFrames builders and decoders a port uses.
 */
#include "hardware/serial_usb/elv_serial/CSI7002.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {

// Line shared by both boxes: 38400 baud, 8 data bits, odd parity, 2 stop bits, with Multimeter and
// BisteGDM switched off.
void SetElvLine(TCate &comm)
{
    comm.Multimeter = false;
    comm.BisteGDM = false;
    comm.SetBaudRate(TCustomComm::br38400);
    comm.SetDatabits(TCustomComm::db8);
    comm.SetParity(TCustomComm::paOdd);
    comm.SetStopbits(TCustomComm::sb2);
}

// "<letter><n>" for n = 0 .. 7, commented "<comment><letter><n> - Pin <n + pinOffset>".
void AddLettered(TIOPort &port, const QString &comment, QChar letter, const QString &name, int pinOffset)
{
    // For example, letter 'B', name "O" and offset 15 give pin 3 the name "OB3" and a comment
    // ending "B3 - Pin 18".
    for (int n = 0; n < 8; ++n)
        port.AddPin(comment + letter + QString::number(n) + QStringLiteral(" - Pin ") + QString::number(n + pinOffset),
                    name + letter + QString::number(n), 0, 5, false);
}

} // namespace

TCSI7002::TCSI7002()
{
    Name = QStringLiteral("ELV-CSI 7002");
    // Port 0 holds the relays and port 1 the inputs.
    auto &out = AddPort(std::make_unique<TElvSerialOutPort>(*this, ElvFrames::Escape::Csi));
    out.Name = Pick("Relais 1-8", "Relay 1-8", "Relais 1-8");
    out.Channels = TChannelKind::Relay;
    const QString relay = Pick("Relais ", "Relay ", "Relais ");
    for (int n = 1; n <= 8; ++n)
        out.AddPin(relay + QString::number(n), QStringLiteral("R") + QString::number(n), 0, 5, false);
    out.SetDirection(0);
    auto &in = AddPort(std::make_unique<TElvSerialInPort>(*this, ElvFrames::Escape::Csi));
    in.Name = Pick("Optoeingänge 1-8", "Inputs 1-8", "Entrées 1-8");
    const QString input = Pick("Optoeingang ", "Input ", "Entrée ");
    for (int n = 1; n <= 8; ++n)
        in.AddPin(input + QString::number(n), QStringLiteral("IN") + QString::number(n), 0, 5, false);
    in.SetDirection(1);
    RebuildPinList();
    UpdatePorts();
}

void TCSI7002::SetLineParams() { SetElvLine(Comm()); }

void TCSI7002::SimStart()
{
    TTurnBox::SimStart();
    // Pins are reset after the base start; because m_written is cleared, the relays are written
    // again on the first output turn.
    ResetPins();
}

void TCSI7002::ResetPins()
{
    for (auto &port : Ports)
        static_cast<TExchangePort &>(*port).Forget();
    Turn = 0;
}

TELVInterface::TELVInterface()
{
    Name = QStringLiteral("ELV PC-IO Interface");
    auto &out = AddPort(std::make_unique<TElvSerialOutPort>(*this, ElvFrames::Escape::PcIo));
    out.Name = Pick("Digitalausgänge", "Digital outputs", "Sorties digitales");
    const QString output = Pick("Ausgang ", "Output ", "Sortie ");
    // Bank A is commented as pins 2..9 and bank B as pins 15..22.
    AddLettered(out, output, QLatin1Char('A'), QStringLiteral("O"), 2);
    AddLettered(out, output, QLatin1Char('B'), QStringLiteral("O"), 15);
    out.SetDirection(0);
    auto &in = AddPort(std::make_unique<TElvSerialInPort>(*this, ElvFrames::Escape::PcIo));
    in.Name = Pick("Digitaleingänge", "Digital inputs", "Entrées digitales");
    const QString input = Pick("Eingang ", "Input ", "Entrée ");
    AddLettered(in, input, QLatin1Char('A'), QStringLiteral("I"), 2);
    AddLettered(in, input, QLatin1Char('B'), QStringLiteral("I"), 15);
    in.SetDirection(1);
    RebuildPinList();
    UpdatePorts();
    // Turn starts at 1 after construction; SimStart sets it to 0 for each run.
    Turn = 1;
}

void TELVInterface::SetLineParams() { SetElvLine(Comm()); }

void TELVInterface::MachEsJetzt()
{
    // With ComNumber 0 (no port chosen) nothing is exchanged.
    if (ComNumber == 0)
        return;
    TTurnBox::MachEsJetzt();
}

void TELVInterface::SimStart()
{
    // Here the turn and the exchanges are reset before the base start runs.
    Turn = 0;
    for (auto &port : Ports)
        static_cast<TExchangePort &>(*port).Forget();
    TTurnBox::SimStart();
}

TElvSerialOutPort::TElvSerialOutPort(TSerialBox &box, ElvFrames::Escape escape) : TExchangePort(box), m_escape(escape) {}

void TElvSerialOutPort::Forget()
{
    TExchangePort::Forget();
    m_written.reset();
}

void TElvSerialOutPort::SimStart()
{
    TExchangePort::SimStart();
    // Only the PcIo kind sends the start frame; when SendEach succeeds, the port waits for its EOT
    // just as it does after a write.
    if (m_escape != ElvFrames::Escape::PcIo)
        return;
    if (m_box.SendEach(ElvFrames::PcIoStart()))
        StartWaiting();
}

void TElvSerialOutPort::MachEsJetzt()
{
    // Csi keeps only the low eight pins, while PcIo sends all sixteen.
    const uint16_t value = m_escape == ElvFrames::Escape::Csi ? uint16_t(PinsToWord() & 0xFF) : PinsToWord();
    if (!Waiting()) {
        // m_written is empty after Forget, so the first call writes even an all-zero value.
        if (m_written == value)
            return;
        m_written = value;
        const QByteArray frame =
            m_escape == ElvFrames::Escape::Csi ? ElvFrames::CsiWrite(uint8_t(value)) : ElvFrames::PcIoWrite(value);
        if (m_box.SendEach(frame))
            StartWaiting();
        return;
    }
    // While waiting, each call takes one byte; anything but EOT keeps the wait going.
    if (NextByte() == ElvFrames::EOT)
        StopWaiting();
}

TElvSerialInPort::TElvSerialInPort(TSerialBox &box, ElvFrames::Escape escape) : TExchangePort(box), m_escape(escape) {}

void TElvSerialInPort::MachEsJetzt()
{
    if (!Waiting()) {
        const QByteArray request =
            m_escape == ElvFrames::Escape::Csi ? ElvFrames::CsiReadRequest() : ElvFrames::PcIoReadRequest();
        if (m_box.SendEach(request))
            StartWaiting();
        return;
    }
    // Bytes gather until EOT. Then Reply() is decoded, and Forget lets the next call send a new
    // request.
    if (NextByte() != ElvFrames::EOT)
        return;
    if (m_escape == ElvFrames::Escape::Csi)
        SetPinsFromWord(ElvFrames::CsiReplyValue(Reply()));
    else
        SetPinsFromWord(ElvFrames::PcIoReplyValue(Reply()));
    Forget();
}
