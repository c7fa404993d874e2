#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"
#include "hardware/serial_usb/kolter_vmodul/VModulLine.h"

// Kolter's VModul A/D boxes on a COM handle of their own: each channel is
// asked for (its number clocked out under RTS) and read 16 bits from CTS
// in a later transfer, requests and readings at least 9 ms apart. The
// jumper range of the box sets every channel's range.
class TVModulAD : public TPrivateLineDevice {
public:
    static constexpr int kRanges = 6;

    TVModulAD();
    QString ClassName() const override { return QStringLiteral("TVModulAD"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("VM-AD"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rVModul-A/D"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter VModul A/D (RS232)"); }

    // COM1 .. COM19, or COM20 where the program's list of the box holds it.
    static int HighestComNumber();
    int HighestCom() const override { return HighestComNumber(); }

    // 0 .. 5 (other values are taken as 0); every channel takes its range.
    void SetRange(int index);
    int Range() const { return m_range; }
    static QStringList RangeTexts();

    TVModulLine Wire;

protected:
    explicit TVModulAD(TVModulLine::Kind kind);

private:
    int m_range = 0;
    int32_t m_rangeRow = 0;
};

class TVModulADUSB : public TVModulAD {
public:
    TVModulADUSB();
    QString ClassName() const override { return QStringLiteral("TVModulADUSB"); }
    TConnection Connection() const override { return TConnection::USB; }
    void SimStart() override;
    QString BiboName() const override { return QStringLiteral("Kolter\rVModul-A/D-USB"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter VModul A/D-USB"); }

protected:
    explicit TVModulADUSB(bool mini);
};

class TMini_AD : public TVModulADUSB {
public:
    TMini_AD();
    QString ClassName() const override { return QStringLiteral("TMini_AD"); }
    QString Praefix() const override { return QStringLiteral("VAD"); }
    QString BiboName() const override { return QStringLiteral("Kolter mini\rVModul-A/D-USB"); }
    QString Beschriftung() const override { return QStringLiteral("A/D"); }
};

class TVModulADAInPort : public TAInPort {
public:
    explicit TVModulADAInPort(TVModulLine &line, int channels = 16);
    QString ClassName() const override { return QStringLiteral("TVModulADAInPort"); }
    // A request or a reading, at least 9 ms after the last.
    void MachEsJetzt() override;
    void SimStart() override;
    void SetRange(Extended lower, Extended upper);
    // The channel's number (index + 1), eight bits under RTS.
    void KanalAnfordern();
    // 16 bits from CTS into the channel's pin; the next channel.
    void Receive();

    int Channel = 0;
    bool RequestPending = false;

protected:
    TVModulLine &m_line;

private:
    uint32_t m_lastTransfer = 0;
};

class TVModulADUSBAInPort : public TVModulADAInPort {
public:
    explicit TVModulADUSBAInPort(TVModulLine &line) : TVModulADAInPort(line) {}
    QString ClassName() const override { return QStringLiteral("TVModulADUSBAInPort"); }
};

class TMini_ADAInPort : public TVModulADUSBAInPort {
public:
    explicit TMini_ADAInPort(TVModulLine &line);
    QString ClassName() const override { return QStringLiteral("TMini_ADAInPort"); }
};
