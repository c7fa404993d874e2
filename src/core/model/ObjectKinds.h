#pragma once
#include "core/model/Bauteil.h"

class TIOBauteil;
class TSegment;

// What kind of sheet object something is. Macros and macro pins are
// recognised by their class names, so the sheet can treat them before their
// classes are linked in.
namespace ObjectKinds {

TIOBauteil *AsComponent(TBauteil *o);
const TIOBauteil *AsComponent(const TBauteil *o);
TSegment *AsSegment(TBauteil *o);
const TSegment *AsSegment(const TBauteil *o);
// A wire segment or a pin stub.
bool IsSegment(const TBauteil *o);
bool IsMacro(const TBauteil *o);
bool IsMacroPin(const TBauteil *o);

} // namespace ObjectKinds
