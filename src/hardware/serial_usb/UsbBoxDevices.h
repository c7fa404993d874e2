#pragma once
#include <QStringList>

// Registers the USB boxes and makers' library devices of this folder
// (Velleman, Phidgets, IO-Warrior, Quancom, ROBO Interface, HYGROSENS USB
// cards, the ELV FTDI boxes, Voltcraft AD-USB, SERAI and CompuLAB USB, the
// PC joystick) with the device registry and the supported-devices table.
void RegisterUsbBoxDevices();

// Their class names, in registration order.
const QStringList &UsbBoxDeviceClasses();
