#include "hardware/serial_usb/ComBoxDevices.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"

void RegisterComBoxDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    if (!registry.Register<TComByteSenden>(QStringLiteral("TComByteSenden")))
        return; // registered already
    registry.Register<TComBytefolgeSenden>(QStringLiteral("TComBytefolgeSenden"));
    registry.Register<TComZahlSenden>(QStringLiteral("TComZahlSenden"));
    registry.Register<TComByteEmpfangen>(QStringLiteral("TComByteEmpfangen"));
    registry.Register<TComZahlEmpfangen>(QStringLiteral("TComZahlEmpfangen"));
    registry.Register<TComControl>(QStringLiteral("TComControl"));
    registry.Register<TComStringSenden>(QStringLiteral("TComStringSenden"));
    registry.Register<TComStringEmpfangen>(QStringLiteral("TComStringEmpfangen"));
}
