#pragma once
#include "components/panel_io/RunMessages.h"
#include "hardware/IOInterface.h"
#include "platform/HidDevices.h"
#include <memory>
#include <vector>

// One entry of the HID device list: the device to use is kept by vendor id,
// product id and instance number (the n-th present device of that pair), so
// that it is found again after re-plugging or on another machine.
struct TDeviceInfo {
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    QString Path;
    QString Text;
    uint16_t Instance = 0;
};

// A port of a HID device; the interface hands it the open device (nullptr
// while none is open).
class THIDPort : public TIOPort {
public:
    QString ClassName() const override { return QStringLiteral("THIDPort"); }
    virtual void SetHandle(HidDevice *device) { Device = device; }
    HidDevice *Device = nullptr;
};

// The base of devices on HID connections (USB meters, boxes): the list of
// present HID devices (entry 0 is "none"), the choice of one by vendor id,
// product id and instance, and the open device during a run, which the
// ports get through THIDPort::SetHandle. The instance number is kept in the
// base address (records, "DeviceIndex" of the settings file).
//
// A device that is not present leaves the run without it, silently; one
// that is present but refuses to open (no access rights: see the udev rule
// in DEVELOPERS.md) and one that goes away during a run are reported once
// per run.
class THIDInterface : public TIOInterface {
public:
    THIDInterface();
    ~THIDInterface() override;

    QString ClassName() const override { return QStringLiteral("THIDInterface"); }
    TConnection Connection() const override { return TConnection::USB; }

    // Builds the list again from the present devices.
    void EnumerateDevices();
    // The list index of the chosen device: the instance-th entry with its
    // vendor and product id; 0 when there is none.
    int FindDevice(const TDeviceInfo &chosen) const;
    // Takes the entry at `index` as the chosen device, with its instance
    // number (0 for the "none" entry).
    void ChooseDevice(int index);
    // Opens the device when none is open; true when one is open afterwards.
    bool OpenDevice(const QString &path);
    void CloseDevice();
    HidDevice *Handle() const { return m_device.get(); }
    // The open device failed (it went away): closed, reported once per run.
    void DeviceLost();

    void Prepare() override;
    void SimStart() override;
    void SimStop() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;

    std::vector<TDeviceInfo> Devices;
    TDeviceInfo Chosen;

protected:
    // Hands the open device (or nullptr) to every HID port.
    void HandToPorts();
    TRunReport Report;

private:
    void ClearDeviceList();
    std::unique_ptr<HidDevice> m_device;
};
