/*
 * Registers every driver family's devices in a fixed order, calling each family's registration
 * function once.
 */
#include "hardware/AllDevices.h"
#include "hardware/LinkDevices.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/serial_usb/ComBoxDevices.h"
#include "hardware/serial_usb/MeterDevices.h"
#include "hardware/serial_usb/UsbBoxDevices.h"

void RegisterAllDevices()
{
    RegisterLinkDevices();
    RegisterPortIoDevices();
    RegisterMakerLibraryDevices();
    RegisterMeterDevices();
    RegisterComBoxDevices();
    RegisterUsbBoxDevices();
}
