/*
 * Registers the input and fixed-value components along with clock and timer, projector, media
 * player and panel-control classes, each under a string equal to its class name. Everything is
 * registered in a single call of RegisterInputClasses, which uses ClassRegistry::Instance() when
 * no registry is passed. The set list, both hotkey classes and the test point also pass
 * Editions::Release40Only as an edition argument.
 */
#include "components/panel_io/inputs/InputClasses.h"
#include "components/panel_io/inputs/BT_Inputs.h"
#include "components/panel_io/media/BT_Media.h"
#include "components/panel_io/panelcontrol/BT_PanelControl.h"
#include "components/panel_io/timers/BT_Clocks.h"

void RegisterInputClasses(ClassRegistry &registry)
{
    // The string given is the name the registry associates with the class and matches the C++
    // class name in every line.
    registry.Register<TBTHexInput>(QStringLiteral("TBTHexInput"));
    registry.Register<TBTTastatur>(QStringLiteral("TBTTastatur"));
    registry.Register<TBTNumEingabe>(QStringLiteral("TBTNumEingabe"));
    registry.Register<TBTSetliste>(QStringLiteral("TBTSetliste"), Editions::Release40Only);
    registry.Register<TBTAuswahlliste>(QStringLiteral("TBTAuswahlliste"));
    registry.Register<TBTFest>(QStringLiteral("TBTFest"));
    registry.Register<TBTStopUhr>(QStringLiteral("TBTStopUhr"));
    registry.Register<TBTSchaltUhr>(QStringLiteral("TBTSchaltUhr"));
    registry.Register<TBTWochenSchaltuhr>(QStringLiteral("TBTWochenSchaltuhr"));
    registry.Register<TBTTagesSchaltuhr>(QStringLiteral("TBTTagesSchaltuhr"));
    registry.Register<TBTSysTime>(QStringLiteral("TBTSysTime"));
    registry.Register<TBTSysDate>(QStringLiteral("TBTSysDate"));
    registry.Register<TBTProjektor>(QStringLiteral("TBTProjektor"));
    registry.Register<TBTMediaPlayer>(QStringLiteral("TBTMediaPlayer"));
    registry.Register<TBTFPActivate>(QStringLiteral("TBTFPActivate"));
    registry.Register<TBTHotkey_Empfangen>(QStringLiteral("TBTHotkey_Empfangen"), Editions::Release40Only);
    registry.Register<TBTHotkey_Senden>(QStringLiteral("TBTHotkey_Senden"), Editions::Release40Only);
    registry.Register<TBTStop>(QStringLiteral("TBTStop"));
    registry.Register<TBTTestpunkt>(QStringLiteral("TBTTestpunkt"), Editions::Release40Only);
}
