/*
 * Converts 80-bit floats to integers: first round or truncate, then Clamp64 saturates to 64 bits
 * and ClampToInt narrows to 32.
 */
#include "core/text/Numbers.h"
#include <cfenv>
#include <cmath>

namespace Num {
namespace {

constexpr Extended kMin64 = -9223372036854775808.0L;
constexpr Extended kMax64 = 9223372036854775807.0L;

int64_t Clamp64(Extended r)
{
    // NaN fails both comparisons below, so it is caught first.
    if (std::isnan(r))
        return 0;
    if (r <= kMin64)
        return std::numeric_limits<int64_t>::min();
    if (r >= kMax64)
        return std::numeric_limits<int64_t>::max();
    // Only values strictly between the limits reach this cast, where the conversion is defined.
    return static_cast<int64_t>(r);
}

} // namespace

int64_t Round(Extended x)
{
    // nearbyint follows the current rounding mode, which this program never
    // changes from the default round-to-nearest-even.
    return Clamp64(std::nearbyint(x));
}

int64_t Trunc(Extended x)
{
    return Clamp64(std::trunc(x));
}

int32_t ClampToInt(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

int32_t RoundToInt(Extended x)
{
    return ClampToInt(Round(x));
}

int32_t TruncToInt(Extended x)
{
    return ClampToInt(Trunc(x));
}

} // namespace Num
