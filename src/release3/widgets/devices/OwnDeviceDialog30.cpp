#include "release3/widgets/devices/OwnDeviceDialog30.h"
#include "hardware/HardwareDialog.h"
#include "hardware/IOInterface.h"

TOwnDeviceDlg30::~TOwnDeviceDlg30()
{
    if (m_device)
        m_device->KonfigDialog.reset();
}

void TOwnDeviceDlg30::GetKonfigData(TIOInterface &device)
{
    m_device = &device;
    // The form as the device makes and fills it: the edit sequence adds
    // neither a help topic nor the run-time option.
    device.KonfigDialog = device.CreateKonfigDialog();
    device.getKonfigData();
}

int TOwnDeviceDlg30::ShowKonfigDialog(TIOInterface &device) { return device.ShowKonfigDialog(); }

void TOwnDeviceDlg30::ApplyKonfig(TIOInterface &device)
{
    device.ApplyKonfig();
    TDeviceKonfigDlg30::ApplyKonfig(device);
}

void TOwnDeviceDlg30::RestoreKonfig(TIOInterface &device) { device.RestoreKonfig(); }
