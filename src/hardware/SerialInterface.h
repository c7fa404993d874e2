#pragma once
#include "hardware/Comm.h"
#include "hardware/IOInterface.h"
#include <algorithm>
#include <array>

// The program-wide serial port objects, one per COM number 0 .. 31. Devices
// on one number share its object; each device counts as a user, and the
// object goes with its last user (a device moving to another number no
// longer takes the object from the devices that stay).
class ComPorts {
public:
    static constexpr int kCount = 32;
    // The COM numbers the installed edition takes (0 .. Available() - 1;
    // release 3.0: 20).
    static int Available();
    // The highest COM number a list offers: a device's "COM" row and the
    // hardware overview offer COM 1 .. 19, the COM protocol dialog COM 1 ..
    // 30; none more than the edition takes.
    static int HighestListed(int listHighest) { return std::min(listHighest, Available() - 1); }
    static constexpr int kDeviceRowHighest = 19;
    static constexpr int kProtocolDialogHighest = 30;
    static constexpr int kReadBufferSize = 16000;

    // The object of COM n, made when missing (`created` tells); counts a user.
    static TCate &Acquire(int n, bool *created = nullptr);
    static void Release(int n);
    // The object of COM n without counting; nullptr when there is none.
    static TCate *Get(int n);
    static int Users(int n);
    // Closes and frees every object (the main window does it at start and at
    // close). Devices that still hold an object of the old table take a new
    // one when they next need it.
    static void Clear();
    // Counts the Clear calls; a device's hold is valid within one of them.
    static uint64_t Generation();

private:
    struct Entry {
        std::unique_ptr<TCate> comm;
        int users = 0;
    };
    static std::array<Entry, kCount> &Table();
};

// A device on a COM port. Derived devices set their fixed line settings in
// SetLineParams and keep their COM number in their own record (read it,
// then SetComPort):
//
//   class TMyMeter : public TSerialInterface {
//       void SetLineParams() override {
//           Comm().SetBaudRate(TCustomComm::br9600); Comm().SetDatabits(TCustomComm::db8); ...
//       }
//   };
class TSerialInterface : public TIOInterface {
public:
    TSerialInterface();
    ~TSerialInterface() override;

    QString ClassName() const override { return QStringLiteral("TSerialInterface"); }
    TConnection Connection() const override { return TConnection::COM; }

    void ResetPins() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    void UpdateInfo() override;
    void UpdatePorts() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;

    // The device's fixed line settings on Comm(); the base closes the port.
    virtual void SetLineParams();

    // The shared port object of the current COM number.
    TCate &Comm();
    // Moves the device to COM n (0 none .. 31); other numbers are ignored.
    void SetComPort(int n);

    int16_t ComNumber = 0;
    QStringList ComList;
    int32_t ComIndex = 0;
    // The device file of the chosen COM number, as the dialog shows it.
    QString DevicePath;

protected:
    // The "COM" row and the device file row of the property dialog (what
    // getKonfigData adds after the snapshot); devices with rows of their own
    // before them call it themselves.
    void AddComRows();

private:
    bool HoldsComm() const;
    bool m_holdsComm = false;
    uint64_t m_holdGeneration = 0;
    QString m_shownDevicePath;
};

// A port of a serial device; it reaches the device's shared port object.
class TSerialPort : public TIOPort {
public:
    QString ClassName() const override { return QStringLiteral("TSerialPort"); }
    TCate *Comm = nullptr;
};

class TSerialDOutPort : public TSerialPort {
public:
    TSerialDOutPort();
    QString ClassName() const override { return QStringLiteral("TSerialDOutPort"); }
};

class TSerialDInPort : public TSerialPort {
public:
    TSerialDInPort();
    QString ClassName() const override { return QStringLiteral("TSerialDInPort"); }
};

// "Kein" (in the current language), then "COM 1" .. "COM 19".
QStringList SerialComChoices();
