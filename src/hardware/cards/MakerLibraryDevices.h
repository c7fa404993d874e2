#pragma once
#include <QStringList>

// Registers the devices reached through makers' libraries and controls
// (LabJack, WASCO, PMD and RedLab, Meilhaus, BMC) with the device registry
// and the supported-devices table.
void RegisterMakerLibraryDevices();

// Their class names, in registration order.
const QStringList &MakerLibraryDeviceClasses();
