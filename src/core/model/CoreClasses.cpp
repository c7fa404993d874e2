#include "core/model/Bt_pin.h"
#include "core/model/ClassRegistry.h"
#include "core/model/GrundBT.h"
#include "core/model/Makro.h"
#include "core/model/Segment.h"
#include "core/model/Textlabel.h"

// TBauteil and TIOBauteil head the main window's list but are abstract here:
// no object of either is ever stored, so they have no factory.
void RegisterCoreClasses(ClassRegistry &registry)
{
    registry.Register<TSegment>(QStringLiteral("TSegment"));
    registry.Register<TGrundBT>(QStringLiteral("TGrundBT"));
    registry.Register<TText>(QStringLiteral("TText"));
    registry.Register<TMakro>(QStringLiteral("TMakro"));
    registry.Register<TBTPin>(QStringLiteral("TBTPin"));
}
