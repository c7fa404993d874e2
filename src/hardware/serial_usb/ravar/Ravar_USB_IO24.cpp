/*
 * Drives a three-port USB I/O box over a serial line. Each port starts as an input; the dialog
 * maps a combo row onto the direction, with row 1 meaning output and direction 0. At the start,
 * every port forgets its state, then each sends its direction command. Each step writes every
 * output port whose byte changed, then serves one input port's request or reply. The poll index
 * moves on only when that port is an output or has just taken its reply.
 */
#include "hardware/serial_usb/ravar/Ravar_USB_IO24.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"

TRavar_USB_IO24::TRavar_USB_IO24()
{
    Name = QStringLiteral("USB I/O 24 II");
    for (char letter : {'A', 'B', 'C'})
        AddPort(std::make_unique<TRavar_USB_IO24_Port>(*this, letter));
    RebuildPinList();
    UpdatePorts();
}

void TRavar_USB_IO24::SetLineParams()
{
    SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false);
}

void TRavar_USB_IO24::SetPortOutput(int port, bool output)
{
    if (port < 0 || port >= int(Ports.size()))
        return;
    // Direction 0 means output and 1 means input; an index outside 0 .. 2 is ignored.
    Ports[size_t(port)]->SetDirection(output ? 0 : 1);
    RebuildPinList();
}

void TRavar_USB_IO24::getKonfigData()
{
    TComByteBox::getKonfigData();
    for (size_t i = 0; i < 3 && i < Ports.size(); ++i)
        m_directionRows[i] = Ports[i]->Direction == 0 ? 1 : 0;
    if (!KonfigDialog)
        return;
    PropertyDialog *dialog = KonfigDialog->Generic();
    if (!dialog)
        return;
    dialog->AddCaption(Translator::Translate(QStringLiteral("Digital")));
    const QStringList directions = {Translator::Translate(QStringLiteral("Eingang")),
                                    Translator::Translate(QStringLiteral("Ausgang"))};
    for (size_t i = 0; i < 3 && i < Ports.size(); ++i)
        dialog->AddCombo(Ports[i]->Name, m_directionRows[i], 120, directions);
}

void TRavar_USB_IO24::ApplyKonfig()
{
    TComByteBox::ApplyKonfig();
    for (size_t i = 0; i < 3 && i < Ports.size(); ++i)
        Ports[i]->SetDirection(m_directionRows[i] == 1 ? 0 : 1);
    RebuildPinList();
}

void TRavar_USB_IO24::writeToStream(ValueWriter &writer)
{
    TComByteBox::writeToStream(writer);
    // The pin list is rebuilt after writing so it matches the current directions.
    RebuildPinList();
}

void TRavar_USB_IO24::SimStart()
{
    // The ports forget what they wrote before the line opens: a reopen after
    // the direction commands would throw them out of the send queue.
    for (auto &port : Ports)
        port->ResetPins();
    TComByteBox::SimStart();
}

void TRavar_USB_IO24::MachEsJetzt()
{
    if (!LineOpen())
        return;
    for (auto &port : Ports)
        if (port->Direction == 0)
            port->MachEsJetzt();
    // Keeps the index valid if the port list became shorter.
    if (m_poll >= int(Ports.size()))
        m_poll = 0;
    auto &polled = static_cast<TRavar_USB_IO24_Port &>(*Ports[size_t(m_poll)]);
    // While Poll returns true the same port stays selected, so the next step picks up its reply.
    if (!polled.IsOutput() && polled.Poll())
        return;
    m_poll = (m_poll + 1) % int(Ports.size());
}

TRavar_USB_IO24_Port::TRavar_USB_IO24_Port(TRavar_USB_IO24 &owner, char letter) : m_owner(owner), m_letter(letter)
{
    Channels = TChannelKind::Programmable;
    Name = QStringLiteral("Port ") + QLatin1Char(letter);
    for (int bit = 0; bit < 8; ++bit)
        AddPin(QStringLiteral("Port ") + QLatin1Char(letter) + QStringLiteral("; Bit ") + QString::number(bit),
               QLatin1Char(letter) + QString::number(bit), 0, 5, false);
    SetDirection(1);
}

void TRavar_USB_IO24_Port::SimStart()
{
    TSerialPort::SimStart();
    TCate &comm = m_owner.Comm();
    comm.Multimeter = false;
    comm.SetBaudRate(TCustomComm::br9600);
    comm.SetDatabits(TCustomComm::db8);
    comm.SetParity(TCustomComm::paNone);
    comm.SetStopbits(TCustomComm::sb1);
    // The direction command is '!', the letter, then 0 for an output or 255 for an input.
    const char command[] = {'!', m_letter, char(IsOutput() ? 0 : 255)};
    m_owner.Send(QByteArray(command, 3));
}

void TRavar_USB_IO24_Port::ResetPins()
{
    m_written.reset();
    m_pending = false;
    m_timeout.Stop();
}

void TRavar_USB_IO24_Port::MachEsJetzt()
{
    const uint8_t byte = uint8_t(PinsToWord() & 0xFF);
    // An empty m_written never equals a byte, so the first step after a reset always sends.
    if (m_written == byte)
        return;
    const char command[] = {m_letter, char(byte)};
    if (m_owner.Send(QByteArray(command, 2)))
        m_written = byte;
}

bool TRavar_USB_IO24_Port::Poll()
{
    if (!m_pending) {
        // The read request is the port's letter in lower case: 'B' asks with 'b'.
        const char request = char(m_letter - 'A' + 'a');
        if (m_owner.Send(QByteArray(1, request))) {
            m_pending = true;
            m_timeout.Start();
        }
        // A failed send still counts as waiting, and the request is sent again on the next step.
        return true;
    }
    if (m_owner.Waiting() > 0) {
        const QByteArray reply = m_owner.Read(m_owner.Waiting());
        if (!reply.isEmpty()) {
            // Only the last byte received becomes the pins, so older bytes in the buffer are
            // skipped.
            SetPinsFromWord(uint8_t(reply.back()));
            m_pending = false;
            m_timeout.Stop();
            return false;
        }
    }
    if (m_timeout.Expired()) {
        // The reply got lost: what came is dropped, the next step asks again.
        m_owner.Discard();
        m_pending = false;
        m_timeout.Stop();
    }
    return true;
}
