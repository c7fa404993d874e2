#pragma once
#include <QString>

// What the user reads, once per run, when a device goes away while a run
// uses it (a USB adapter pulled out, a meter switched off at its USB end):
// the device is no longer polled, the run and the other devices go on.
// `where` names the connection ("COM 3", "USB").
QString LostDeviceText(const QString &deviceName, const QString &where);
