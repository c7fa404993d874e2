#pragma once
#include <QString>
#include <vector>

// What the user reads when a device's hardware cannot be opened at the
// start of a run (a COM port whose device file is missing, a USB box that
// is not plugged in, a maker's library that is not installed): the device
// name, where it was sought ("COM 5", "USB", a device file) and what the
// system said (left out when empty), and that the run goes on without the
// device. Devices tell it once per run (TIOInterface::ReportUnopened).
QString UnopenedDeviceText(const QString &deviceName, const QString &where, const QString &reason);

// One device's report at a start: the device, where it was sought and the
// reason, or a text of its own (`whole`: a link whose peer cannot be named).
struct UnopenedDevice {
    QString deviceName;
    QString where;
    QString reason;
    QString whole;
};

// The reports of one start in one message. A single report reads as its
// own text (UnopenedDeviceText); several name each device with its
// connection, the devices that share a reason (the same missing library)
// together with that reason once, in the order they came.
QString UnopenedDevicesText(const std::vector<UnopenedDevice> &devices);

// The reports of the devices as they start, told together: between the
// outermost Begin() and its End() (a run's start, the restart after a
// dialog) they gather, and End() tells them in one message
// (RunMessages::Report), so a start shows one box however many devices
// failed. Outside a start a report is told at once.
namespace StartReports {

void Begin();
void End();
bool Gathering();
void Add(const UnopenedDevice &device);

} // namespace StartReports

// The reason when the system finds no such device (a box not plugged in,
// no board at that address).
QString DeviceNotFoundText();

// The reason when a maker's library answers an open with an error code.
QString LibraryErrorText(int code);

// The reason for a device file that cannot be opened: the file and the
// system's reason for the error number, in the current language.
QString DeviceFileError(const QString &path, int errorNumber);
