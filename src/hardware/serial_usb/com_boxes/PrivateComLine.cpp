/*
 * Holds a serial transport opened for one device alone and works its modem lines, break state and
 * single-byte writes. Check records whether the line has ever answered, so a refusal after an
 * answer marks it lost. Once lost, every call returns false or nothing until Close or a new Open
 * clears the state.
 */
#include "hardware/serial_usb/com_boxes/PrivateComLine.h"
#include "hardware/Comm.h"
#include "platform/SerialPortMap.h"
#include <cerrno>

TPrivateComLine::TPrivateComLine() = default;

TPrivateComLine::~TPrivateComLine() { Close(); }

bool TPrivateComLine::Open(int com)
{
    // Closing first drops any earlier handle and clears the answered and lost flags before the new
    // attempt.
    Close();
    // COM 0 means no port; the error number is left at 0.
    if (com <= 0)
        return false;
    auto transport = TCustomComm::CreateTransport();
    m_openError = transport->Open(SerialPortMap::DevicePath(com));
    if (m_openError != 0)
        return false;
    // A path that opens but is not a character device is refused, with ENOTTY as its error number.
    if (!transport->IsCharacterDevice()) {
        transport->Close();
        m_openError = ENOTTY;
        return false;
    }
    // The transport is kept only on success, so IsOpen stays false after every failed attempt.
    m_transport = std::move(transport);
    return true;
}

void TPrivateComLine::Close()
{
    if (m_transport)
        m_transport->Close();
    m_transport.reset();
    m_answered = false;
    m_lost = false;
}

// A line that has answered once and then refuses has gone away; one that
// never answered (a pseudo-terminal has no modem lines) only cannot do it.
bool TPrivateComLine::Check(bool ok)
{
    if (ok)
        m_answered = true;
    else if (m_answered)
        m_lost = true;
    return ok;
}

bool TPrivateComLine::SetDtr(bool on) { return m_transport && !m_lost && Check(m_transport->SetDtr(on)); }

bool TPrivateComLine::SetRts(bool on) { return m_transport && !m_lost && Check(m_transport->SetRts(on)); }

bool TPrivateComLine::SetBreak(bool on) { return m_transport && !m_lost && Check(m_transport->SetBreak(on)); }

std::optional<uint32_t> TPrivateComLine::ReadModemStatus()
{
    if (!m_transport || m_lost)
        return std::nullopt;
    // A negative value means the status could not be read, which Check counts as a refusal.
    const int lines = m_transport->ModemLines();
    if (!Check(lines >= 0))
        return std::nullopt;
    // Translates the transport's flags into this class's own bit values, so callers need only
    // kCts, kDsr, kRing and kDcd.
    uint32_t status = 0;
    if (lines & SerialTransport::Cts)
        status |= kCts;
    if (lines & SerialTransport::Dsr)
        status |= kDsr;
    if (lines & SerialTransport::Ring)
        status |= kRing;
    if (lines & SerialTransport::Dcd)
        status |= kDcd;
    return status;
}

bool TPrivateComLine::WriteByte(uint8_t byte)
{
    if (!m_transport || m_lost)
        return false;
    const char c = char(byte);
    const int64_t n = m_transport->Write(&c, 1, 1000);
    // Only -2 marks the line as gone; any other short write just returns false and the line stays
    // usable.
    if (n == -2)
        m_lost = true;
    return n == 1;
}

bool TPrivateComLine::Apply(const SerialLineSettings &settings)
{
    // A refused setting bypasses Check, so it neither counts as an answer nor marks the line lost.
    return m_transport && !m_lost && m_transport->Apply(settings) == 0;
}
