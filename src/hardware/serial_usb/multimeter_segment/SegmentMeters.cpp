/*
 * Meter classes for segment and binary meters. Each constructor fixes the line settings, and each
 * Decode passes ReceivedText to the matching SegmentDecoders function and applies the result. The
 * DT 4000 ZC and VC 608 read and frame records in their own receive events, the MS-1280 only
 * starts the collector there, and the rest use the base cycle.
 */
#include "hardware/serial_usb/multimeter_segment/SegmentMeters.h"
#include "hardware/serial_usb/multimeter_segment/SegmentDecoders.h"

using MeterText::View;

TVC8x0::TVC8x0() { SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1); }

void TVC8x0::Decode() { Apply(SegmentDecoders::VC8x0(View(ReceivedText))); }

TDT_4000ZC::TDT_4000ZC()
{
    SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    // The watchdog waits 3000 ms instead of the base's 2000 ms before a silent period counts.
    Watchdog().SetInterval(3000);
}

void TDT_4000ZC::CommReceive()
{
    char buffer[99];
    int n;
    // Drains the line in 99-byte chunks before looking for a record, so bytes of the next record
    // may already wait in ReceivedText.
    while ((n = ReadWaiting(buffer, int(sizeof buffer))) > 0)
        MeterText::AppendBounded(ReceivedText, buffer, n);
    if (SegmentDecoders::SyncDT4000ZC(ReceivedText))
        TakeRecord();
}

void TDT_4000ZC::Decode() { Apply(SegmentDecoders::DT4000ZC(View(ReceivedText))); }

THC608::THC608() { SetLine(TCustomComm::br9600, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb1); }

void THC608::CommReceive()
{
    // Sets Valid and DataSeen here because this override replaces the base receive event; DataSeen
    // keeps the watchdog from counting a silent period.
    Valid = 1;
    DataSeen = true;
    char buffer[256];
    int n;
    while ((n = ReadWaiting(buffer, int(sizeof buffer))) > 0) {
        for (int i = 0; i < n; ++i) {
            MeterText::AppendBounded(ReceivedText, buffer + i, 1);
            // Decodes at each "]" byte and starts a fresh text, so a chunk that holds several
            // records decodes each one in turn.
            if (buffer[i] == ']') {
                Decode();
                ReceivedText.clear();
            }
        }
    }
}

void THC608::Decode() { Apply(SegmentDecoders::HC608(View(ReceivedText))); }

TVC9x0::TVC9x0() { SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1); }

void TVC9x0::Decode() { Apply(SegmentDecoders::VC9x0(View(ReceivedText))); }

TMetexMS1280::TMetexMS1280(int)
{
    SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    SetKanalAnz(3);
    LongNames[2] = QStringLiteral("Overrange");
    ShortNames[2] = QStringLiteral("OL");
}

void TMetexMS1280::CommReceive()
{
    Valid = 1;
    // Only starts the collection timer; CollectTick then decodes what has arrived.
    if (!Collector().Enabled())
        Collector().SetEnabled(true);
}

void TMetexMS1280::Decode()
{
    // More than 9 bytes means more than one record has piled up, so the input queue is purged and
    // the meter marked invalid instead of decoding a mixed text.
    if (ReceivedText.size() > 9) {
        Port().PurgeIn();
        Valid = 0;
    } else {
        Apply(SegmentDecoders::MS1280(View(ReceivedText)));
    }
    ReceivedText.clear();
}
