/*
 * Registers the five generator and source classes under their class-name strings. The pulse and
 * ramp generators also pass Editions::Release40Only as an edition argument.
 */
#include "components/panel_io/generators/GeneratorClasses.h"
#include "components/panel_io/generators/BT_Generators.h"

void RegisterGeneratorClasses(ClassRegistry &registry)
{
    registry.Register<TBTPulse>(QStringLiteral("TBTPulse"), Editions::Release40Only);
    registry.Register<TBTVcc>(QStringLiteral("TBTVcc"));
    registry.Register<TBTRandom>(QStringLiteral("TBTRandom"));
    registry.Register<TBTFktGenerator>(QStringLiteral("TBTFktGenerator"));
    registry.Register<TBTRampenGenerator>(QStringLiteral("TBTRampenGenerator"), Editions::Release40Only);
}
