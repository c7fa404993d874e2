#pragma once
#include "hardware/serial_usb/SerialInstrument.h"

// Laboratory power supplies the circuit sets through a COM port. A setting
// goes out only when its pin changed; each command is followed by a pause
// that keeps the circuit stepping. A run's start sends the full set.

// Voltcraft DIGI 35 CPU: voltage, current limit and keyboard lock.
class TVoltcraft_Digi35CPUStatusPort : public TInstrumentPort {
public:
    explicit TVoltcraft_Digi35CPUStatusPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("TVoltcraft_Digi35CPUStatusPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void SimStop() override;
    void Transfer();
    void Forget();

    Extended LastVoltage = 0;
    Extended LastCurrent = 0;
    int LastKeyboard = 0;
};

class TVoltcraft_Digi35CPU : public TSerialInstrument {
public:
    TVoltcraft_Digi35CPU();
    QString ClassName() const override { return QStringLiteral("TVoltcraft_Digi35CPU"); }
    QString Praefix() const override { return QStringLiteral("PS"); }
    QString BiboName() const override { return QStringLiteral("Voltcraft\rDIGI 35 CPU"); }
    QString Beschriftung() const override { return QStringLiteral("DIGI 35"); }
    void SetLineParams() override;
};

// MOTECH LPS-300 series: the control port sends the settings, the status
// port asks for V1, V2 and the status word in turn; one port is served per
// step.
class TMotech_LPS305ControlPort : public TInstrumentPort {
public:
    explicit TMotech_LPS305ControlPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("TMotech_LPS305ControlPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void Transfer();
    void Forget();

    Extended LastV1 = 0, LastV2 = 0, LastI1 = 0, LastI2 = 0;
    int LastOutput = 0, LastTracking = 0, LastDigital = 0, LastBeeper = 0, LastCompensation = 0;

private:
    void Command(const QByteArray &command, double pauseMs);
};

class TMotech_LPS305StatusPort : public TInstrumentPort {
public:
    explicit TMotech_LPS305StatusPort(TSerialInstrument &owner);
    QString ClassName() const override { return QStringLiteral("TMotech_LPS305StatusPort"); }
    void MachEsJetzt() override;
    // Takes the complete lines of the received text.
    void TakeLines();
    void HandleLine(const QByteArray &line);

    QByteArray Received;
    bool Waiting = false;
    int QueryState = 0; // 0 VOUT1, 1 VOUT2, 2 STATUS
};

class TMotech_LPS305 : public TSerialInstrument {
public:
    TMotech_LPS305();
    QString ClassName() const override { return QStringLiteral("TMotech_LPS305"); }
    QString Praefix() const override { return QStringLiteral("LPS"); }
    QString BiboName() const override;
    QString Beschriftung() const override;
    void SetLineParams() override;
    void MachEsJetzt() override;

    int NextPort = 0;
};
