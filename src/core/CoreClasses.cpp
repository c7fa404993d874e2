#include "core/Bt_pin.h"
#include "core/ClassRegistry.h"
#include "core/GrundBT.h"
#include "core/Makro.h"
#include "core/Segment.h"
#include "core/Textlabel.h"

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
