#pragma once
#include "hardware/serial_usb/com_boxes/ReplyTimeout.h"
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include <optional>

// Ravar/Elexol USB I/O 24 II, a USB box seen as a COM port (9600 baud
// 8N1): three 8-bit ports, each an input or an output. Outputs go out
// when they changed; inputs are asked one port at a time, the next port
// once the reply came. A reply that does not come within a second is
// given up and the port asked again.
class TRavar_USB_IO24 : public TComByteBox {
public:
    TRavar_USB_IO24();
    QString ClassName() const override { return QStringLiteral("TRavar_USB_IO24"); }
    TConnection Connection() const override { return TConnection::USB; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void SimStart() override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("USB-IO"); }
    QString BiboName() const override { return QStringLiteral("Ravar/Elexol\rUSB I/O 24 II"); }
    QString Beschriftung() const override { return QStringLiteral("USB I/O 24 II"); }

    // Port 0 .. 2 (A, B, C) as an output or an input.
    void SetPortOutput(int port, bool output);
    int PollIndex() const { return m_poll; }

private:
    int m_poll = 0;
    int32_t m_directionRows[3] = {};
};

class TRavar_USB_IO24_Port : public TSerialPort {
public:
    TRavar_USB_IO24_Port(TRavar_USB_IO24 &owner, char letter);
    QString ClassName() const override { return QStringLiteral("TRavar_USB_IO24_Port"); }
    // The direction command.
    void SimStart() override;
    // Forgets the byte written and a pending request.
    void ResetPins() override;
    // Output: the byte when it changed.
    void MachEsJetzt() override;
    // Input: ask, or take the reply; true while the port waits.
    bool Poll();
    bool IsOutput() const { return Direction == 0; }
    char Letter() const { return m_letter; }
    bool ReadPending() const { return m_pending; }

private:
    TRavar_USB_IO24 &m_owner;
    char m_letter;
    std::optional<uint8_t> m_written;
    bool m_pending = false;
    TReplyTimeout m_timeout;
};
