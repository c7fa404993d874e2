#pragma once
#include <QStringList>

// Registers the COM send and receive components and the boxes on serial
// ports and modem lines (by class name), and their rows of the
// supported-devices table. Calling it again does nothing.
void RegisterComBoxDevices();
// Their class names in registration order.
QStringList ComBoxClassNames();
