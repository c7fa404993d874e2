#pragma once
#include <QString>
#include <cstdint>

// The line settings a serial transport applies.
struct SerialLineSettings {
    enum class Parity : uint8_t { None, Odd, Even, Mark, Space };
    enum class StopBits : uint8_t { One, OneAndHalf, Two };
    // What the modem control lines do when the settings are applied.
    enum class LineControl : uint8_t { Keep, DtrOnRtsOff, RtsOnDtrOff };

    uint32_t Baud = 9600;
    Parity ParityMode = Parity::None;
    int DataBits = 8;
    StopBits Stop = StopBits::One;
    LineControl Lines = LineControl::Keep;
};

// Counters of line conditions since the port was opened; a transport that
// cannot count them says so.
struct SerialLineCounters {
    uint32_t Breaks = 0;
    uint32_t Frame = 0;
    uint32_t Overrun = 0;
    uint32_t Parity = 0;
    uint32_t BufferOverrun = 0;
    bool operator==(const SerialLineCounters &) const = default;
};

// One serial connection: a device file on this machine, a pseudo-terminal
// in tests, or a fake. Reads never block; everything but Wait is called
// under the owner's lock, Wait and the queue and line queries also from the
// owner's event thread.
class SerialTransport {
public:
    enum ModemLine : int { Cts = 1, Dsr = 2, Ring = 4, Dcd = 8 };

    virtual ~SerialTransport() = default;

    // 0, or the system's error number.
    virtual int Open(const QString &devicePath) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsCharacterDevice() const = 0;

    // 0, or EINVAL for settings the line cannot do (4 data bits, 1.5 stop
    // bits with more than 5 data bits, a rate the driver refuses).
    virtual int Apply(const SerialLineSettings &settings) = 0;

    // What the receive queue holds, up to `size` bytes; 0 when empty, -1 on
    // an error of the line.
    virtual int64_t Read(char *data, int64_t size) = 0;
    // Queues the bytes, waiting up to `timeoutMs` for room; the bytes taken,
    // or -1 when the time ran out first, -2 on an error of the line.
    virtual int64_t Write(const char *data, int64_t size, int timeoutMs) = 0;

    virtual int InQueue() const = 0;
    virtual int OutQueue() const = 0;
    virtual void Purge(bool input, bool output) = 0;

    // False when the line cannot be driven (a pseudo-terminal has no modem
    // lines).
    virtual bool SetDtr(bool on) = 0;
    virtual bool SetRts(bool on) = 0;
    virtual bool SetBreak(bool on) = 0;
    // ModemLine bits, or -1 when they cannot be read.
    virtual int ModemLines() const = 0;
    virtual bool Counters(SerialLineCounters &counters) const
    {
        (void)counters;
        return false;
    }

    // Blocks until bytes can be read, Wake is called or `timeoutMs` passed.
    virtual void Wait(int timeoutMs) = 0;
    virtual void Wake() = 0;
};
