#include "hardware/serial_usb/MeterDevices.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"

void RegisterMeterDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    registry.Register<TDMMInterface>(QStringLiteral("TDMMInterface"));
    registry.Register<THygrotecInterface>(QStringLiteral("THygrotecInterface"));
    registry.Register<TSartoriusInterface>(QStringLiteral("TSartoriusInterface"));
    registry.Register<THID_DMM>(QStringLiteral("THID_DMM"));
}
