/*
 * Wraps calls on a BMC control so that a null control or a raised DispatchError becomes an empty
 * answer or false, and the driver simply carries on. OpenDevice and CloseDevice bracket a run:
 * opening reports through the device when it fails, and closing only reaches a control that
 * exists.
 */
#include "hardware/cards/bmc/BMCControl.h"
#include "hardware/IOInterface.h"
#include "hardware/cards/bmc/BMCControls.h"

namespace BMCControl {

std::optional<QVariant> Get(DispatchControl *control, int dispId, const QVariantList &index)
{
    if (!control)
        return std::nullopt;
    try {
        return control->Get(dispId, index);
    } catch (const DispatchError &) {
        return std::nullopt;
    }
}

bool Put(DispatchControl *control, int dispId, const QVariantList &index, const QVariant &value)
{
    if (!control)
        return false;
    try {
        control->Put(dispId, index, value);
        return true;
    } catch (const DispatchError &) {
        return false;
    }
}

bool Call(DispatchControl *control, int dispId)
{
    if (!control)
        return false;
    try {
        // The control's Call takes its argument list by non-const reference, so the empty list has
        // to be a named variable.
        QVariantList none;
        control->Call(dispId, none);
        return true;
    } catch (const DispatchError &) {
        return false;
    }
}

bool SetProperty(DispatchControl *control, const QString &name, const QVariant &value)
{
    if (!control)
        return false;
    try {
        control->SetProperty(name, value);
        return true;
    } catch (const DispatchError &) {
        return false;
    }
}

void OpenDevice(TIOInterface &device, DispatchControl *control, const QString &name)
{
    // Without a control, the library's problem is used as the reason, and the device is reported
    // unopened even when that problem text is empty.
    const QString problem = control ? control->OpenDevice(name) : BMCControls::LibraryProblem();
    if (!problem.isEmpty() || !control)
        device.ReportUnopened(name, problem);
}

void CloseDevice(DispatchControl *control)
{
    if (control)
        control->CloseDevice();
}

} // namespace BMCControl
