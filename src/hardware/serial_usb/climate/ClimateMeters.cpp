/*
 * Each meter class fixes its serial line settings and channel count in its constructor, and its
 * Decode passes the received text to the matching ClimateDecoders function and applies the
 * resulting updates. Only the scale's SendRequest sends bytes; the HYGROSENS classes leave it
 * empty. Hygrometer, anemometer and scale call SendRequest right after the base class has set
 * their COM port.
 */
#include "hardware/serial_usb/climate/ClimateMeters.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/climate/ClimateDecoders.h"

using MeterText::View;

THygrometer8711::THygrometer8711()
{
    // 1200 baud, 7 data bits, no parity, 1 stop bit.
    SetLine(TCustomComm::br1200, TCustomComm::db7, TCustomComm::paNone, TCustomComm::sb1);
    SetKanalAnz(2);
    Collector().SetInterval(300);
    Watchdog().SetInterval(3000);
}

void THygrometer8711::SetComPort(int n)
{
    // The base class sets the port first, so the request goes out on the new line.
    TSerialMultimeter::SetComPort(n);
    SendRequest();
}

void THygrometer8711::Decode() { Apply(ClimateDecoders::Hygrometer8711(View(ReceivedText))); }

TAnemometer8903::TAnemometer8903()
{
    SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    SetKanalAnz(2);
    Watchdog().SetInterval(3000);
}

void TAnemometer8903::SetComPort(int n)
{
    TSerialMultimeter::SetComPort(n);
    SendRequest();
}

void TAnemometer8903::Decode() { Apply(ClimateDecoders::Anemometer8903(View(ReceivedText))); }

TThermometer8851::TThermometer8851(int code)
{
    SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1);
    // Code 18 (the 8856) gets two channels and every other code one; Decode then passes KanalAnz
    // on, so the 8851 never reads the second field.
    SetKanalAnz(code == 18 ? 2 : 1);
}

void TThermometer8851::Decode() { Apply(ClimateDecoders::Thermometer8851(View(ReceivedText), KanalAnz())); }

TManometer82xxx::TManometer82xxx() { SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1); }

void TManometer82xxx::Decode() { Apply(ClimateDecoders::Manometer82xxx(View(ReceivedText))); }

TSartoriusWaage::TSartoriusWaage()
{
    // Unlike the hygrometer at the same speed, the scale needs odd parity.
    SetLine(TCustomComm::br1200, TCustomComm::db7, TCustomComm::paOdd, TCustomComm::sb1);
    SetKanalAnz(2);
}

void TSartoriusWaage::SetKanalAnz(int n)
{
    TSerialMultimeter::SetKanalAnz(n);
    // The names are written at indexes 0 and 1, so with fewer than two channels the base class's
    // names are kept.
    if (n < 2)
        return;
    LongNames[0] = Sprachen::Pick(QStringLiteral("Wert"), QStringLiteral("Value"), QStringLiteral("Valeur"));
    ShortNames[0] = QStringLiteral("Z");
    LongNames[1] = QStringLiteral("Ready");
    ShortNames[1] = QStringLiteral("RDY");
}

void TSartoriusWaage::SetComPort(int n)
{
    TSerialMultimeter::SetComPort(n);
    // The scale answers only when asked, so setting the port sends the first request.
    SendRequest();
}

void TSartoriusWaage::SendRequest() { Send("\x1B" "P\r\n"); }

void TSartoriusWaage::Decode() { Apply(ClimateDecoders::Sartorius(View(ReceivedText))); }
