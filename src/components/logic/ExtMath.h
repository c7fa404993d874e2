#pragma once
#include "core/text/Extended.h"
#include <optional>

// Arithmetic of the analogue components that must fail rather than hand a
// non-finite number on to a net.
namespace ExtMath {

// base raised to exponent, in 80-bit precision: 1 for exponent 0 (also for
// base 0); 0 for base 0 and a positive exponent; an integral exponent up to
// 2147483647 in magnitude by repeated squaring (a negative base allowed),
// inverted for a negative one; any other exponent as e^(exponent * ln base).
// Empty when it fails: base 0 with a negative exponent, a negative base with
// a fractional exponent, a result beyond the extended range, a non-finite
// argument.
std::optional<Extended> Power(Extended base, Extended exponent);

} // namespace ExtMath
