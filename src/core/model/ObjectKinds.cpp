#include "core/model/ObjectKinds.h"
#include "core/model/Iobt.h"
#include "core/model/Segment.h"

namespace ObjectKinds {

TIOBauteil *AsComponent(TBauteil *o)
{
    return dynamic_cast<TIOBauteil *>(o);
}

const TIOBauteil *AsComponent(const TBauteil *o)
{
    return dynamic_cast<const TIOBauteil *>(o);
}

TSegment *AsSegment(TBauteil *o)
{
    return dynamic_cast<TSegment *>(o);
}

const TSegment *AsSegment(const TBauteil *o)
{
    return dynamic_cast<const TSegment *>(o);
}

bool IsSegment(const TBauteil *o)
{
    return AsSegment(o) != nullptr;
}

bool IsMacro(const TBauteil *o)
{
    return o && o->ClassName() == QLatin1String("TMakro");
}

bool IsMacroPin(const TBauteil *o)
{
    return o && o->ClassName() == QLatin1String("TBTPin");
}

} // namespace ObjectKinds
