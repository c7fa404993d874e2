#pragma once
#include <QStringList>

// The devices reached through I/O ports (parallel port, 8255, port
// registers, Kolter and ELV cards, boxes on a COM port's UART registers):
// their classes in the device registry and their rows in the table of
// supported devices. Called once at start; a second call changes nothing.
void RegisterPortIoDevices();

// Their class names in registration order.
const QStringList &PortIoDeviceClasses();
