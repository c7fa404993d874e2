/*
 * Registers the control components with a ClassRegistry, one Register call per class, each under a
 * string that spells its class name. The classes come from the five included headers and are
 * registered in the order the declaration names them.
 */
#include "components/logic/ControlClasses.h"
#include "components/logic/BT_PT_Glieder.h"
#include "components/logic/BT_Regler.h"
#include "components/logic/BT_Relais.h"
#include "components/logic/BT_Spiel_Totzone.h"
#include "components/logic/BT_Verstaerker.h"

void RegisterControlClasses(ClassRegistry &registry)
{
    // The amplifier, trigger, both relays, sample-and-hold and analogue comparator are registered
    // with no edition argument; every other class here passes Editions::Release40Only.
    registry.Register<TBTVerstaerker>(QStringLiteral("TBTVerstaerker"));
    registry.Register<TBTGain>(QStringLiteral("TBTGain"), Editions::Release40Only);
    registry.Register<TBTOffset>(QStringLiteral("TBTOffset"), Editions::Release40Only);
    registry.Register<TBTTrigger>(QStringLiteral("TBTTrigger"));
    registry.Register<TBTRelais>(QStringLiteral("TBTRelais"));
    registry.Register<TBTRelais_2>(QStringLiteral("TBTRelais_2"));
    registry.Register<TBTSample>(QStringLiteral("TBTSample"));
    registry.Register<TBTAnalogVgl>(QStringLiteral("TBTAnalogVgl"));
    // The transfer elements, controllers, backlash and dead zone all follow in one Release40Only
    // run after the comparator.
    registry.Register<TBTPT1>(QStringLiteral("TBTPT1"), Editions::Release40Only);
    registry.Register<TBTPT2>(QStringLiteral("TBTPT2"), Editions::Release40Only);
    registry.Register<TBTDT1>(QStringLiteral("TBTDT1"), Editions::Release40Only);
    registry.Register<TBT_P_Regler>(QStringLiteral("TBT_P_Regler"), Editions::Release40Only);
    registry.Register<TBT_PI_Regler>(QStringLiteral("TBT_PI_Regler"), Editions::Release40Only);
    registry.Register<TBT_PID_Regler>(QStringLiteral("TBT_PID_Regler"), Editions::Release40Only);
    registry.Register<TBT_PD_Regler>(QStringLiteral("TBT_PD_Regler"), Editions::Release40Only);
    registry.Register<TBT_2_Punkt_Regler>(QStringLiteral("TBT_2_Punkt_Regler"), Editions::Release40Only);
    registry.Register<TBT_Spiel>(QStringLiteral("TBT_Spiel"), Editions::Release40Only);
    registry.Register<TBT_Totzone>(QStringLiteral("TBT_Totzone"), Editions::Release40Only);
}
