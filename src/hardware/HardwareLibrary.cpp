/*
 * Turns registered device classes into component hosts: HostFor asks the registry for a device of
 * the installed edition and wraps it in a TBTHardware, and Entries pairs each class that has a
 * group with a factory that does this on demand.
 */
#include "hardware/HardwareLibrary.h"
#include "hardware/DeviceRegistry.h"

namespace HardwareLibrary {
namespace {

std::unique_ptr<TBTHardware> HostFor(const DeviceRegistry &registry, const QString &deviceClass)
{
    std::unique_ptr<TIOInterface> device = registry.Create(deviceClass);
    if (!device)
        return nullptr;
    return MakeBauteil<TBTHardware>(std::move(device));
}

} // namespace

std::unique_ptr<TBTHardware> CreateHost(const QString &deviceClass)
{
    return HostFor(DeviceRegistry::Instance(), deviceClass);
}

BiboGenerator::HostedEntries Entries(const DeviceRegistry &registry)
{
    BiboGenerator::HostedEntries entries;
    for (const QString &name : registry.ClassNames()) {
        const int group = registry.LibraryGroup(name);
        if (group != DeviceRegistry::kNoLibrary)
            entries.push_back({group, [&registry, name] { return std::unique_ptr<TBauteil>(HostFor(registry, name)); }});
    }
    return entries;
}

BiboGenerator::HostedEntries Entries()
{
    return Entries(DeviceRegistry::Instance());
}

} // namespace HardwareLibrary
