/*
 * Classifies sheet objects and casts them: components and segments by the ObjectKind tag, which is
 * checked before the static_cast, and macros and macro pins by comparing ClassName. A null object
 * gives nullptr or false.
 */
#include "core/model/ObjectKinds.h"
#include "core/model/Iobt.h"
#include "core/model/Segment.h"

namespace ObjectKinds {

TIOBauteil *AsComponent(TBauteil *o)
{
    return o && o->ObjectKind() == TBauteil::Kind::Component ? static_cast<TIOBauteil *>(o) : nullptr;
}

const TIOBauteil *AsComponent(const TBauteil *o)
{
    return o && o->ObjectKind() == TBauteil::Kind::Component ? static_cast<const TIOBauteil *>(o) : nullptr;
}

TSegment *AsSegment(TBauteil *o)
{
    return o && o->ObjectKind() == TBauteil::Kind::Segment ? static_cast<TSegment *>(o) : nullptr;
}

const TSegment *AsSegment(const TBauteil *o)
{
    return o && o->ObjectKind() == TBauteil::Kind::Segment ? static_cast<const TSegment *>(o) : nullptr;
}

bool IsSegment(const TBauteil *o)
{
    return AsSegment(o) != nullptr;
}

bool IsMacro(const TBauteil *o)
{
    // Only the exact class name matches, so any class reporting another name is not taken for a
    // macro.
    return o && o->ClassName() == QLatin1String("TMakro");
}

bool IsMacroPin(const TBauteil *o)
{
    return o && o->ClassName() == QLatin1String("TBTPin");
}

} // namespace ObjectKinds
