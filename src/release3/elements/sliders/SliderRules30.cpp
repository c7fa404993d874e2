/*
 * Clamps the typed range into signed 16 bits before checking it, and works out where OK leaves the
 * slider.
 */
#include "release3/elements/sliders/SliderRules30.h"
#include <algorithm>
#include <cstdint>
#include <limits>

namespace SliderRules30 {

namespace {
int To16(int v)
{
    return std::clamp(v, int(std::numeric_limits<int16_t>::min()), int(std::numeric_limits<int16_t>::max()));
}
} // namespace

Range StoredRange(int typedMax, int typedMin)
{
    return {To16(typedMin), To16(typedMax)};
}

// Typed 40000 .. 50000 both store as 32767 and are refused.
bool RangeAccepted(int typedMax, int typedMin)
{
    const Range r = StoredRange(typedMax, typedMin);
    return r.maxWert > r.minWert;
}

Position AfterOk(Range stored, int typedDefault, int oldStartValue, double keptValue)
{
    // Ordered bounds keep std::clamp's lo <= hi rule even for a reversed stored range.
    const int lo = std::min(stored.minWert, stored.maxWert);
    const int hi = std::max(stored.minWert, stored.maxWert);
    const int start = std::clamp(typedDefault, lo, hi);
    if (start == oldStartValue)
        return {false, oldStartValue, std::clamp(keptValue, double(lo), double(hi))};
    return {true, start, double(start)};
}

} // namespace SliderRules30
