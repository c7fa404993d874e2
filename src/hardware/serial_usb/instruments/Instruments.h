#pragma once
#include "hardware/serial_usb/SerialInstrument.h"
#include "hardware/serial_usb/multimeter/MMTimer.h"

// Measuring instruments read through a COM port in the simulation step.

// Voltcraft MXG-9810A frequency counter: asked with "D", one request at a
// time; a request that brings no reading within two seconds is sent again.
class TVoltcraft_MXG9810AStatusPort : public TInstrumentPort {
public:
    static constexpr uint32_t kRetryMs = 2000;

    explicit TVoltcraft_MXG9810AStatusPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("TVoltcraft_MXG9810AStatusPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

    QByteArray Received;
    bool Waiting = false;
    uint32_t LastRead = 0;
    uint32_t Asked = 0;

private:
    void HandleLine(const QByteArray &line);
};

class TVoltcraft_MXG9810A : public TSerialInstrument {
public:
    TVoltcraft_MXG9810A();
    QString ClassName() const override { return QStringLiteral("TVoltcraft_MXG9810A"); }
    QString Praefix() const override { return QStringLiteral("MXG"); }
    QString BiboName() const override { return QStringLiteral("Voltcraft\rMXG-9810A"); }
    QString Beschriftung() const override { return QStringLiteral("MXG-9810A"); }
    void SetLineParams() override;
};

// Dostmann P500 thermometer: asked with "A" every second by a timer; the
// step reads one byte of the reply.
class TP500InPort : public TInstrumentPort {
public:
    explicit TP500InPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("TP500InPort"); }
    void MachEsJetzt() override;

    TMMTimer RequestTimer;
    QByteArray Received;
};

class TP500 : public TSerialInstrument {
public:
    TP500();
    QString ClassName() const override { return QStringLiteral("TP500"); }
    QString Praefix() const override { return QStringLiteral("TMP-"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("TMP"); }
    void SetLineParams() override;
    void SimStart() override;
    void SimStop() override;

    TP500InPort &InPort() { return *m_port; }

private:
    TP500InPort *m_port;
};

// Voltcraft AN-80 anemometer: 16-character records sent on its own.
class TAN80Port : public TInstrumentPort {
public:
    explicit TAN80Port(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("TAN80Port"); }
    void MachEsJetzt() override;
    void SimStart() override;

    QByteArray Received;
};

class TAN80 : public TSerialInstrument {
public:
    TAN80();
    QString ClassName() const override { return QStringLiteral("TAN80"); }
    QString Praefix() const override { return QStringLiteral("AN80-"); }
    QString BiboName() const override { return QStringLiteral("Voltcraft AN-80\rAnemometer"); }
    QString Beschriftung() const override { return QStringLiteral("Voltcraft AN-80"); }
    void SetLineParams() override;
};

// Voltcraft LCR 4080: asked with "N" CR LF; asked again after two seconds
// without bytes.
class TLCR4080DataPort : public TInstrumentPort {
public:
    static constexpr uint32_t kSilenceMs = 2000;

    explicit TLCR4080DataPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("TLCR4080DataPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

    QByteArray Received;
    bool Waiting = false;
    uint32_t Activity = 0;
};

class TLCR4080 : public TSerialInstrument {
public:
    TLCR4080();
    QString ClassName() const override { return QStringLiteral("TLCR4080"); }
    QString Praefix() const override { return QStringLiteral("LCR4080-"); }
    QString BiboName() const override { return QStringLiteral("Voltcraft\rLCR 4080"); }
    QString Beschriftung() const override { return QStringLiteral("Voltcraft LCR 4080"); }
    void SetLineParams() override;
};
