#pragma once
#include "core/text/Extended.h"
#include <cstdint>
#include <cstring>

// The two level operations of a plain gate on an 80-bit level in memory,
// done on its bits: the x87 unit stores and loads such a level slowly, and a
// chain of gates passes every level straight from one gate's store to the
// next gate's load. Both give exactly what the Extended operations give.
namespace LevelBits {

static_assert(sizeof(Extended) >= 10, "an 80-bit level: 64-bit significand, then sign and exponent");

// level >= 2.5 (false for NaN and for the encodings the unit refuses).
inline bool IsHigh(const Extended *level)
{
    uint64_t significand;
    uint16_t signExponent;
    std::memcpy(&significand, level, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char *>(level) + 8, 2);
    constexpr uint64_t kIntegerBit = uint64_t(1) << 63;
    if ((signExponent & 0x8000) || signExponent == 0 || !(significand & kIntegerBit))
        return false; // negative, zero or denormal, or an unnormal the unit refuses
    if (signExponent == 0x7FFF)
        return significand == kIntegerBit; // infinity; NaN is not
    // 2.5 = 1.25 * 2^1: exponent 0x4000, significand 0xA000...
    return signExponent > 0x4000 || (signExponent == 0x4000 && significand >= 0xA000000000000000ull);
}

// *level := high ? 5.0 : 0.0, the bytes beyond the ten of the value untouched.
inline void Write(Extended *level, bool high)
{
    // 5.0 = 1.25 * 2^2.
    const uint64_t significand = high ? 0xA000000000000000ull : 0;
    const uint16_t signExponent = high ? 0x4001 : 0;
    std::memcpy(level, &significand, 8);
    std::memcpy(reinterpret_cast<char *>(level) + 8, &signExponent, 2);
}

} // namespace LevelBits
