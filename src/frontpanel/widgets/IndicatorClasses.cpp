/*
 * Registers the indicator element classes with an element class registry. Each class goes in under
 * a name string identical to its C++ class name. Three of the sixteen (TRGBLED, TTDisplay,
 * TLEDDisplay) also pass Editions::Release40Only; the rest pass no edition. Callers may omit the
 * argument, since the header defaults it to ElementClassRegistry::Instance().
 */
#include "frontpanel/widgets/IndicatorClasses.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_7Segment.h"
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"

// Each name string is the key the registry pairs with its class, so renaming a string detaches it
// from the class it names.
void RegisterIndicatorElementClasses(ElementClassRegistry &registry)
{
    registry.Register<TPLED>(QStringLiteral("TPLED"));
    registry.Register<TDuoLED>(QStringLiteral("TDuoLED"));
    registry.Register<TRGBLED>(QStringLiteral("TRGBLED"), Editions::Release40Only);
    registry.Register<TLEDBAR>(QStringLiteral("TLEDBAR"));
    registry.Register<TLeuchtbalken>(QStringLiteral("TLeuchtbalken"));
    registry.Register<TMeter>(QStringLiteral("TMeter"));
    registry.Register<TPLampe>(QStringLiteral("TPLampe"));
    registry.Register<TCounter>(QStringLiteral("TCounter"));
    registry.Register<TNumDisplay>(QStringLiteral("TNumDisplay"));
    registry.Register<TTDisplay>(QStringLiteral("TTDisplay"), Editions::Release40Only);
    registry.Register<TLEDDisplay>(QStringLiteral("TLEDDisplay"), Editions::Release40Only);
    registry.Register<T7Segment>(QStringLiteral("T7Segment"));
    registry.Register<THexDisplay>(QStringLiteral("THexDisplay"));
    registry.Register<THexInput>(QStringLiteral("THexInput"));
    registry.Register<TASCII_Display>(QStringLiteral("TASCII_Display"));
    registry.Register<TTastatur>(QStringLiteral("TTastatur"));
}
