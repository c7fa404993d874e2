/*
 * Keeps each exchange port's wait state, reply bytes and timeout, and moves a TTurnBox's turn from
 * port to port.
 */
#include "hardware/serial_usb/elv_serial/TurnBox.h"

void TExchangePort::Forget()
{
    m_waiting = false;
    m_reply.clear();
    m_timeout.Stop();
}

void TExchangePort::StartWaiting()
{
    m_waiting = true;
    m_reply.clear();
    m_timeout.Start();
}

void TExchangePort::StopWaiting()
{
    m_waiting = false;
    m_timeout.Stop();
}

int TExchangePort::NextByte()
{
    const int byte = m_box.ReadByte();
    if (byte >= 0) {
        // Bytes beyond the tenth are dropped but still returned, so a late ACK still ends the
        // wait.
        if (m_reply.size() < kMaxReply)
            m_reply.append(char(byte));
        return byte;
    }
    if (m_timeout.Expired()) {
        m_box.Discard();
        Forget();
    }
    return -1;
}

void TTurnBox::MachEsJetzt()
{
    if (!LineOpen() || Ports.empty())
        return;
    if (Turn < 0 || Turn >= int(Ports.size()))
        Turn = 0;
    TIOPort &port = *Ports[size_t(Turn)];
    port.MachEsJetzt();
    // The turn moves on only once the port stops waiting; this cast needs every port to be a
    // TExchangePort.
    if (!static_cast<TExchangePort &>(port).Waiting())
        Turn = (Turn + 1) % int(Ports.size());
}
