#include "components/logic/StorageClasses.h"
#include "components/logic/BT_Decoder.h"
#include "components/logic/BT_Register.h"
#include "components/logic/BT_Schieberegister.h"
#include "components/logic/BT_Zaehler.h"
#include "components/logic/Bt_RAM_ROM.h"

void RegisterStorageClasses(ClassRegistry &registry)
{
    registry.Register<TBTCNT4>(QStringLiteral("TBTCNT4"));
    registry.Register<TBTCNT8>(QStringLiteral("TBTCNT8"));
    registry.Register<TBTCNT16>(QStringLiteral("TBTCNT16"));
    registry.Register<TBTCNT4D>(QStringLiteral("TBTCNT4D"));
    registry.Register<TBTCNTL>(QStringLiteral("TBTCNTL"));
    registry.Register<TBTCNTL8>(QStringLiteral("TBTCNTL8"));
    registry.Register<TBTCNTL16>(QStringLiteral("TBTCNTL16"));
    registry.Register<TBTCNTLD>(QStringLiteral("TBTCNTLD"));
    registry.Register<TBTSREG>(QStringLiteral("TBTSREG"));
    registry.Register<TBTSREG8>(QStringLiteral("TBTSREG8"));
    registry.Register<TBTSREG16>(QStringLiteral("TBTSREG16"));
    registry.Register<TBTSREGL>(QStringLiteral("TBTSREGL"));
    registry.Register<TBTSREGL8>(QStringLiteral("TBTSREGL8"));
    registry.Register<TBTSREGL16>(QStringLiteral("TBTSREGL16"));
    registry.Register<TBTBCDDekoder>(QStringLiteral("TBTBCDDekoder"));
    registry.Register<TBTSeg7Decoder>(QStringLiteral("TBTSeg7Decoder"));
    registry.Register<TBTREG2>(QStringLiteral("TBTREG2"));
    registry.Register<TBTREG4>(QStringLiteral("TBTREG4"));
    registry.Register<TBTREG8>(QStringLiteral("TBTREG8"));
    registry.Register<TBTREG16>(QStringLiteral("TBTREG16"));
    registry.Register<TBTREG2_T>(QStringLiteral("TBTREG2_T"));
    registry.Register<TBTREG4_T>(QStringLiteral("TBTREG4_T"));
    registry.Register<TBTREG8_T>(QStringLiteral("TBTREG8_T"));
    registry.Register<TBTREG16_T>(QStringLiteral("TBTREG16_T"));
    registry.Register<TBTRAM>(QStringLiteral("TBTRAM"));
    registry.Register<TBTROM>(QStringLiteral("TBTROM"));
}
