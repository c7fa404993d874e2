/*
 * Connects a device's pins editor to per-pin callbacks. The handlers set in the device's property
 * dialog receive an editor view and a pin index, map the view back to the device's port through
 * PortOfView, and call the callback only for a found port and an in-range pin. ForPin builds a
 * fresh property dialog for one pin.
 */
#include "hardware/makers/PinDialogs.h"
#include "core/model/PropertyDialog.h"
#include "hardware/IOInterface.h"

namespace PinDialogs {

TIOPort *PortOfView(TIOInterface &device, IPinEditPort &view)
{
    // This is a linear search that returns the first port whose edit view is this view.
    for (auto &port : device.Ports)
        if (port->PinEditView() == &view)
            return port.get();
    return nullptr;
}

namespace {
PropertyDialog *DialogOf(TIOInterface &device)
{
    // Null when the device has no configure dialog or it has no generic one; the setters below
    // then do nothing.
    return device.KonfigDialog ? device.KonfigDialog->Generic() : nullptr;
}
} // namespace

void SetConfigure(TIOInterface &device, std::function<void(TIOPort &port, int pin)> configure)
{
    if (PropertyDialog *dialog = DialogOf(device))
        dialog->SetPinConfigure([&device, configure](IPinEditPort &view, int pin) {
            if (TIOPort *port = PortOfView(device, view); port && pin >= 0 && pin < port->PinCount())
                configure(*port, pin);
        });
}

void SetInfo(TIOInterface &device, std::function<QString(TIOPort &port, int pin)> info)
{
    if (PropertyDialog *dialog = DialogOf(device))
        dialog->SetPinInfo([&device, info](IPinEditPort &view, int pin) -> QString {
            if (TIOPort *port = PortOfView(device, view); port && pin >= 0 && pin < port->PinCount())
                return info(*port, pin);
            return {};
        });
}

std::unique_ptr<PropertyDialog> ForPin(const TPin &pin)
{
    std::unique_ptr<PropertyDialog> dialog = PropertyDialog::Create();
    dialog->SetCaption(pin.Beschreibung);
    dialog->SetHelpContext(0);
    dialog->SetPinButtonVisible(false);
    return dialog;
}

} // namespace PinDialogs
