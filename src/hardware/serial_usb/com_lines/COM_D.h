#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"

// The handshake lines of a COM port as digital lines: DTR, RTS and TXD
// (its break state) set by the circuit, CTS, DSR, RI and DCD read every
// step. The device opens the port for itself and leaves its line settings
// alone.
class TCOM_D : public TPrivateLineDevice {
public:
    TCOM_D();
    QString ClassName() const override { return QStringLiteral("TCOM_D"); }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void readFromStream(ValueReader &reader) override;
    QString Praefix() const override { return QStringLiteral("COMD"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("COM"); }

    // A base address of older files (a UART's) as a COM number.
    static int ComFromStoredAddress(int address);
};

class TCOM_DOutPort : public TDOutPort {
public:
    explicit TCOM_DOutPort(TCOM_D &owner);
    QString ClassName() const override { return QStringLiteral("TCOM_DOutPort"); }
    void MachEsJetzt() override;

private:
    TCOM_D &m_owner;
};

class TCOM_DInPort : public TDInPort {
public:
    explicit TCOM_DInPort(TCOM_D &owner);
    QString ClassName() const override { return QStringLiteral("TCOM_DInPort"); }
    void MachEsJetzt() override;

private:
    TCOM_D &m_owner;
};
