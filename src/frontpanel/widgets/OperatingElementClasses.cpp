/*
 * Registers the operating elements (switch, knobs, sliders, joystick, TFPRaendel) under their
 * class names. Four of the seven (TDPoti, TDSlider, TFPJoystick, TFPRaendel) pass
 * Editions::Release40Only.
 */
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/joystick/Joystick.h"
#include "frontpanel/widgets/knobs/Poti.h"
#include "frontpanel/widgets/sliders/Slider.h"
#include "frontpanel/widgets/switches/Schalter.h"

void RegisterOperatingElementClasses(ElementClassRegistry &registry)
{
    registry.Register<TSchalter>(QStringLiteral("TSchalter"));
    registry.Register<TPoti>(QStringLiteral("TPoti"));
    registry.Register<TDPoti>(QStringLiteral("TDPoti"), Editions::Release40Only);
    registry.Register<TSlider>(QStringLiteral("TSlider"));
    registry.Register<TDSlider>(QStringLiteral("TDSlider"), Editions::Release40Only);
    registry.Register<TFPJoystick>(QStringLiteral("TFPJoystick"), Editions::Release40Only);
    registry.Register<TFPRaendel>(QStringLiteral("TFPRaendel"), Editions::Release40Only);
}
