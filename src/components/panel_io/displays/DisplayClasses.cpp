/*
 * Registers each display and indicator component with the class registry under the same class name
 * its description record carries.
 */
#include "components/panel_io/displays/DisplayClasses.h"
#include "components/panel_io/displays/BT_Displays.h"
#include "components/panel_io/displays/BT_Indicators.h"

void RegisterDisplayClasses(ClassRegistry &registry)
{
    registry.Register<TBTLed>(QStringLiteral("TBTLed"));
    registry.Register<TBTDuoLED>(QStringLiteral("TBTDuoLED"));
    // The RGB LED and the LED display are registered with Editions::Release40Only as well, unlike
    // the others.
    registry.Register<TBTRGB_LED>(QStringLiteral("TBTRGB_LED"), Editions::Release40Only);
    registry.Register<TBTLedBar>(QStringLiteral("TBTLedBar"));
    registry.Register<TBTLeuchtbalken>(QStringLiteral("TBTLeuchtbalken"));
    registry.Register<TBTZeiger>(QStringLiteral("TBTZeiger"));
    registry.Register<TBTLampe>(QStringLiteral("TBTLampe"));
    registry.Register<TBTNumDisplay>(QStringLiteral("TBTNumDisplay"));
    registry.Register<TBTLEDDisplay>(QStringLiteral("TBTLEDDisplay"), Editions::Release40Only);
    registry.Register<TBTCounter>(QStringLiteral("TBTCounter"));
    registry.Register<TBT7Segment>(QStringLiteral("TBT7Segment"));
    registry.Register<TBTHexDisplay>(QStringLiteral("TBTHexDisplay"));
    registry.Register<TBTTextDisplay>(QStringLiteral("TBTTextDisplay"));
    registry.Register<TBTASCII_Display>(QStringLiteral("TBTASCII_Display"));
}
