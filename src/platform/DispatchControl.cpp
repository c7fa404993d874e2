#include "platform/DispatchControl.h"

namespace {
DispatchControls::Factory &Installed()
{
    static DispatchControls::Factory factory;
    return factory;
}
} // namespace

namespace DispatchControls {

std::unique_ptr<DispatchControl> Create(const QString &classId)
{
    if (const Factory &factory = Installed())
        return factory(classId);
    return nullptr;
}

void Install(Factory factory) { Installed() = std::move(factory); }

} // namespace DispatchControls
