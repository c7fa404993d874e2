/*
 * Runs a one-request-at-a-time poll. Whenever no send is pending and no request is outstanding,
 * the outputs go out, then a request. A reply byte goes to TakeReply and switches between digital
 * and analogue polling. A reply not received before the timer expires is discarded and the same
 * kind is asked again.
 */
#include "hardware/serial_usb/sios_compulab/PolledBox.h"

void TPolledBox::SetLineParams() { SetLine(8, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb2, false); }

void TPolledBox::SimStart()
{
    // The poll state is reset before the base starts.
    ResetPins();
    TComByteBox::SimStart();
}

void TPolledBox::ResetPins()
{
    m_pollDigital = true;
    m_pending = false;
    m_timeout.Stop();
    TComByteBox::ResetPins();
}

void TPolledBox::MachEsJetzt()
{
    if (!LineOpen())
        return;
    // An output frame goes out immediately before each new request, so every reply follows fresh
    // outputs.
    if (Pending() == 0) {
        TIOPort &output = NextOutput();
        if (!m_pending)
            SendOutput(output);
        if (!m_pending) {
            SendRequest(m_pollDigital);
            m_pending = true;
            m_timeout.Start();
        }
    }
    if (Waiting() >= 1) {
        const int byte = ReadByte();
        if (byte >= 0) {
            TakeReply(m_pollDigital, uint8_t(byte));
            m_pending = false;
            m_timeout.Stop();
            // Only a received reply switches the kind; a timeout asks the same kind again.
            m_pollDigital = !m_pollDigital;
        }
    } else if (m_timeout.Expired()) {
        // The reply got lost: the input is asked again.
        Discard();
        m_pending = false;
        m_timeout.Stop();
    }
}
