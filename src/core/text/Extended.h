#pragma once
#include <limits>

// The 80-bit floating point type of pin values and "extended" record fields.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format (64 mantissa bits)");
