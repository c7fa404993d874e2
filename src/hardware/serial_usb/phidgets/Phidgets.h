#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/BoxLoss.h"
#include <vector>

class TPhidgets;

// The device types, each a class of its own.
enum class PhidgetType : uint8_t { InterfaceKit = 0, Accelerometer, Temperature, RFID, Servo, Encoder };

// A port of a Phidgets device; its pins are made again for the count the
// device reports (numbers from 0).
class TPhidgets_Port : public TIOPort {
public:
    void SetPinCount(int count);

protected:
    explicit TPhidgets_Port(TPhidgets &owner) : m_owner(owner) {}
    virtual void AddPinNumber(int n) = 0;
    // The read call of the type and its wait; false when the device failed.
    bool ReadDevice();
    bool Active() const;
    TPhidgets &m_owner;
};

// Digital outputs (InterfaceKit) or servo motors.
class TPhidgets_DOutPort : public TPhidgets_Port {
public:
    explicit TPhidgets_DOutPort(TPhidgets &owner);
    QString ClassName() const override { return QStringLiteral("TPhidgets_DOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

protected:
    void AddPinNumber(int n) override;
};

class TPhidgets_DInPort : public TPhidgets_Port {
public:
    explicit TPhidgets_DInPort(TPhidgets &owner);
    QString ClassName() const override { return QStringLiteral("TPhidgets_DInPort"); }
    void MachEsJetzt() override;

protected:
    void AddPinNumber(int n) override;
};

// Sensor values, accelerations, temperatures, servo or encoder positions.
class TPhidgets_Sensors : public TPhidgets_Port {
public:
    explicit TPhidgets_Sensors(TPhidgets &owner);
    QString ClassName() const override { return QStringLiteral("TPhidgets_Sensors"); }
    void MachEsJetzt() override;

protected:
    void AddPinNumber(int n) override;
};

// A Phidgets USB device through the maker's library; the base address holds
// the serial number (0: the first device of the type). Its pins follow what
// the device reports whenever the settings are applied (dialog, stand-alone
// settings); a record keeps the pins it was saved with, so reading a project
// or cancelling a dialog never asks the device.
class TPhidgets : public TIOInterface, public TMakerLibraryUser {
public:
    QString ClassName() const override;
    TConnection Connection() const override { return TConnection::USB; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    int ShowKonfigDialog() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override;
    QString BiboName() const override;
    QString Beschriftung() const override;
    std::vector<MakerLibrary *> UsedLibraries() const override;

    // Loads the library; without it the missing-driver warning and false.
    bool CheckDriver();
    // Asks the device for its numbers of outputs, inputs and sensors and
    // makes the pins for them; nothing while the library is not loaded.
    void ProbeLayout();

    PhidgetType Type() const { return m_type; }
    void *Handle() const { return m_handle; }
    bool Active() const { return m_opened && !m_loss.Lost(); }
    void Lose() { m_loss.Lose(Name, QStringLiteral("USB")); }
    TPhidgets_DOutPort *Outputs() const { return m_outputs; }
    TPhidgets_DInPort *Inputs() const { return m_inputs; }
    TPhidgets_Sensors &Sensors() const { return *m_sensors; }

protected:
    explicit TPhidgets(PhidgetType type);

private:
    // The open call of the type.
    int32_t Open(void **handle, int32_t serial) const;

    PhidgetType m_type;
    void *m_handle = nullptr;
    bool m_opened = false;
    TBoxLoss m_loss;
    TPhidgets_DOutPort *m_outputs = nullptr;
    TPhidgets_DInPort *m_inputs = nullptr;
    TPhidgets_Sensors *m_sensors = nullptr;
};

class TPhidgets_IFK : public TPhidgets {
public:
    TPhidgets_IFK() : TPhidgets(PhidgetType::InterfaceKit) {}
};
class TPhidgets_ACCEL : public TPhidgets {
public:
    TPhidgets_ACCEL() : TPhidgets(PhidgetType::Accelerometer) {}
};
class TPhidgets_TEMP : public TPhidgets {
public:
    TPhidgets_TEMP() : TPhidgets(PhidgetType::Temperature) {}
};
class TPhidgets_RFID : public TPhidgets {
public:
    TPhidgets_RFID() : TPhidgets(PhidgetType::RFID) {}
};
class TPhidgets_Servo : public TPhidgets {
public:
    TPhidgets_Servo() : TPhidgets(PhidgetType::Servo) {}
};
class TPhidgets_Encoder : public TPhidgets {
public:
    TPhidgets_Encoder() : TPhidgets(PhidgetType::Encoder) {}
};
