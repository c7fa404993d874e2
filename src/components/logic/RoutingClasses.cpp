/*
 * Registers the routing components with the class registry, each under a string spelled exactly as
 * its class name. Only the I2C master carries an edition argument, Release40Only; every other
 * class is registered without one.
 */
#include "components/logic/RoutingClasses.h"
#include "components/logic/BT_Addierer.h"
#include "components/logic/BT_AnalogMux.h"
#include "components/logic/BT_Bustreiber.h"
#include "components/logic/BT_I2C_Master.h"
#include "components/logic/Bt_mux.h"

void RegisterRoutingClasses(ClassRegistry &registry)
{
    // The one registration here with an edition argument; the registry decides what Release40Only
    // means for the class.
    registry.Register<TBT_I2C_Master>(QStringLiteral("TBT_I2C_Master"), Editions::Release40Only);
    // From here on the lines keep the order that the header names, which is the order the main
    // window uses.
    registry.Register<TBTAnalogMux>(QStringLiteral("TBTAnalogMux"));
    registry.Register<TBTAnalogDemux>(QStringLiteral("TBTAnalogDemux"));
    // Each multiplexer and demultiplexer width is its own class and needs its own entry; the
    // demultiplexers follow the multiplexers, from 2 up to 16.
    registry.Register<TBTMUX2>(QStringLiteral("TBTMUX2"));
    registry.Register<TBTMUX4>(QStringLiteral("TBTMUX4"));
    registry.Register<TBTMUX8>(QStringLiteral("TBTMUX8"));
    registry.Register<TBTMUX16>(QStringLiteral("TBTMUX16"));
    registry.Register<TBTDMUX2>(QStringLiteral("TBTDMUX2"));
    registry.Register<TBTDMUX4>(QStringLiteral("TBTDMUX4"));
    registry.Register<TBTDMUX8>(QStringLiteral("TBTDMUX8"));
    registry.Register<TBTDMUX16>(QStringLiteral("TBTDMUX16"));
    registry.Register<TBTBustreiber>(QStringLiteral("TBTBustreiber"));
    registry.Register<TBTAdressdekoder>(QStringLiteral("TBTAdressdekoder"));
    // The adders and comparators come last, each width again registered under its own name.
    registry.Register<TBTADD2>(QStringLiteral("TBTADD2"));
    registry.Register<TBTADD4>(QStringLiteral("TBTADD4"));
    registry.Register<TBTADD8>(QStringLiteral("TBTADD8"));
    registry.Register<TBTVGL4>(QStringLiteral("TBTVGL4"));
    registry.Register<TBTVGL8>(QStringLiteral("TBTVGL8"));
}
