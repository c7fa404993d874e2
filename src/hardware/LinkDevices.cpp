#include "hardware/LinkDevices.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/tcp/TCP.h"

void RegisterLinkDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    registry.Register<TTCP>(QStringLiteral("TTCP"));
}
