/*
 * Drives a polled serial meter on its own port, using two timers. The first received byte calls
 * CommReceive, which marks the meter valid, reads what is waiting and arms the 200 ms collector.
 * CollectTick then appends the rest, decodes, disarms and sends the next request. The 2 s watchdog
 * re-requests when nothing came in, marks the meter invalid and zeroes the values after two silent
 * ticks. A port error calls LoseLine, which stops everything and reports once until SetComPort
 * clears the flag.
 */
#include "hardware/serial_usb/multimeter/SerialMultimeter.h"
#include <algorithm>
#include <cstring>

namespace {
// The most bytes one read takes; CommReceive's buffer has one more byte for the closing zero.
constexpr int kChunk = 99;
}

TSerialMultimeter::TSerialMultimeter() : m_port(std::make_unique<TCate>())
{
    m_port->SetReadBufferSize(256);
    m_port->SetWriteBufferSize(256);
    m_port->Multimeter = true;
    m_port->SetParity(TCustomComm::paNone);
    m_port->OnRxChar = [this](TCustomComm *, int) { CommReceive(); };
    m_port->OnLineLost = [this](TCustomComm *) { LoseLine(); };
    SetKanalAnz(1);
    m_watchdog.SetInterval(2000);
    m_watchdog.OnTimer = [this] { WatchdogTick(); };
    m_collector.SetInterval(200);
    m_collector.SetResolution(10);
    m_collector.OnTimer = [this] { CollectTick(); };
}

TSerialMultimeter::~TSerialMultimeter()
{
    m_watchdog.SetEnabled(false);
    m_collector.SetEnabled(false);
    m_port->OnRxChar = nullptr;
    m_port->OnLineLost = nullptr;
}

void TSerialMultimeter::SetLine(int baudIndex, int dataBits, int parity, int stopBits)
{
    m_port->SetBaudRate(baudIndex);
    m_port->SetDatabits(dataBits);
    m_port->SetParity(parity);
    m_port->SetStopbits(stopBits);
}

void TSerialMultimeter::SetComPort(int n)
{
    // Clearing m_lost lets a meter that lost its line work again on this or another line.
    m_lost = false;
    try {
        m_port->SetPort(n);
    } catch (const ECommError &) {
        // Not a serial line (a wrong device file): the meter stays silent.
        m_port->Close();
    }
    m_com = n;
    // The request is skipped by Send when the line did not open.
    SendRequest();
}

void TSerialMultimeter::Decode() { SetValue(1, 0.0); }

// Derived decoders override this with their own poll; the base meter polls with "D".
void TSerialMultimeter::SendRequest() { Send("D"); }

void TSerialMultimeter::CommReceive()
{
    Valid = 1;
    // Bytes that arrive while the collector is armed wait for CollectTick.
    if (m_collector.Enabled())
        return;
    char buffer[kChunk + 1] = {};
    const int n = ReadWaiting(buffer, kChunk);
    // strlen stops at the first zero byte, so a reading with a zero keeps only what precedes it.
    // This read replaces, not appends to, the previous text.
    ReceivedText = QByteArray(buffer, qsizetype(std::strlen(buffer)));
    (void)n;
    m_collector.SetEnabled(true);
}

void TSerialMultimeter::CollectTick()
{
    // Appends to the text CommReceive started, so a record split across the 200 ms wait is decoded
    // whole.
    char buffer[kChunk];
    const int n = ReadWaiting(buffer, kChunk);
    MeterText::AppendBounded(ReceivedText, buffer, n);
    DataSeen = true;
    Decode();
    m_collector.SetEnabled(false);
    SendRequest();
}

void TSerialMultimeter::WatchdogTick()
{
    if (DataSeen) {
        DataSeen = false;
        SilentTicks = 0;
        return;
    }
    SendRequest();
    // Capped at 2, so values are zeroed on the second silent tick (after about 4 s) and on each
    // silent tick after that.
    SilentTicks = std::min(SilentTicks + 1, 2);
    if (SilentTicks == 2)
        ResetValues();
    Valid = 0;
}

int TSerialMultimeter::ReadWaiting(char *buffer, int max)
{
    if (m_lost || !m_port->Connected())
        return 0;
    try {
        // A negative count from Read becomes 0.
        return std::max(m_port->Read(buffer, max), 0);
    } catch (const ECommError &) {
        LoseLine();
        return 0;
    }
}

void TSerialMultimeter::Send(std::string_view bytes)
{
    if (m_lost || !m_port->Connected())
        return;
    try {
        m_port->Write(bytes.data(), int(bytes.size()));
    } catch (const ECommError &) {
        LoseLine();
    }
}

// For decoders that frame records themselves; the text is cleared after decoding so that the next
// record starts empty.
void TSerialMultimeter::TakeRecord()
{
    Valid = 1;
    DataSeen = true;
    Decode();
    ReceivedText.clear();
}

void TSerialMultimeter::LoseLine()
{
    // The guard makes the loss run once, so OnLost fires a single time even when several calls
    // fail.
    if (m_lost)
        return;
    m_lost = true;
    m_watchdog.SetEnabled(false);
    m_collector.SetEnabled(false);
    Valid = 0;
    ResetValues();
    ReceivedText.clear();
    m_port->Close();
    if (OnLost)
        OnLost();
}
