#include "hardware/AllDevices.h"
#include "hardware/LinkDevices.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/serial_usb/MeterDevices.h"

void RegisterAllDevices()
{
    RegisterLinkDevices();
    RegisterPortIoDevices();
    RegisterMakerLibraryDevices();
    RegisterMeterDevices();
}
