/*
 * Registers each string component class with the registry under a name string, all of them for
 * Editions::Release40Only. Each name repeats its class name exactly. It also matches the first
 * field of that class's description, e.g. "TBTStrPlus" in kPlus and "TBT_Str_Fest" in kFest.
 */
#include "components/panel_io/strings/StringClasses.h"
#include "components/panel_io/strings/BT_StrBuffer.h"
#include "components/panel_io/strings/BT_StrFront.h"
#include "components/panel_io/strings/BT_StrVariable.h"
#include "components/panel_io/strings/BT_Strings.h"
#include "components/panel_io/textinfo/BT_StrInfo.h"

void RegisterStringClasses(ClassRegistry &registry)
{
    // Each call passes the class as the template argument and its name as the string, so the two
    // must be changed together.
    registry.Register<TBTStrPlus>(QStringLiteral("TBTStrPlus"), Editions::Release40Only);
    registry.Register<TBTStrCopy>(QStringLiteral("TBTStrCopy"), Editions::Release40Only);
    registry.Register<TBTStrReplace>(QStringLiteral("TBTStrReplace"), Editions::Release40Only);
    registry.Register<TBTStrCompare>(QStringLiteral("TBTStrCompare"), Editions::Release40Only);
    registry.Register<TBTStrChr>(QStringLiteral("TBTStrChr"), Editions::Release40Only);
    registry.Register<TBTStrASCII>(QStringLiteral("TBTStrASCII"), Editions::Release40Only);
    registry.Register<TBTStrInsert>(QStringLiteral("TBTStrInsert"), Editions::Release40Only);
    registry.Register<TBTStrLength>(QStringLiteral("TBTStrLength"), Editions::Release40Only);
    registry.Register<TBTStrPos>(QStringLiteral("TBTStrPos"), Editions::Release40Only);
    registry.Register<TBTStrTrim>(QStringLiteral("TBTStrTrim"), Editions::Release40Only);
    registry.Register<TBTStrUpper>(QStringLiteral("TBTStrUpper"), Editions::Release40Only);
    registry.Register<TBTStrIndex>(QStringLiteral("TBTStrIndex"), Editions::Release40Only);
    registry.Register<TBTStrDelete>(QStringLiteral("TBTStrDelete"), Editions::Release40Only);
    registry.Register<TBTStrBuffer>(QStringLiteral("TBTStrBuffer"), Editions::Release40Only);
    registry.Register<TBTStrMux>(QStringLiteral("TBTStrMux"), Editions::Release40Only);
    registry.Register<TBTStrHold>(QStringLiteral("TBTStrHold"), Editions::Release40Only);
    // TBTStrEdit and TBTStrDisplay are the front-panel text input and display declared in
    // BT_StrFront.h.
    registry.Register<TBTStrEdit>(QStringLiteral("TBTStrEdit"), Editions::Release40Only);
    registry.Register<TBTStrDisplay>(QStringLiteral("TBTStrDisplay"), Editions::Release40Only);
    // TBTStrInfo outputs the name and value of a chosen system or program item.
    registry.Register<TBTStrInfo>(QStringLiteral("TBTStrInfo"), Editions::Release40Only);
    registry.Register<TBTStrFormat>(QStringLiteral("TBTStrFormat"), Editions::Release40Only);
    registry.Register<TBTStrParts>(QStringLiteral("TBTStrParts"), Editions::Release40Only);
    registry.Register<TBT_Str_Fest>(QStringLiteral("TBT_Str_Fest"), Editions::Release40Only);
    registry.Register<TBT_Str_Value>(QStringLiteral("TBT_Str_Value"), Editions::Release40Only);
}
