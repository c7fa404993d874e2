#pragma once
#include <QString>
#include <QStringList>

// The device list of the boxes on makers' device files: "Kein", then
// "<name> #1" .. "<name> #9".
QStringList UsbDeviceFileList(const QString &name);
