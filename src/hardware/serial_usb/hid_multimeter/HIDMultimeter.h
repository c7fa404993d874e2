#pragma once
#include "hardware/serial_usb/multimeter/MMTimer.h"
#include "hardware/serial_usb/multimeter/Multimeter.h"
#include <QByteArray>
#include <functional>

class HidDevice;

// A meter on a HID connection: every 200 ms the poll asks (Request) and
// reads what the device sent (ReadReports), in the GUI thread; reads wait
// a few milliseconds at most, so a silent meter never holds the program
// up. A device that fails (it went away) stops the poll, raises the error
// pin and tells OnLost once.
class THIDMultimeter : public TMultimeter {
public:
    // How long one poll waits for a report that has not come yet.
    static constexpr int kReadWaitMs = 10;

    THIDMultimeter();
    ~THIDMultimeter() override;

    // Channels named "Kanal n" / "Kn" in every language.
    void SetKanalAnz(int n) override;
    void TimerTick();
    virtual void Decode();
    virtual void Request() {}
    virtual void ReadReports() {}
    virtual void Configure() {}

    void SetHandle(HidDevice *device);
    HidDevice *Handle() const { return m_device; }
    TMMTimer &PollTimer() { return m_poll; }
    bool Lost() const { return m_lost; }
    std::function<void()> OnLost;

    // The meter record gathered so far.
    QByteArray Record;

protected:
    // One input report with its report id (0) first, as the records count
    // their bytes; 0 when none came in time or the device failed.
    int ReadReport(char *buffer, int size, int timeoutMs);
    // False when the device failed.
    bool Check(int result);

private:
    void Lose();
    HidDevice *m_device = nullptr;
    TMMTimer m_poll;
    bool m_lost = false;
};

// Metex M-3890D USB: asked with the output report "AA", three displays and
// the overrange channel.
class TMetexHID : public THIDMultimeter {
public:
    explicit TMetexHID(int code = 0);
    void Request() override;
    void ReadReports() override;
    void Decode() override;
};

// A meter behind the Voltcraft USB adapter 121598, which passes the meter's
// serial bytes in reports: the adapter is set up by a feature report; the
// meter counts as answering for 20 polls after each record.
class TAdapterMeter : public THIDMultimeter {
public:
    static constexpr int kValidPolls = 20;

    void Configure() override;
    void Request() override;
    void ReadReports() override;

    QByteArray Reports;
    int Countdown = 0;

protected:
    // One meter byte, framed into records by the meter's protocol.
    virtual void TakeByte(uint8_t byte) = 0;
};

// VC 820/840 behind the adapter: 14-byte segment records.
class TVC8x0USB : public TAdapterMeter {
public:
    explicit TVC8x0USB(int code = 2);
    void Decode() override;

protected:
    void TakeByte(uint8_t byte) override;
};

// VC 920/940/960 behind the adapter: digit records ended by CR.
class TVC9x0USB : public TAdapterMeter {
public:
    explicit TVC9x0USB(int code = 1);
    void Decode() override;

protected:
    void TakeByte(uint8_t byte) override;
};
