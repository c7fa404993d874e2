#pragma once
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include <optional>

// ELV's IO88 (9600 baud, even parity): the output port and the input port
// take turns step by step. The outputs go out when they changed (and at
// every start); the inputs are asked in every turn and the replies read
// 10 ms later.
class TIO88 : public TComByteBox {
public:
    TIO88();
    QString ClassName() const override { return QStringLiteral("TIO88"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("IO88-"); }
    QString BiboName() const override { return QStringLiteral("ELV - IO88"); }
    QString Beschriftung() const override { return QStringLiteral("ELV - IO88"); }

private:
    int m_lastTurn = 0;
};

class TIO88DOutPort : public TSerialPort {
public:
    explicit TIO88DOutPort(TSerialBox &box);
    QString ClassName() const override { return QStringLiteral("TIO88DOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    TSerialBox &m_box;
    std::optional<uint8_t> m_written;
};

class TIO88DInPort : public TSerialPort {
public:
    static constexpr int kMaxText = 16;
    explicit TIO88DInPort(TSerialBox &box);
    QString ClassName() const override { return QStringLiteral("TIO88DInPort"); }
    void MachEsJetzt() override;

private:
    TSerialBox &m_box;
    QByteArray m_text;
};
