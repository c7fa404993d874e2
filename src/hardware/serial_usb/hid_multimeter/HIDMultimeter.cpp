/*
 * Runs a HID multimeter on a 200 ms timer. Each tick calls Request and then, unless the device
 * failed, ReadReports, and subclasses collect report bytes into Record and decode full records
 * into channel values. Any negative read or write result goes through Check to Lose. Lose drops
 * the handle, stops the poll, clears the values and calls OnLost once, until SetHandle supplies a
 * device again. Meters behind the adapter receive the meter bytes one at a time through TakeByte
 * and count as answering for kValidPolls polls after each decoded record.
 */
#include "hardware/serial_usb/hid_multimeter/HIDMultimeter.h"
#include "hardware/serial_usb/hid_multimeter/HidDecoders.h"
#include "hardware/serial_usb/multimeter_segment/SegmentDecoders.h"
#include "platform/HidDevices.h"
#include <algorithm>

using MeterText::View;

THIDMultimeter::THIDMultimeter()
{
    m_poll.SetInterval(200);
    m_poll.OnTimer = [this] { TimerTick(); };
}

THIDMultimeter::~THIDMultimeter() { m_poll.SetEnabled(false); }

void THIDMultimeter::SetKanalAnz(int n)
{
    TMultimeter::SetKanalAnz(n);
    for (int k = 1; k <= n; ++k) {
        LongNames[k - 1] = QStringLiteral("Kanal ") + QString::number(k);
        ShortNames[k - 1] = QStringLiteral("K") + QString::number(k);
    }
}

void THIDMultimeter::TimerTick()
{
    // Request can lose the device, and then ReadReports is skipped for that tick.
    Request();
    if (!m_lost)
        ReadReports();
}

void THIDMultimeter::Decode() { SetValue(1, 0.0); }

void THIDMultimeter::SetHandle(HidDevice *device)
{
    m_device = device;
    // Only a real device clears the lost state; a nullptr handle leaves it as it is.
    if (device)
        m_lost = false;
}

int THIDMultimeter::ReadReport(char *buffer, int size, int timeoutMs)
{
    if (!m_device || size < 2)
        return 0;
    // Byte 0 is the report id 0 and the device data goes after it, so 8 bytes read return 9.
    buffer[0] = 0;
    const int n = m_device->ReadInputReport(buffer + 1, size - 1, timeoutMs);
    if (!Check(n))
        return 0;
    return n > 0 ? n + 1 : 0;
}

bool THIDMultimeter::Check(int result)
{
    if (result >= 0)
        return true;
    Lose();
    return false;
}

void THIDMultimeter::Lose()
{
    // A second failure does nothing, so OnLost runs only once per loss.
    if (m_lost)
        return;
    m_lost = true;
    m_device = nullptr;
    m_poll.SetEnabled(false);
    Valid = 0;
    ResetValues();
    Record.clear();
    if (OnLost)
        OnLost();
}

TMetexHID::TMetexHID(int)
{
    SetKanalAnz(4);
    LongNames[3] = QStringLiteral("Overrange");
    ShortNames[3] = QStringLiteral("OL");
}

void TMetexHID::Request()
{
    if (!Handle())
        return;
    if (Handle()->WriteOutputReport(QByteArray("\x00\x41\x41", 3)) < 0) {
        Check(-1);
        return;
    }
}

void TMetexHID::ReadReports()
{
    char report[65];
    const int n = ReadReport(report, int(sizeof report), kReadWaitMs);
    if (n <= 0)
        return;
    MeterText::AppendBounded(Record, report, n);
    // Anything past 20 bytes without an end marker is dropped, so Record stays bounded.
    if (Record.size() > 20)
        Record.clear();
    // A report with 0xFA at offset 8 ends a record; it is decoded only when more than 17 bytes
    // have built up.
    if (n >= 9 && uint8_t(report[8]) == 0xFA) {
        Decode();
        Record.clear();
    }
}

void TMetexHID::Decode()
{
    if (Record.size() <= 17)
        return;
    Apply(HidDecoders::MetexHID(View(Record)));
    Valid = 1;
}

void TAdapterMeter::Configure()
{
    if (Handle())
        Check(Handle()->SendFeatureReport(QByteArray("\x00\x18\x09\x00\x00\x03\x00\x00\x00", 9)));
}

void TAdapterMeter::Request()
{
    // Each poll without a new record uses up one of the kValidPolls polls. After 20 silent polls
    // the meter counts as not answering and its values reset.
    if (Countdown > 0) {
        Valid = 1;
        --Countdown;
    } else {
        Valid = 0;
        ResetValues();
    }
}

void TAdapterMeter::ReadReports()
{
    // Up to 100 reports a poll: the first may wait a little, the rest are
    // what is queued.
    char report[65];
    // The loop stops when the device is lost, as ReadReport then returns 0 and Handle is null.
    for (int i = 0; i < 100 && Handle(); ++i) {
        const int n = ReadReport(report, int(sizeof report), i == 0 ? kReadWaitMs : 0);
        if (n <= 0)
            break;
        MeterText::AppendBounded(Reports, report, n);
    }
    HidDecoders::UnpackAdapterReports(Reports, [this](uint8_t byte) { TakeByte(byte); });
}

TVC8x0USB::TVC8x0USB(int) { SetKanalAnz(1); }

void TVC8x0USB::TakeByte(uint8_t byte)
{
    const char c = char(byte);
    MeterText::AppendBounded(Record, &c, 1);
    // A record ends on either of these bytes once at least 14 bytes have built up. The end byte is
    // part of the record that is decoded.
    if ((byte == 0xE1 || byte == 0xE8) && Record.size() > 13) {
        Decode();
        Countdown = kValidPolls;
        Record.clear();
    }
}

void TVC8x0USB::Decode() { Apply(SegmentDecoders::VC8x0(View(Record))); }

TVC9x0USB::TVC9x0USB(int) { SetKanalAnz(1); }

void TVC9x0USB::TakeByte(uint8_t byte)
{
    const char c = char(byte);
    MeterText::AppendBounded(Record, &c, 1);
    // CR ends a record, which is decoded only when it is longer than 10 bytes and starts with
    // 0x8A. That lead byte is removed before decoding, and the record is cleared either way.
    if (byte != 13)
        return;
    if (Record.size() > 10 && uint8_t(Record[0]) == 0x8A) {
        Record.remove(0, 1);
        Decode();
        Countdown = kValidPolls;
    }
    Record.clear();
}

void TVC9x0USB::Decode() { Apply(SegmentDecoders::VC9x0(View(Record))); }
