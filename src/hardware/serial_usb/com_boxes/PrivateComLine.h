#pragma once
#include "platform/SerialTransport.h"
#include <cstdint>
#include <memory>
#include <optional>

// A COM port that a device opens for itself, not shared, beside the port
// objects the other serial devices share: the device drives and reads its
// modem lines directly (the line settings stay as they are unless the
// device sets them). A line that answered and then fails has gone away (a
// USB adapter pulled out): Lost() tells, and the line is left alone.
class TPrivateComLine {
public:
    // The modem status bits.
    static constexpr uint32_t kCts = 0x10;
    static constexpr uint32_t kDsr = 0x20;
    static constexpr uint32_t kRing = 0x40;
    static constexpr uint32_t kDcd = 0x80;

    TPrivateComLine();
    ~TPrivateComLine();
    TPrivateComLine(const TPrivateComLine &) = delete;
    TPrivateComLine &operator=(const TPrivateComLine &) = delete;

    // Opens the device file of COM n (the COM map); false when it cannot.
    bool Open(int com);
    void Close();
    bool IsOpen() const { return m_transport != nullptr; }
    // The system's error number of the last open that failed (0 after one
    // that succeeded).
    int OpenError() const { return m_openError; }
    bool Lost() const { return m_lost; }

    // Each does nothing on a closed or lost line; false when the line
    // refused.
    bool SetDtr(bool on);
    bool SetRts(bool on);
    bool SetBreak(bool on);
    // The status bits above; nothing when they cannot be read.
    std::optional<uint32_t> ReadModemStatus();
    // The same, 0 when they cannot be read.
    uint32_t ModemStatus() { return ReadModemStatus().value_or(0); }
    bool WriteByte(uint8_t byte);
    bool Apply(const SerialLineSettings &settings);

private:
    bool Check(bool ok);
    std::unique_ptr<SerialTransport> m_transport;
    bool m_answered = false;
    bool m_lost = false;
    int m_openError = 0;
};
