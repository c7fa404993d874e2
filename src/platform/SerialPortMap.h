#pragma once
#include <QString>
#include <QStringList>

// Which device file a COM number opens. Files keep their COM numbers; the
// program's "Settings\SERIAL.INI" maps them, section "Ports", key "COMn",
// for USB adapters ("COM3=/dev/ttyUSB0"). Without an entry COMn is
// /dev/ttyS<n-1>.
namespace SerialPortMap {

constexpr int kMaxCom = 31;

QString DefaultPath(int com);
// The mapped path of COM n (1 .. kMaxCom); empty outside the range.
QString DevicePath(int com);
// Stores a mapping in the settings file (an empty path removes it). False
// when the file cannot be written.
bool SetDevicePath(int com, const QString &path);
// The serial device files of this machine (/dev/ttyS*, /dev/ttyUSB*,
// /dev/ttyACM*), sorted, for the dialogs' device lists.
QStringList AvailableDevices();
// The settings file: "Settings/SERIAL.INI" in the program folder.
QString FileName();
// Tests point the map at a file of their own; empty restores the default.
void SetFileName(const QString &path);

} // namespace SerialPortMap
