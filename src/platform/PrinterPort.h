#pragma once
#include <QString>
#include <cstdint>

// The printer devices "LPT1" to "LPT3" as the kernel's line-printer driver
// offers them: "/dev/lp0" to "/dev/lp2".
namespace PrinterPort {

// The device file of printer port n (1 to 3); empty for any other number.
QString DevicePath(int n);
// Opens the device without blocking, writes one byte and closes it. False,
// with the reason in *error, when the device cannot be opened or the byte
// is not taken.
bool WriteByte(int n, uint8_t value, QString *error = nullptr);
// Tests point the devices into a folder of their own ("<folder>/lp0" ..);
// an empty text restores "/dev".
void SetDeviceFolder(const QString &folder);

} // namespace PrinterPort
