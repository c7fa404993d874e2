#pragma once
#include <QString>

// The names BMC's library opens the modules and the card by: the name of
// the kind, a colon and the card number ("usb-pio:2", "pc20:1"). The names
// of the kinds are rows of "Settings/BMC.INI" in the program folder
// (section "Devices", the key the model's name); a missing or empty row
// gives the default.
namespace BMCDeviceNames {

enum class Kind { MemADDA, UsbAD12, MemADfo, MemPIO, UsbPIO, PC20 };

// The key of the kind's row ("meM-ADDA") and its default name ("memadda").
QString Key(Kind kind);
QString DefaultName(Kind kind);
// The row of the settings file, else the default.
QString KindName(Kind kind);
// The device of one card of the kind.
QString Device(Kind kind, int card);

// The settings file (an absolute path).
QString SettingsFileName();

} // namespace BMCDeviceNames
