#include "core/model/ClassRegistry.h"
#include "recorders/BT_Tabelle.h"
#include "recorders/BT_XY_Schreiber.h"
#include "recorders/Bt_graf.h"

void RegisterRecorderClasses(ClassRegistry &registry)
{
    registry.Register<TBTGraf>(QStringLiteral("TBTGraf"));
    registry.Register<TBTXY>(QStringLiteral("TBTXY"));
    registry.Register<TBTTabelle>(QStringLiteral("TBTTabelle"));
}
