#pragma once
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/BoxLoss.h"
#include <memory>

class JoystickDevice;
struct JoystickPosition;
class TJoystick;

// A port of the joystick: it reads the stick on its own, at most every
// 25 ms, and only when the stick was there at the start.
class TJoystickPort {
public:
    static constexpr uint32_t kIntervalMs = 25;

protected:
    explicit TJoystickPort(TJoystick &owner) : m_owner(owner) {}
    // At the port's start: active when the interface has its stick.
    void Start();
    // The position when it is time to read; false otherwise or when the
    // stick failed (it is then reported).
    bool Read(JoystickPosition &position);

    TJoystick &m_owner;
    bool m_active = false;
    uint32_t m_last = 0;
};

// X, Y, Z from -100 to 100; Y is positive with the stick pushed forward.
class TJoystickAInPort : public TAInPort, public TJoystickPort {
public:
    explicit TJoystickAInPort(TJoystick &owner);
    QString ClassName() const override { return QStringLiteral("TJoystickAInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
};

class TJoystickDInPort : public TDInPort, public TJoystickPort {
public:
    explicit TJoystickDInPort(TJoystick &owner);
    QString ClassName() const override { return QStringLiteral("TJoystickDInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
};

// A game controller: three axes and four buttons. The base address holds
// the joystick number: 0 none, k the device "js<k-1>". The stick is opened
// at the start; each port asks it for the position on its own.
class TJoystick : public TIOInterface {
public:
    TJoystick();
    ~TJoystick() override;
    QString ClassName() const override { return QStringLiteral("TJoystick"); }
    TConnection Connection() const override { return TConnection::USB; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("JS"); }
    QString BiboName() const override { return QStringLiteral("Joystick"); }
    QString Beschriftung() const override { return QStringLiteral("Joystick"); }

    // The stick is open and has not failed in this run.
    bool HasStick() const;
    // The stick's position; false (and the stick reported) when it failed.
    bool Poll(JoystickPosition &position);

    // The dialog's list and the joystick number of each entry.
    QStringList DeviceList;
    std::vector<uint16_t> DeviceNumbers;

private:
    std::unique_ptr<JoystickDevice> m_device;
    TBoxLoss m_loss;
    int32_t m_choice = 0;
};
