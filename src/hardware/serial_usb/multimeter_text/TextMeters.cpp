/*
 * Meter classes for text meters. Constructors fix the line settings, the channel count and the
 * names of flag channels, and each Decode passes ReceivedText to the matching TextDecoders
 * function. Some change the request: the ME meters send "D" after a 400 ms delay, and the VC 350
 * sends a two-byte request. The GDM meters read the port from the watchdog tick instead of the
 * receive event.
 */
#include "hardware/serial_usb/multimeter_text/TextMeters.h"
#include "hardware/serial_usb/multimeter_text/TextDecoders.h"
#include <algorithm>
#include <cstring>

using MeterText::View;

namespace {

// Indexes of the port object's baud-rate list.
void NameOverrange(TMultimeter &meter, int k)
{
    // k counts channels from 1, while the name lists count from 0.
    meter.LongNames[k - 1] = QStringLiteral("Overrange");
    meter.ShortNames[k - 1] = QStringLiteral("OL");
}

} // namespace

TMetex::TMetex(int code)
{
    // Code 1 has five channels, four readings plus the overrange flag; every other code has one
    // reading plus the flag.
    if (code == 1) {
        SetLine(TCustomComm::br9600, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb2);
        SetKanalAnz(5);
    } else {
        SetLine(TCustomComm::br1200, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb2);
        SetKanalAnz(2);
    }
    NameOverrange(*this, KanalAnz());
}

void TMetex::SetComPort(int n)
{
    // A second request follows the one the base sends on opening.
    TSerialMultimeter::SetComPort(n);
    SendRequest();
}

void TMetex::Decode() { Apply(TextDecoders::Metex(View(ReceivedText), KanalAnz())); }

TVC6x0::TVC6x0() : TMetex(0)
{
    SetLine(TCustomComm::br4800, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb2);
    SetKanalAnz(1);
}

void TVC6x0::Decode() { Apply(TextDecoders::VC6x0(View(ReceivedText))); }

TME32::TME32(int code) : TMetex(0)
{
    if (code == 4) {
        SetLine(TCustomComm::br2400, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb2);
    } else {
        SetLine(TCustomComm::br600, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb2);
        Collector().SetInterval(400);
    }
    // SendRequest only arms this timer; 400 ms later it disables itself and sends "D", once for
    // each arming.
    m_request.SetInterval(400);
    m_request.SetResolution(10);
    m_request.OnTimer = [this] {
        m_request.SetEnabled(false);
        Send("D");
    };
}

void TME32::SendRequest()
{
    // A closed line takes no request: no timer runs for nothing.
    if (Port().Connected())
        m_request.SetEnabled(true);
}

TPR506::TPR506()
{
    SetLine(TCustomComm::br1200, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb2);
    SetKanalAnz(2);
    NameOverrange(*this, 2);
    SendRequest();
}

void TPR506::Decode() { Apply(TextDecoders::PR506(View(ReceivedText))); }

TVC350::TVC350(int code) : m_code(code)
{
    SetLine(TCustomComm::br1200, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    SetKanalAnz(2);
    NameOverrange(*this, 2);
}

void TVC350::SendRequest()
{
    // Each request shortens the watchdog to 300 ms, so an unanswered request repeats quickly.
    Watchdog().SetInterval(300);
    // Code 6 ends the request with 0xFF, every other code with CR.
    Send(m_code == 6 ? std::string_view("\xE0\xFF", 2) : std::string_view("\xE0\x0D", 2));
}

void TVC350::Decode() { Apply(TextDecoders::VC350(View(ReceivedText))); }

TVC6x5::TVC6x5()
{
    SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    SetKanalAnz(1);
}

void TVC6x5::CommReceive()
{
    char buffer[100];
    // Reads at most 99 bytes per event; decoding waits until a newline has arrived.
    const int n = ReadWaiting(buffer, 99);
    MeterText::AppendUpToZero(ReceivedText, buffer, n);
    if (ReceivedText.contains('\n'))
        TakeRecord();
}

void TVC6x5::Decode() { Apply(TextDecoders::VC6x5(View(ReceivedText))); }

TGDM70x::TGDM70x(int code)
{
    SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    if (code == 3) {
        Port().Multimeter = false;
        Port().SetBisteGDM(true);
    }
    Port().SetReadBufferSize(2048);
    Port().SetWriteBufferSize(2048);
    // With OnRxChar cleared, this meter reads in WatchdogTick, which the 10 ms interval turns into
    // a poll.
    Port().OnRxChar = nullptr;
    SetKanalAnz(2);
    Watchdog().SetInterval(10);
}

void TGDM70x::WatchdogTick()
{
    // SilentPolls counts empty ticks up to 100, about one second at 10 ms; after that, each tick
    // marks the meter invalid.
    if (SilentPolls < 100)
        ++SilentPolls;
    else
        Valid = 0;
    if (Port().InQueCount() <= 0)
        return;
    SilentPolls = 0;
    char buffer[2000];
    const int n = ReadWaiting(buffer, int(sizeof buffer));
    MeterText::AppendUpToZero(FrameBuffer, buffer, n);
    // Decodes and marks the meter valid only when a whole record between two STX bytes has
    // arrived; otherwise the bytes wait in FrameBuffer.
    if (auto record = TextDecoders::TakeGdmRecord(FrameBuffer)) {
        m_record = std::move(*record);
        Decode();
        Valid = 1;
    }
}

void TGDM70x::Decode() { Apply(TextDecoders::GDM70x(View(m_record))); }

TLX1108::TLX1108()
{
    SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    Port().SetReadBufferSize(2048);
    Port().SetWriteBufferSize(2048);
    SetKanalAnz(4);
    // Channels 2 to 4 hold the flags that LX1108 sets: 2 and 3 for overrange and underrange, 4 for
    // the digit that LX1108 compares with '5'.
    LongNames[1] = QStringLiteral("Overrange");
    ShortNames[1] = QStringLiteral("O");
    LongNames[2] = QStringLiteral("Underrange");
    ShortNames[2] = QStringLiteral("U");
    LongNames[3] = QStringLiteral("Lux/Fc");
    ShortNames[3] = QStringLiteral("Lux");
}

void TLX1108::Decode() { Apply(TextDecoders::LX1108(View(ReceivedText))); }
