#pragma once
#include "core/library/BiboGenerator.h"
#include "hardware/BTHardware.h"
#include <memory>

class DeviceRegistry;

// Hardware devices in the component library: each registered device class
// with a library group is an entry of that group, a host holding a new
// device of the class.
namespace HardwareLibrary {

// A host around a new device of a registered class, or nullptr for an
// unknown class (the quick search places devices by class name).
std::unique_ptr<TBTHardware> CreateHost(const QString &deviceClass);

// The library entries of every device with a group, in registration order.
BiboGenerator::HostedEntries Entries(const DeviceRegistry &registry);
BiboGenerator::HostedEntries Entries();

} // namespace HardwareLibrary
