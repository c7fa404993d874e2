#pragma once
#include "hardware/serial_usb/sios_compulab/PolledBox.h"

// The SIOS interface: 8 digital outputs, 2 analogue outputs (sent in turn
// with the digital ones), 8 digital inputs and 4 analogue inputs (asked in
// turn with the digital ones).
class TSios : public TPolledBox {
public:
    TSios();
    QString ClassName() const override { return QStringLiteral("TSios"); }
    QString Praefix() const override { return QStringLiteral("SIOS"); }
    QString BiboName() const override { return QStringLiteral("SIOS"); }
    QString Beschriftung() const override { return QStringLiteral("SIOS"); }
    void ResetPins() override;

protected:
    TIOPort &NextOutput() override;
    void SendOutput(TIOPort &port) override;
    void SendRequest(bool digital) override;
    void TakeReply(bool digital, uint8_t byte) override;

private:
    bool m_analogueTurn = false;
};

// DO0 .. DO7: 10h and the byte.
class TSiosDOutPort : public TSerialDOutPort {
public:
    explicit TSiosDOutPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("TSiosDOutPort"); }
    void MachEsJetzt() override;
    // Sends 10h 00h and sets the pins to 0.
    void ResetPins() override;

private:
    TSerialBox &m_owner;
};

// AOA and AOB in turn: 40h or 41h and the raw value.
class TSiosAOutPort : public TSerialPort {
public:
    explicit TSiosAOutPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("TSiosAOutPort"); }
    void MachEsJetzt() override;
    // Sends 40h 00h and 41h 00h and sets the pins to 0.
    void ResetPins() override;
    bool Alternation = false;

private:
    TSerialBox &m_owner;
};

class TSiosDInPort : public TSerialDInPort {
public:
    TSiosDInPort();
    QString ClassName() const override { return QStringLiteral("TSiosDInPort"); }
};

// AIA .. AID, one channel per request ('0' + channel).
class TSiosAInPort : public TSerialPort {
public:
    TSiosAInPort();
    QString ClassName() const override { return QStringLiteral("TSiosAInPort"); }
    int Channel = 0;
};
