/*
 * Computes powers that fail as an empty optional instead of a non-finite value: Power sorts out
 * the special and integral cases, IntegralPower squares repeatedly, and Finite screens the exp/log
 * result.
 */
#include "components/logic/ExtMath.h"
#include <cmath>
#include <cstdint>

namespace ExtMath {

namespace {

// 2^31 - 1, so an integral exponent up to it fits uint32_t.
constexpr Extended kMaxIntegralExponent = 2147483647.0L;

std::optional<Extended> Finite(Extended value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// The square of the base is taken only while exponent bits remain, so an
// intermediate never overflows where the result would not.
std::optional<Extended> IntegralPower(Extended base, uint32_t exponent)
{
    Extended result = 1.0L;
    while (exponent != 0) {
        // For exponent 5 (binary 101) and base 3: result 3, base 9; then base 81; then result 3 *
        // 81 = 243.
        if (exponent & 1u)
            result *= base;
        exponent >>= 1;
        if (exponent != 0)
            base *= base;
        if (!std::isfinite(result) || !std::isfinite(base))
            return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<Extended> Power(Extended base, Extended exponent)
{
    if (!std::isfinite(base) || !std::isfinite(exponent))
        return std::nullopt;
    if (exponent == 0)
        return 1.0L;
    if (base == 0 && exponent > 0)
        return 0.0L;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= kMaxIntegralExponent) {
        const auto magnitude = IntegralPower(base, uint32_t(std::fabs(exponent)));
        if (!magnitude)
            return std::nullopt;
        if (exponent > 0)
            return magnitude;
        // A magnitude that underflowed to 0 cannot be inverted.
        if (*magnitude == 0)
            return std::nullopt;
        return Finite(1.0L / *magnitude);
    }
    if (base <= 0)
        return std::nullopt;
    return Finite(std::exp(exponent * std::log(base)));
}

} // namespace ExtMath
