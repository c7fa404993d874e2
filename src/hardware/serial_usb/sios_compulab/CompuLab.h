#pragma once
#include "hardware/serial_usb/sios_compulab/PolledBox.h"

// The CompuLAB interface on RS232: 8 digital outputs sent whenever the
// polled input has its reply, 8 digital inputs and 2 analogue inputs asked
// in turn (the analogue ones alternately).
class TCompuLab : public TPolledBox {
public:
    TCompuLab();
    QString ClassName() const override { return QStringLiteral("TCompuLab"); }
    QString Praefix() const override { return QStringLiteral("CLAB"); }
    QString BiboName() const override { return QStringLiteral("CompuLAB\r(RS232)"); }
    QString Beschriftung() const override { return QStringLiteral("CompuLAB (RS232)"); }

protected:
    TIOPort &NextOutput() override { return *Ports[0]; }
    void SendOutput(TIOPort &port) override;
    void SendRequest(bool digital) override;
    void TakeReply(bool digital, uint8_t byte) override;
};

class TCompuLabDOutPort : public TSerialDOutPort {
public:
    TCompuLabDOutPort();
    QString ClassName() const override { return QStringLiteral("TCompuLabDOutPort"); }
};

class TCompuLabDInPort : public TSerialDInPort {
public:
    TCompuLabDInPort();
    QString ClassName() const override { return QStringLiteral("TCompuLabDInPort"); }
};

// AIA (asked with '<') and AIB (':') in turn.
class TCompuLabAInPort : public TSerialPort {
public:
    TCompuLabAInPort();
    QString ClassName() const override { return QStringLiteral("TCompuLabAInPort"); }
    bool Alternation = false;
};
