/*
 * Routes the hardware requests of the sheet and the settings code to the device driver of a host
 * component. Each per-component call first finds the driver through DeviceOf. It does nothing for
 * components that have no driver. The start bracketing goes to the shared start reports.
 */
#include "hardware/HardwareServices.h"
#include "core/model/ClassRegistry.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceReports.h"

namespace {
// Null for anything that is not a TBTHardware, and for a host whose Driver() is null; every method
// below relies on this test.
TIOInterface *DeviceOf(const TIOBauteil &component)
{
    const auto *host = dynamic_cast<const TBTHardware *>(&component);
    return host ? host->Driver() : nullptr;
}
} // namespace

HardwareServices &HardwareServices::Instance()
{
    // Function-local static: it is built on the first call and shared by every caller after that.
    static HardwareServices services;
    return services;
}

bool HardwareServices::IsHardware(const TIOBauteil &component) const { return DeviceOf(component) != nullptr; }

void HardwareServices::SetStepCallback(TIOBauteil &component, std::function<void()> step)
{
    TIOInterface *device = DeviceOf(component);
    if (!device)
        return;
    // The device and each of its ports get the same callback, since every port's own Delay loop
    // calls its own OnWaitStep.
    device->OnWaitStep = step;
    for (auto &port : device->Ports)
        port->OnWaitStep = step;
}

void HardwareServices::Prepare(TIOBauteil &component)
{
    if (TIOInterface *device = DeviceOf(component))
        device->Prepare();
}

void HardwareServices::StartBegins() { StartReports::Begin(); }

void HardwareServices::StartEnds() { StartReports::End(); }

void HardwareServices::WriteSettings(TIOBauteil &component, IniFile &ini, const QString &section)
{
    if (TIOInterface *device = DeviceOf(component))
        device->WriteSettings(ini, section);
}

void HardwareServices::ReadSettings(TIOBauteil &component, IniFile &ini, const QString &section)
{
    if (TIOInterface *device = DeviceOf(component))
        device->ReadSettings(ini, section);
}

void RegisterHardwareClasses(ClassRegistry &registry)
{
    registry.Register<TBTHardware>(QStringLiteral("TBTHardware"));
    registry.SetLegacyHook(CreateLegacyHardwareHost);
}
