#pragma once
#include <QString>
#include <QStringList>

// The settings files the device layers read from the program folder in
// either edition (beside those the edition keeps in its own settings place):
// which device file a COM number opens, which shared object stands for a
// maker's library, and by which names BMC's library knows its device kinds.
// A built program carries them along.
namespace DeviceSettingsFiles {

// Relative to the program folder.
inline QString SerialPorts() { return QStringLiteral("Settings/SERIAL.INI"); }
inline QString MakerLibraries() { return QStringLiteral("Settings/LIBRARIES.INI"); }
inline QString BmcDevices() { return QStringLiteral("Settings/BMC.INI"); }
inline QStringList All() { return {SerialPorts(), MakerLibraries(), BmcDevices()}; }

} // namespace DeviceSettingsFiles
