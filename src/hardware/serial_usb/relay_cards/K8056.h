#pragma once
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include <optional>

// Velleman's K8056 8-relay card, 2400 baud 8N1: the relays go out in a
// 5-byte frame when they changed (and once at every start); the card needs
// 400 ms after a frame, while the circuit keeps stepping.
class TK8056 : public TSerialBox {
public:
    TK8056();
    QString ClassName() const override { return QStringLiteral("TK8056"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("VREL"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("Velleman K8056"); }

    // Clamped to 1 .. 255.
    void SetKartenAdresse(int address);
    int KartenAdresse() const { return m_address; }

private:
    int m_address = 1;
    int32_t m_addressRow = 1;
};

class TK8056OutPort : public TSerialPort {
public:
    explicit TK8056OutPort(TK8056 &owner);
    QString ClassName() const override { return QStringLiteral("TK8056OutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    uint8_t Address = 1;

private:
    TK8056 &m_owner;
    std::optional<uint8_t> m_sent;
};
