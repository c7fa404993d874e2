#pragma once
#include "hardware/serial_usb/com_boxes/ReplyTimeout.h"
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include <array>

// H-TRONIC's USB module with eight 10-bit analogue inputs on a virtual COM
// port (115200 baud 8N1): "s9" asks for all channels, a 17-byte reply
// brings them. A reply that does not come within a second is given up and
// asked for again.
class THTronic_USB_Modul : public TComByteBox {
public:
    THTronic_USB_Modul();
    QString ClassName() const override { return QStringLiteral("THTronic_USB_Modul"); }
    TConnection Connection() const override { return TConnection::USB; }
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("HTR"); }
    QString BiboName() const override { return QStringLiteral("H-TRONIC"); }
    QString Beschriftung() const override { return QStringLiteral("H-TRONIC"); }
};

class THTronic_USB_ModulAInPort : public TSerialPort {
public:
    static constexpr int kReply = 17;

    explicit THTronic_USB_ModulAInPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("THTronic_USB_ModulAInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    bool RequestPending() const { return m_pending; }

    // The eight raw readings of a whole reply: the low two bits of byte
    // 2i and byte 2i + 1 of channel i (the last byte is not used).
    static std::array<uint16_t, 8> Channels(const QByteArray &reply);

private:
    TSerialBox &m_owner;
    QByteArray m_buffer;
    bool m_pending = false;
    TReplyTimeout m_timeout;
};
