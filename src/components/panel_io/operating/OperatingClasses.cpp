/*
 * Registers each operating component class with the class registry under its class name, so a
 * project record that names the class can be turned back into an object.
 */
#include "components/panel_io/operating/OperatingClasses.h"
#include "components/panel_io/operating/BT_Joystick.h"
#include "components/panel_io/operating/BT_Poti.h"
#include "components/panel_io/operating/BT_Schalter.h"

void RegisterOperatingClasses(ClassRegistry &registry)
{
    registry.Register<TBTTaster>(QStringLiteral("TBTTaster"));
    registry.Register<TBTSchalter>(QStringLiteral("TBTSchalter"));
    registry.Register<TBTDPoti>(QStringLiteral("TBTDPoti"));
    registry.Register<TBTDSlider>(QStringLiteral("TBTDSlider"));
    registry.Register<TBTPoti>(QStringLiteral("TBTPoti"));
    registry.Register<TBTSlider>(QStringLiteral("TBTSlider"));
    registry.Register<TBTAnalogSchalter>(QStringLiteral("TBTAnalogSchalter"));
    registry.Register<TBTAnalogSchalter2>(QStringLiteral("TBTAnalogSchalter2"));
    registry.Register<TBTAnalogTaster>(QStringLiteral("TBTAnalogTaster"));
    registry.Register<TBTAnalogTaster2>(QStringLiteral("TBTAnalogTaster2"));
    // The joystick and thumbwheel carry Editions::Release40Only; the other ten classes register
    // without an edition argument.
    registry.Register<TBTJoyst>(QStringLiteral("TBTJoyst"), Editions::Release40Only);
    registry.Register<TBTRaendel>(QStringLiteral("TBTRaendel"), Editions::Release40Only);
}
