#pragma once
#include "hardware/IOInterface.h"
#include "release3/DeviceDialogs30.h"
#include "release3/widgets/Dialog30.h"
#include <memory>

// A release-3.0 device's own form. The dialog class derives from
// TDeviceDlg30<Device> and gives what it shows and reads back; the hardware
// host runs the sequence (EditHardware30): made, filled, shown captioned
// with the device's name, read back on OK, restored otherwise, freed. One
// line registers it for its device class (Release3Dialogs.cpp):
//
//   DeviceDialogs30().Register(QStringLiteral("TSios"), DeviceForm<TSios, TSiosDlg>);
template <class Device>
class TDeviceDlg30 : public TDialog30, public TDeviceKonfigDlg30 {
public:
    explicit TDeviceDlg30(QWidget *parent = nullptr) : TDialog30(parent) {}

    // The device's settings and pins into the form (the device's fill).
    virtual void Fill(Device &device) = 0;
    // The form back into the device (its read-back); OK only.
    virtual void ReadBack(Device &device) = 0;

    void GetKonfigData(TIOInterface &device) override
    {
        if (auto *d = dynamic_cast<Device *>(&device))
            FillBlocked(*this, [&] { Fill(*d); });
    }
    void ApplyKonfig(TIOInterface &device) override
    {
        if (auto *d = dynamic_cast<Device *>(&device))
            ReadBack(*d);
        TDeviceKonfigDlg30::ApplyKonfig(device);
    }

protected:
    void SetCaption(const QString &caption) override { setWindowTitle(caption); }
    int ShowModal() override { return exec(); }
};

// The maker of a device's form for its registration line.
template <class Device, class Dialog>
std::unique_ptr<TDeviceKonfigDlg30> DeviceForm()
{
    return std::make_unique<Dialog>();
}
