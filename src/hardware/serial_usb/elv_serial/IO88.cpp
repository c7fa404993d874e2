/*
 * Drives ELV's IO88 box through two ports that the box steps in alternation. The output port packs
 * its eight pins into one byte and sends it as an IO88 write frame. The input port sends a read
 * request and then collects reply bytes into frames ending with ETX, and each frame's value sets
 * its eight pins. The output port remembers the last byte it sent, so it sends again only after a
 * change or after SimStart clears that memory.
 */
#include "hardware/serial_usb/elv_serial/IO88.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"
#include "hardware/serial_usb/elv_serial/ElvFrames.h"

namespace {
constexpr double kReplyMs = 10;
} // namespace

TIO88::TIO88()
{
    Name = QStringLiteral("ELV-IO88");
    AddPort(std::make_unique<TIO88DOutPort>(*this));
    AddPort(std::make_unique<TIO88DInPort>(*this));
    RebuildPinList();
    UpdatePorts();
}

void TIO88::SetLineParams() { SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paEven, TCustomComm::sb1, false); }

void TIO88::SimStart()
{
    TComByteBox::SimStart();
    TComByteBox::ResetPins();
    SetLineParams();
}

void TIO88::MachEsJetzt()
{
    // While any port is Busy, m_lastTurn stays unchanged, so the waiting port's turn is not lost.
    for (auto &port : Ports)
        if (port->Busy)
            return;
    // The input port goes first after creation.
    m_lastTurn = 1 - m_lastTurn;
    Ports[size_t(m_lastTurn)]->MachEsJetzt();
}

TIO88DOutPort::TIO88DOutPort(TSerialBox &box) : m_box(box)
{
    Name = Pick("Digitalausgänge", "Digital outputs", "Sorties digitales");
    const QString comment = Translator::Translate(QStringLiteral("Ausgang")) + QLatin1Char(' ');
    for (int n = 0; n < 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("DO") + QString::number(n), 0, 5, false);
    SetDirection(0);
}

void TIO88DOutPort::SimStart()
{
    TSerialPort::SimStart();
    // An empty m_written equals no byte, so the first step after a start always sends.
    m_written.reset();
}

void TIO88DOutPort::MachEsJetzt()
{
    if (!m_box.LineOpen())
        return;
    const uint8_t value = uint8_t(PinsToWord() & 0xFF);
    // m_written changes only when Send succeeds, so a failed write is tried again on the next
    // turn.
    if (m_written != value && m_box.Send(ElvFrames::Io88Write(value)))
        m_written = value;
    Delay(kReplyMs);
}

TIO88DInPort::TIO88DInPort(TSerialBox &box) : m_box(box)
{
    Name = Pick("Digitaleingänge", "Digital inputs", "Entrées digitales");
    const QString comment = Translator::Translate(QStringLiteral("Eingang")) + QLatin1Char(' ');
    for (int n = 0; n < 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("DI") + QString::number(n), 0, 5, false);
    SetDirection(1);
}

void TIO88DInPort::MachEsJetzt()
{
    if (!m_box.LineOpen())
        return;
    m_box.Send(ElvFrames::Io88ReadRequest());
    Delay(kReplyMs);
    int byte;
    while ((byte = m_box.ReadByte()) >= 0) {
        // A line that sends no ETX fills no more than a few frames.
        if (m_text.size() >= kMaxText)
            m_text.remove(0, 1);
        m_text.append(char(byte));
        if (byte != ElvFrames::ETX)
            continue;
        // A frame that Io88ReplyValue rejects leaves the pins as they were, but it is cleared like
        // a good one.
        if (const std::optional<uint8_t> value = ElvFrames::Io88ReplyValue(m_text))
            SetPinsFromWord(*value);
        m_text.clear();
    }
}
