#include "components/panel_io/strings/StringClasses.h"
#include "components/panel_io/strings/BT_StrBuffer.h"
#include "components/panel_io/strings/BT_StrFront.h"
#include "components/panel_io/strings/BT_StrVariable.h"
#include "components/panel_io/strings/BT_Strings.h"
#include "components/panel_io/textinfo/BT_StrInfo.h"

void RegisterStringClasses(ClassRegistry &registry)
{
    registry.Register<TBTStrPlus>(QStringLiteral("TBTStrPlus"));
    registry.Register<TBTStrCopy>(QStringLiteral("TBTStrCopy"));
    registry.Register<TBTStrReplace>(QStringLiteral("TBTStrReplace"));
    registry.Register<TBTStrCompare>(QStringLiteral("TBTStrCompare"));
    registry.Register<TBTStrChr>(QStringLiteral("TBTStrChr"));
    registry.Register<TBTStrASCII>(QStringLiteral("TBTStrASCII"));
    registry.Register<TBTStrInsert>(QStringLiteral("TBTStrInsert"));
    registry.Register<TBTStrLength>(QStringLiteral("TBTStrLength"));
    registry.Register<TBTStrPos>(QStringLiteral("TBTStrPos"));
    registry.Register<TBTStrTrim>(QStringLiteral("TBTStrTrim"));
    registry.Register<TBTStrUpper>(QStringLiteral("TBTStrUpper"));
    registry.Register<TBTStrIndex>(QStringLiteral("TBTStrIndex"));
    registry.Register<TBTStrDelete>(QStringLiteral("TBTStrDelete"));
    registry.Register<TBTStrBuffer>(QStringLiteral("TBTStrBuffer"));
    registry.Register<TBTStrMux>(QStringLiteral("TBTStrMux"));
    registry.Register<TBTStrHold>(QStringLiteral("TBTStrHold"));
    registry.Register<TBTStrEdit>(QStringLiteral("TBTStrEdit"));
    registry.Register<TBTStrDisplay>(QStringLiteral("TBTStrDisplay"));
    registry.Register<TBTStrInfo>(QStringLiteral("TBTStrInfo"));
    registry.Register<TBTStrFormat>(QStringLiteral("TBTStrFormat"));
    registry.Register<TBTStrParts>(QStringLiteral("TBTStrParts"));
    registry.Register<TBT_Str_Fest>(QStringLiteral("TBT_Str_Fest"));
    registry.Register<TBT_Str_Value>(QStringLiteral("TBT_Str_Value"));
}
