#include "platform/DispatchControl.h"

namespace {
DispatchControls::Factory &InstalledDispatchFactory()
{
    static DispatchControls::Factory factory;
    return factory;
}
} // namespace

namespace DispatchControls {

std::unique_ptr<DispatchControl> Create(const QString &classId)
{
    if (const Factory &factory = InstalledDispatchFactory())
        return factory(classId);
    return nullptr;
}

void Install(Factory factory) { InstalledDispatchFactory() = std::move(factory); }

} // namespace DispatchControls
