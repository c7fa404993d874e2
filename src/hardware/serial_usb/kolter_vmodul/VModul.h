#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"
#include "hardware/serial_usb/kolter_vmodul/VModulLine.h"
#include <optional>

// Kolter's VModul I/O boxes, clocked bit by bit through the modem lines of
// a COM handle of their own: 16 outputs written when they changed (and
// once at every start), 16 inputs read at most every 10 ms (RS232) or
// 16 ms (USB). The RS232 box clocks with the break state, the USB boxes
// with a written 0 byte at 256000 baud, 7 data bits.
class TVModul : public TPrivateLineDevice {
public:
    TVModul();
    QString ClassName() const override { return QStringLiteral("TVModul"); }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("VModul"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rVModul-I/O"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter VModul-I/O (RS232)"); }

    TVModulLine Wire;

protected:
    explicit TVModul(TVModulLine::Kind kind);
};

class TVModulUSB : public TVModul {
public:
    TVModulUSB();
    QString ClassName() const override { return QStringLiteral("TVModulUSB"); }
    TConnection Connection() const override { return TConnection::USB; }
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("VM"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rVModul-I/O-USB"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter VModul-I/O-USB"); }

protected:
    explicit TVModulUSB(bool proto);
};

class TxcomUSB : public TVModulUSB {
public:
    TxcomUSB();
    QString ClassName() const override { return QStringLiteral("TxcomUSB"); }
    QString Praefix() const override { return QStringLiteral("Proto"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rUSB-PROTO"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter USB-Proto"); }
};

// The 16 outputs; `set_relais` clocks a word out.
class TVModulOutPort : public TDOutPort {
public:
    explicit TVModulOutPort(TVModulLine &line);
    QString ClassName() const override { return QStringLiteral("TVModulOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    // RTS frames the 16 bits (5 ms before them on the RS232 box, 1 ms on
    // the USB boxes); each is a data bit and a clock.
    void set_relais(uint16_t value);

protected:
    TVModulLine &m_line;

private:
    std::optional<uint16_t> m_written;
};

class TVModulUSBOutPort : public TVModulOutPort {
public:
    explicit TVModulUSBOutPort(TVModulLine &line);
    QString ClassName() const override { return QStringLiteral("TVModulUSBOutPort"); }
};

class TxcomUSBOutPort : public TVModulUSBOutPort {
public:
    explicit TxcomUSBOutPort(TVModulLine &line);
    QString ClassName() const override { return QStringLiteral("TxcomUSBOutPort"); }
};

// The 16 inputs, shifted out on CTS after a load strobe (the USB boxes
// wait 7 ms after each clock).
class TVModulInPort : public TDInPort {
public:
    explicit TVModulInPort(TVModulLine &line);
    QString ClassName() const override { return QStringLiteral("TVModulInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

protected:
    TVModulLine &m_line;
    uint32_t m_lastRead = 0;
};

class TVModulUSBInPort : public TVModulInPort {
public:
    TVModulUSBInPort(TVModulLine &line, bool proto);
    QString ClassName() const override { return QStringLiteral("TVModulUSBInPort"); }
};
