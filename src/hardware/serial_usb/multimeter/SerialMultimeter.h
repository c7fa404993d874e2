#pragma once
#include "hardware/Comm.h"
#include "hardware/serial_usb/multimeter/MMTimer.h"
#include "hardware/serial_usb/multimeter/Multimeter.h"
#include <functional>
#include <memory>
#include <string_view>

// A meter on a serial line of its own (not the port object devices share
// per COM number) and its reading cycle:
//
//   SetComPort   opens the line and sends the first request;
//   CommReceive  (the line's receive event) marks the meter valid, takes
//                the first chunk of a reply and starts the collection timer;
//   CollectTick  (200 ms later) appends what came since, decodes, sends the
//                next request;
//   WatchdogTick (every 2000 ms) repeats the request when nothing came: one
//                silent period raises the error pin, two also zero every
//                channel.
//
// Every protocol is a subclass that sets its line and channels in its
// constructor and overrides the steps that differ; its Decode hands the
// received text to a pure decoder function. Everything runs in the GUI
// thread. A line that goes away during a run (a pulled USB adapter) stops
// the cycle, raises the error pin and tells OnLost once.
class TSerialMultimeter : public TMultimeter {
public:
    TSerialMultimeter();
    ~TSerialMultimeter() override;

    // Opens COM n (0 closes) and sends a request.
    virtual void SetComPort(int n);
    // Turns ReceivedText into channel values; the base sets channel 1 to 0.
    virtual void Decode();
    // Asks for a reading; the base writes "D".
    virtual void SendRequest();
    virtual void WatchdogTick();
    virtual void CommReceive();
    void CollectTick();

    TCate &Port() { return *m_port; }
    TMMTimer &Watchdog() { return m_watchdog; }
    TMMTimer &Collector() { return m_collector; }
    int ComNumber() const { return m_com; }
    bool LineLost() const { return m_lost; }
    // Called once when the line goes away while open.
    std::function<void()> OnLost;

    // The text of the reply being gathered.
    QByteArray ReceivedText;
    // Watchdog ticks in a row without data (0 .. 2).
    int SilentTicks = 0;
    // A reply was collected since the last watchdog tick.
    bool DataSeen = false;

protected:
    // Reads up to `max` waiting bytes; 0 when none wait, the line is closed
    // or it went away.
    int ReadWaiting(char *buffer, int max);
    // Writes the bytes when the line is open.
    void Send(std::string_view bytes);
    // A whole record waits in ReceivedText (a receive event that frames its
    // records itself): the meter answers; decode and start a new text.
    void TakeRecord();
    // Fixed line settings; the port applies them at once while open.
    void SetLine(int baudIndex, int dataBits, int parity, int stopBits);

private:
    void LoseLine();

    std::unique_ptr<TCate> m_port;
    TMMTimer m_watchdog;
    TMMTimer m_collector;
    int m_com = 0;
    bool m_lost = false;
};
