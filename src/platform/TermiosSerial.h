#pragma once
#include <atomic>
#include "platform/SerialTransport.h"

struct termios;

// A serial device file through termios: non-blocking reads, FIONREAD and
// TIOCOUTQ queue counts, tcflush, the modem-line ioctls, break, termios2
// for rates outside the standard table and CMSPAR for mark and space parity.
class TermiosSerial final : public SerialTransport {
public:
    TermiosSerial();
    ~TermiosSerial() override;

    int Open(const QString &devicePath) override;
    void Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    bool IsCharacterDevice() const override;
    int Apply(const SerialLineSettings &settings) override;
    int64_t Read(char *data, int64_t size) override;
    int64_t Write(const char *data, int64_t size, int timeoutMs) override;
    int InQueue() const override;
    int OutQueue() const override;
    void Purge(bool input, bool output) override;
    bool SetDtr(bool on) override;
    bool SetRts(bool on) override;
    bool SetBreak(bool on) override;
    int ModemLines() const override;
    bool Counters(SerialLineCounters &counters) const override;
    void Wait(int timeoutMs) override;
    void Wake() override;

private:
    bool SetModemBit(int bit, bool on);

    int m_fd = -1;
    int m_wake = -1; // an eventfd that ends a Wait
    // The line hung up or failed (a USB adapter pulled out, the far end of a
    // pseudo-terminal closed): seen by Wait, reported by Read.
    std::atomic<bool> m_hungUp{false};
};

// Fills a termios for the settings (raw bytes, no flow control, reads
// that return at once); 0, or EINVAL for settings the line cannot do.
int ComposeTermios(const SerialLineSettings &settings, struct termios &tio);

// Sets a rate outside the termios table through termios2 (BOTHER); 0 or an
// error number. Kept apart because the kernel's termios2 header cannot share
// a unit with <termios.h>.
int SetCustomBaudRate(int fd, uint32_t baud);
