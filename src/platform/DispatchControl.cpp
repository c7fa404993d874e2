/*
 * Keeps the test-installed factory and the makers' factories in function-local statics. Create
 * asks only the installed one when it is set, else each maker in the order added.
 */
#include "platform/DispatchControl.h"
#include <vector>

namespace {
DispatchControls::Factory &InstalledDispatchFactory()
{
    static DispatchControls::Factory factory;
    return factory;
}

std::vector<DispatchControls::Factory> &MakersDispatchFactories()
{
    static std::vector<DispatchControls::Factory> factories;
    return factories;
}
} // namespace

namespace DispatchControls {

std::unique_ptr<DispatchControl> Create(const QString &classId)
{
    // A set installed factory answers alone, even with nullptr; the makers are then never asked.
    if (const Factory &factory = InstalledDispatchFactory())
        return factory(classId);
    for (const Factory &maker : MakersDispatchFactories())
        if (std::unique_ptr<DispatchControl> control = maker(classId))
            return control;
    return nullptr;
}

void Install(Factory factory) { InstalledDispatchFactory() = std::move(factory); }

void AddMaker(Factory factory)
{
    if (factory)
        MakersDispatchFactories().push_back(std::move(factory));
}

} // namespace DispatchControls
