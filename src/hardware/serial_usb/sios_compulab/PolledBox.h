#pragma once
#include "hardware/serial_usb/com_boxes/ReplyTimeout.h"
#include "hardware/serial_usb/com_boxes/SerialBox.h"

// What the SIOS and CompuLAB interfaces share (19200 baud 8N2): while the
// send queue is empty each step sends an output (unless the polled input
// waits for its reply) and the polled input's request; a one-byte reply
// goes to the polled input port, and the other input port is polled next.
// A reply that does not come within a second is given up and asked again.
class TPolledBox : public TComByteBox {
public:
    void MachEsJetzt() override;
    void ResetPins() override;
    void SimStart() override;
    void SetLineParams() override;
    // Whether the digital inputs are polled now (else the analogue ones).
    bool PollingDigital() const { return m_pollDigital; }

protected:
    // The output port to send in this step (it may alternate).
    virtual TIOPort &NextOutput() = 0;
    virtual void SendOutput(TIOPort &port) = 0;
    // The polled input's request and its reply.
    virtual void SendRequest(bool digital) = 0;
    virtual void TakeReply(bool digital, uint8_t byte) = 0;

private:
    bool m_pollDigital = true;
    bool m_pending = false;
    TReplyTimeout m_timeout;
};
