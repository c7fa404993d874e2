#pragma once
#include "platform/DispatchControl.h"
#include <QVariant>
#include <optional>

class TIOInterface;

// Calls of a BMC control by dispatch identifier. A control that raises an
// error makes the call answer nothing; the drivers go on as if it had not
// been made (the controls are told to keep their errors to themselves).
namespace BMCControl {

std::optional<QVariant> Get(DispatchControl *control, int dispId, const QVariantList &index);
bool Put(DispatchControl *control, int dispId, const QVariantList &index, const QVariant &value);
bool Call(DispatchControl *control, int dispId);
// False when there is no control or it raised an error.
bool SetProperty(DispatchControl *control, const QString &name, const QVariant &value);

// At a run's start: opens the control's device by its name, or tells the
// device's user once in the run why it did not open (without a control:
// that libad4 is missing), naming the device.
void OpenDevice(TIOInterface &device, DispatchControl *control, const QString &name);
// At the stop: the device is closed.
void CloseDevice(DispatchControl *control);

// The step countdown of the LIBADX devices: a transfer in the first step,
// then one every 101 steps.
class TStepCountdown {
public:
    bool Due()
    {
        if (m_left > 0) {
            --m_left;
            return false;
        }
        m_left = 100;
        return true;
    }
    void Reset() { m_left = 0; }

private:
    int m_left = 0;
};

} // namespace BMCControl
