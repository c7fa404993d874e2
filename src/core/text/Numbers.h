#pragma once
#include "core/text/Extended.h"
#include <cstdint>

// Integer conversions of floating point values, one place for all of them.
namespace Num {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4). NaN gives 0; values outside the 64-bit range are clamped.
int64_t Round(Extended x);

// Cuts toward zero. NaN gives 0; values outside the 64-bit range are clamped.
int64_t Trunc(Extended x);

// Rounds half to even into a 32-bit Integer, clamping NaN to 0 and anything
// outside the range to its nearest limit.
int32_t RoundToInt(Extended x);

// Truncates into a 32-bit Integer with the same clamping.
int32_t TruncToInt(Extended x);

// Clamps a 64-bit integer into the 32-bit range.
int32_t ClampToInt(int64_t v);

} // namespace Num
