#pragma once
#include <QString>

// The warnings of the devices that work through a maker's control when the
// control is not there (the AD-USB boxes' never is on this system; BMC's
// stand on the maker's library libad4): the form does not open and the
// device keeps its settings.
namespace MissingControl30 {

enum class Device { VoltcraftADUSB, BMCPC20 };

QString Caption(Device device);
// In the current language.
QString Text(Device device);
// The warning box (IoPorts::ShowWarning).
void Warn(Device device);

// What every BMC device's warning says: the maker's library is missing,
// named by the shared object the program looks for.
QString BmcLibraryText();

} // namespace MissingControl30
