/*
 * Sends every read, write and modem-line call of a box through LineOpen, which refuses once the
 * shared port is closed or the line failed in this run. A failure, whether an ECommError or a send
 * queue that can no longer be counted, goes to LineLost, which reports once and closes the shared
 * port; SimStart clears that state for the next run. The COM-byte helpers append the COM number to
 * the framework's record and read it back.
 */
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include "core/stream/ValueStream.h"
#include "hardware/serial_usb/DeviceLoss.h"

void TSerialBox::SimStart()
{
    m_report.Reset();
    // A new run forgets the last run's loss, so the box works and reports again.
    m_lost = false;
    TSerialInterface::SimStart();
}

bool TSerialBox::LineOpen()
{
    if (m_lost)
        return false;
    TCate &comm = Comm();
    if (!comm.Connected())
        return false;
    // An open line whose queues cannot be counted any more has gone away.
    if (comm.OutQueCount() < 0) {
        LineLost();
        return false;
    }
    return true;
}

bool TSerialBox::Send(const QByteArray &bytes)
{
    if (!LineOpen())
        return false;
    try {
        // The whole frame goes out in one write call.
        Comm().Write(bytes.constData(), int(bytes.size()));
        return true;
    } catch (const ECommError &) {
        LineLost();
        return false;
    }
}

bool TSerialBox::SendEach(const QByteArray &bytes)
{
    // Stops at the first failed byte, so for "ABC" failing on "B" only "A" was sent.
    for (const char byte : bytes)
        if (!Send(QByteArray(1, byte)))
            return false;
    return true;
}

int TSerialBox::Waiting()
{
    if (!LineOpen())
        return 0;
    // A negative count is reported as 0 waiting bytes.
    return std::max(Comm().InQueCount(), 0);
}

// -1 tells a closed or failed line apart from an empty send queue, which reads 0.
int TSerialBox::Pending() { return LineOpen() ? Comm().OutQueCount() : -1; }

int TSerialBox::ReadByte()
{
    // Waiting is 0 on a closed line as well, so no read is attempted there.
    if (Waiting() <= 0)
        return -1;
    char byte = 0;
    try {
        return Comm().Read(&byte, 1) == 1 ? uint8_t(byte) : -1;
    } catch (const ECommError &) {
        LineLost();
        return -1;
    }
}

QByteArray TSerialBox::Read(int max)
{
    // Reads at most what is already waiting: with 5 bytes waiting and max 3, three are read, and a
    // max of 0 or less yields nothing.
    const int n = std::min(Waiting(), max);
    if (n <= 0)
        return {};
    QByteArray bytes(n, '\0');
    try {
        // Shrinks the buffer to the count actually read, and to empty when the read returned a
        // negative count.
        bytes.truncate(std::max(Comm().Read(bytes.data(), n), 0));
    } catch (const ECommError &) {
        LineLost();
        return {};
    }
    return bytes;
}

void TSerialBox::Discard()
{
    if (LineOpen())
        Comm().PurgeIn();
}

void TSerialBox::SetDtr(bool on)
{
    if (LineOpen())
        Comm().SetDTR(on);
}

void TSerialBox::SetRts(bool on)
{
    if (LineOpen())
        Comm().SetRTS(on);
}

void TSerialBox::SetBreak(bool on)
{
    if (LineOpen())
        Comm().SetBreak(on);
}

bool TSerialBox::Cts() { return LineOpen() && Comm().ModemLineState(1); }

bool TSerialBox::Dsr() { return LineOpen() && Comm().ModemLineState(2); }

void TSerialBox::LineLost()
{
    // Only the first failure reports and closes, so several failing calls in the same step give
    // one message.
    if (m_lost)
        return;
    m_lost = true;
    m_report.Once(LostDeviceText(Name, QStringLiteral("COM ") + QString::number(ComNumber)));
    // The device file is let go of; the next start opens it again.
    TCate &comm = Comm();
    // Setting port 0 closes the shared port, so the other devices on it find it not connected.
    if (comm.Port() != 0)
        comm.SetPort(0);
}

void TSerialBox::SetLine(int baudIndex, int dataBits, int parity, int stopBits, bool close)
{
    TCate &comm = Comm();
    if (close && comm.Port() != 0)
        comm.SetPort(0);
    comm.Multimeter = false;
    comm.BisteGDM = false;
    comm.SetBaudRate(baudIndex);
    comm.SetDatabits(dataBits);
    comm.SetParity(parity);
    comm.SetStopbits(stopBits);
}

void TSerialBox::WriteComByte(ValueWriter &writer) const { writer.WriteRawU8(uint8_t(ComNumber)); }

// Goes through SetComPort, so the stored byte becomes the box's port.
void TSerialBox::ReadComByte(ValueReader &reader) { SetComPort(reader.ReadRawU8()); }

void TComByteBox::writeToStream(ValueWriter &writer)
{
    TSerialBox::writeToStream(writer);
    // The COM byte follows the framework's record, and readFromStream reads it back in the same
    // order.
    WriteComByte(writer);
}

void TComByteBox::readFromStream(ValueReader &reader)
{
    TSerialBox::readFromStream(reader);
    ReadComByte(reader);
    // Rebuilds the ports once the COM number is known.
    UpdatePorts();
}
