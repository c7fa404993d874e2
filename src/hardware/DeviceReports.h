#pragma once
#include <QString>

// What the user reads when a device's hardware cannot be opened at the
// start of a run (a COM port whose device file is missing, a USB box that
// is not plugged in, a maker's library that is not installed): the device
// name, where it was sought ("COM 5", "USB", a device file) and what the
// system said (left out when empty), and that the run goes on without the
// device. Devices tell it once per run (TIOInterface::ReportUnopened).
QString UnopenedDeviceText(const QString &deviceName, const QString &where, const QString &reason);

// The reason when the system finds no such device (a box not plugged in,
// no board at that address).
QString DeviceNotFoundText();

// The reason when a maker's library answers an open with an error code.
QString LibraryErrorText(int code);

// The reason for a device file that cannot be opened: the file and the
// system's reason for the error number, in the current language.
QString DeviceFileError(const QString &path, int errorNumber);
