/*
 * Registers the input, clock, switch timer, list, projector and media player element classes, each
 * under a name string equal to its C++ class name. Only TFP_Str_Edit and TSetliste also pass
 * Editions::Release40Only. Unlike the indicator registration, the header gives the registry
 * parameter no default.
 */
#include "frontpanel/widgets/InputElementClasses.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/inputs/FP_Inputs.h"
#include "frontpanel/widgets/lists/FP_Lists.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "frontpanel/widgets/timers/FP_Clocks.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"

void RegisterInputElementClasses(ElementClassRegistry &registry)
{
    registry.Register<TNumEingabe>(QStringLiteral("TNumEingabe"));
    registry.Register<TFP_Str_Edit>(QStringLiteral("TFP_Str_Edit"), Editions::Release40Only);
    registry.Register<TStopUhr>(QStringLiteral("TStopUhr"));
    registry.Register<TSchaltUhr>(QStringLiteral("TSchaltUhr"));
    registry.Register<TWochenSchaltuhr>(QStringLiteral("TWochenSchaltuhr"));
    registry.Register<TTagesSchaltuhr>(QStringLiteral("TTagesSchaltuhr"));
    registry.Register<TAuswahlliste>(QStringLiteral("TAuswahlliste"));
    registry.Register<TSetliste>(QStringLiteral("TSetliste"), Editions::Release40Only);
    registry.Register<TProjektor>(QStringLiteral("TProjektor"));
    registry.Register<TMediPlayer>(QStringLiteral("TMediPlayer"));
}
