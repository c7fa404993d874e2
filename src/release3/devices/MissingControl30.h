#pragma once
#include <QString>

// The warnings of the devices that work through a maker's ActiveX control
// when the control is not there (it never is on this system): the form does
// not open and the device keeps its settings.
namespace MissingControl30 {

enum class Device { VoltcraftADUSB, BMCPC20 };

QString Caption(Device device);
// In the current language.
QString Text(Device device);
// The warning box (IoPorts::ShowWarning).
void Warn(Device device);

} // namespace MissingControl30
