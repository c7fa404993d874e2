#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"

// A port of the ROBO Interface: it reads or writes bytes of the transfer
// area at its offset, in every step, without a library call.
class TRoboInterfacePort : public TIOPort {
public:
    uint8_t *Area = nullptr;
    int Offset = 0;

protected:
    uint16_t Word(int offset) const { return uint16_t(Area[offset] | Area[offset + 1] << 8); }
};

// Eight inputs E.. of the interface (1) or an extension module (2 .. 4).
class TRoboInterfaceDINPort : public TRoboInterfacePort {
public:
    explicit TRoboInterfaceDINPort(int number);
    QString ClassName() const override { return QStringLiteral("TRoboInterfaceDINPort%1").arg(m_number); }
    void MachEsJetzt() override;

private:
    int m_number;
};

// Eight outputs O.. (four motors).
class TRoboInterfaceDOUTPort : public TRoboInterfacePort {
public:
    explicit TRoboInterfaceDOUTPort(int number);
    QString ClassName() const override { return QStringLiteral("TRoboInterfaceDOUTPort%1").arg(m_number); }
    void MachEsJetzt() override;

private:
    int m_number;
};

class TRoboInterfaceAINPort : public TRoboInterfacePort {
public:
    TRoboInterfaceAINPort();
    QString ClassName() const override { return QStringLiteral("TRoboInterfaceAINPort"); }
    void MachEsJetzt() override;
};

// The infrared remote control's keys.
class TRoboInterfaceRFPort : public TRoboInterfacePort {
public:
    TRoboInterfaceRFPort();
    QString ClassName() const override { return QStringLiteral("TRoboInterfaceRFPort"); }
    void MachEsJetzt() override;
};

// The PWM levels 0 .. 7 of the 32 outputs, set as 0 .. 100 %.
class TRoboInterfacePWMPort1 : public TRoboInterfacePort {
public:
    TRoboInterfacePWMPort1();
    QString ClassName() const override { return QStringLiteral("TRoboInterfacePWMPort1"); }
    void MachEsJetzt() override;
    // The level byte of a percentage: clamped to 0 .. 100, times 7 / 100,
    // halves to even.
    static uint8_t Level(Extended percent);
};

class TRoboInterfaceTimerPort : public TRoboInterfacePort {
public:
    TRoboInterfaceTimerPort();
    QString ClassName() const override { return QStringLiteral("TRoboInterfaceTimerPort"); }
    void MachEsJetzt() override;
};

// A fischertechnik ROBO Interface (93293) with up to three extensions on USB
// through FTLib.dll; the base address holds the device number (0 none, k the
// k-th interface found).
class TRoboInterface : public TIOInterface, public TMakerLibraryUser {
public:
    static constexpr int kAreaSize = 0x70;

    TRoboInterface();
    QString ClassName() const override { return QStringLiteral("TRoboInterface"); }
    TConnection Connection() const override { return TConnection::USB; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    int ShowKonfigDialog() override;
    void UpdatePorts() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("ROBO Interface-"); }
    QString BiboName() const override { return QStringLiteral("fischertechnik\rROBO Interface"); }
    QString Beschriftung() const override { return QStringLiteral("ROBO Interface (93293)"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    bool CheckDriver();
    bool Connected() const { return m_connected; }

    QStringList DeviceList;

private:
    void *m_handle = nullptr;
    bool m_connected = false;
    uint8_t *m_area = nullptr;
    int32_t m_device = 0;
};
