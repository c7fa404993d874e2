/*
 * Registers the six gate classes under the names their ClassName() returns, then passes the same
 * registry to each other logic family's registration function, in a fixed order.
 */
#include "components/logic/LogicClasses.h"
#include "components/logic/AnalogClasses.h"
#include "components/logic/ArithmeticClasses.h"
#include "components/logic/ControlClasses.h"
#include "components/logic/LogicGates.h"
#include "components/logic/RoutingClasses.h"
#include "components/logic/StorageClasses.h"
#include "components/logic/DigitalBasicClasses.h"

void RegisterLogicClasses(ClassRegistry &registry)
{
    registry.Register<TBTInverter>(QStringLiteral("TBTInverter"));
    registry.Register<TBTAnd>(QStringLiteral("TBTAnd"));
    registry.Register<TBTOr>(QStringLiteral("TBTOr"));
    registry.Register<TBTNand>(QStringLiteral("TBTNand"));
    registry.Register<TBTNor>(QStringLiteral("TBTNor"));
    registry.Register<TBTExor>(QStringLiteral("TBTExor"));
    // The families after the gates follow in this order: digital basics, storage, arithmetic,
    // analog, routing, control.
    RegisterDigitalBasicClasses(registry);
    RegisterStorageClasses(registry);
    RegisterArithmeticClasses(registry);
    RegisterAnalogClasses(registry);
    RegisterRoutingClasses(registry);
    RegisterControlClasses(registry);
}
