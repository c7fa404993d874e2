/*
 * Keeps one process-wide factory; Open asks it for a device file by name and gives nullptr while
 * it is empty.
 */
#include "platform/ControlDeviceFiles.h"

namespace {

ControlDeviceFiles::Factory &Installed()
{
    static ControlDeviceFiles::Factory factory;
    return factory;
}

} // namespace

namespace ControlDeviceFiles {

std::unique_ptr<ControlDeviceFile> Open(const QString &name) { return Installed() ? Installed()(name) : nullptr; }

void Install(Factory factory) { Installed() = std::move(factory); }

} // namespace ControlDeviceFiles
