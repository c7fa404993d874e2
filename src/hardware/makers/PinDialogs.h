#pragma once
#include <QString>
#include <functional>
#include <memory>

class IPinEditPort;
class PropertyDialog;
class TIOInterface;
class TIOPort;
class TPin;

// The per-pin dialogs of devices: the "Pins & Ports" editor's configure
// button opens a small property dialog for the pin shown.
namespace PinDialogs {

// The device's port that the pins editor shows as `view`; nullptr when none.
TIOPort *PortOfView(TIOInterface &device, IPinEditPort &view);
// Hands the configure handler to the device's property dialog (call after
// the base getKonfigData); the handler gets the real port and pin index.
void SetConfigure(TIOInterface &device, std::function<void(TIOPort &port, int pin)> configure);
// The same for the text of a pin's range line.
void SetInfo(TIOInterface &device, std::function<QString(TIOPort &port, int pin)> info);
// A pin's own dialog: captioned with its comment, help topic 0, no pins
// button.
std::unique_ptr<PropertyDialog> ForPin(const TPin &pin);

} // namespace PinDialogs
