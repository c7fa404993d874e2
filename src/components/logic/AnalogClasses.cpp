/*
 * Adds the analogue blocks to a class registry, each through the registry's typed Register call
 * under a name string equal to its class name.
 */
#include "components/logic/AnalogClasses.h"
#include "components/logic/BT_Analog_Delay.h"
#include "components/logic/BT_Differenzierer.h"
#include "components/logic/BT_Formel.h"
#include "components/logic/BT_Inkretment.h"
#include "components/logic/BT_Integrierer.h"
#include "components/logic/BT_Math.h"
#include "components/logic/BT_Wandler.h"

void RegisterAnalogClasses(ClassRegistry &registry)
{
    registry.Register<TBTADC>(QStringLiteral("TBTADC"));
    registry.Register<TBTDAC>(QStringLiteral("TBTDAC"));
    registry.Register<TBTFormel>(QStringLiteral("TBTFormel"));
    registry.Register<TBTIntegrierer>(QStringLiteral("TBTIntegrierer"));
    registry.Register<TBTDifferenzierer>(QStringLiteral("TBTDifferenzierer"));
    // The incrementer, the analogue delay and the maths function are passed
    // Editions::Release40Only; the five registrations above give no edition argument.
    registry.Register<TBT_Inkretment>(QStringLiteral("TBT_Inkretment"), Editions::Release40Only);
    registry.Register<TBT_AnalogDelay>(QStringLiteral("TBT_AnalogDelay"), Editions::Release40Only);
    registry.Register<TBTMath>(QStringLiteral("TBTMath"), Editions::Release40Only);
}
