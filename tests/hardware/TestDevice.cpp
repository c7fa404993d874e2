/*
 * Registers the loop device under the given class name while the guard lives and unregisters that
 * name when it is destroyed.
 */
#include "TestDevice.h"
#include "hardware/DeviceRegistry.h"

namespace hwtest {

ScopedLoopDevice::ScopedLoopDevice(const QString &name) : m_name(name)
{
    DeviceRegistry::Instance().Register<TLoopDevice>(name);
}

ScopedLoopDevice::~ScopedLoopDevice() { DeviceRegistry::Instance().Unregister(m_name); }

} // namespace hwtest
