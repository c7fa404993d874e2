#pragma once
#include "components/panel_io/RunMessages.h"
#include "hardware/serial_usb/DeviceLoss.h"

// A USB box that failed during a run (its library, USB or device-file call
// failed): reported once per run, in the current language, and not called
// again until the next start, while the run and the other devices go on.
class TBoxLoss {
public:
    // At every start.
    void Reset()
    {
        m_lost = false;
        m_report.Reset();
    }
    bool Lost() const { return m_lost; }
    // `where` names the connection ("USB", a device file).
    void Lose(const QString &deviceName, const QString &where)
    {
        if (m_lost)
            return;
        m_lost = true;
        m_report.Once(LostDeviceText(deviceName, where));
    }

private:
    bool m_lost = false;
    TRunReport m_report;
};
