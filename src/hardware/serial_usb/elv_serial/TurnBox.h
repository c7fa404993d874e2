#pragma once
#include "hardware/serial_usb/com_boxes/ReplyTimeout.h"
#include "hardware/serial_usb/com_boxes/SerialBox.h"

// A port of an ELV box that writes a frame or a request and then waits
// for its answer, collected byte by byte (one byte per step). An answer
// that does not come within a second is given up: what came is discarded
// and the port starts over.
class TExchangePort : public TSerialPort {
public:
    static constexpr int kMaxReply = 10;

    explicit TExchangePort(TSerialBox &box) : m_box(box) {}
    bool Waiting() const { return m_waiting; }
    const QByteArray &Reply() const { return m_reply; }
    // Forgets the exchange (a start, a reset).
    virtual void Forget();

protected:
    void StartWaiting();
    void StopWaiting();
    // The next waiting byte, kept in the reply (the first 10 only); -1 when
    // none came. An answer overdue gives up the exchange (Forget).
    int NextByte();
    TSerialBox &m_box;

private:
    bool m_waiting = false;
    QByteArray m_reply;
    TReplyTimeout m_timeout;
};

// A box whose ports take turns: the port whose turn it is makes its step,
// and once it does not wait any more the next port has the turn.
class TTurnBox : public TComByteBox {
public:
    void MachEsJetzt() override;
    int Turn = 0;
};
