#pragma once
#include "release3/DeviceDialogs30.h"

// A device that brings a dialog of its own (the serial send and receive
// component, the LCD): the form runs the device's own dialog sequence, the
// device captioning it (the serial component by its kind, the LCD by its
// name) and restoring itself when it is not confirmed.
class TOwnDeviceDlg30 : public TDeviceKonfigDlg30 {
public:
    ~TOwnDeviceDlg30() override;

    void GetKonfigData(TIOInterface &device) override;
    int ShowKonfigDialog(TIOInterface &device) override;
    void ApplyKonfig(TIOInterface &device) override;
    void RestoreKonfig(TIOInterface &device) override;

protected:
    void SetCaption(const QString &) override {}
    int ShowModal() override { return 2; }

private:
    TIOInterface *m_device = nullptr;
};
