// The bit-level gate operations against the unit's own: every special
// encoding of an 80-bit level reads as HIGH exactly when level >= 2.5 does,
// and the written levels are the unit's 5.0 and 0.0.
#include "core/simulation/LevelBits.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

Extended Encoded(uint64_t significand, uint16_t signExponent)
{
    Extended v = 0;
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<char *>(&v) + 8, &signExponent, 2);
    return v;
}

TEST(LevelBits, ReadsHighExactlyWhereTheComparisonDoes)
{
    using L = std::numeric_limits<Extended>;
    std::vector<Extended> levels = {
        0.0L, -0.0L, 2.5L, -2.5L, 5.0L, -5.0L, 1.0L, 3.0L, 1e4000L, -1e4000L,
        std::nextafter(2.5L, 0.0L), std::nextafter(2.5L, 10.0L), L::infinity(), -L::infinity(),
        L::quiet_NaN(), -L::quiet_NaN(), L::signaling_NaN(), L::denorm_min(), L::min(), L::max(), L::lowest(),
        Encoded(0xA000000000000000ull, 0x4000),  // 2.5 written by hand
        Encoded(0x2000000000000000ull, 0x4000),  // 2.5 without its integer bit (an unnormal)
        Encoded(0x0000000000000000ull, 0x7FFF),  // pseudo-infinity
        Encoded(0x4000000000000000ull, 0x7FFF),  // pseudo-NaN
        Encoded(0x8000000000000001ull, 0x7FFF),  // signalling NaN
        Encoded(0x8000000000000000ull, 0x0000),  // pseudo-denormal
        Encoded(0xFFFFFFFFFFFFFFFFull, 0x3FFF),  // just below 2
    };
    for (int e = 0x3FF0; e <= 0x4010; ++e)
        for (uint64_t m : {0x8000000000000000ull, 0x9FFFFFFFFFFFFFFFull, 0xA000000000000000ull, 0xFFFFFFFFFFFFFFFFull})
            levels.push_back(Encoded(m, uint16_t(e)));
    for (const Extended &v : levels) {
        volatile Extended unit = v;  // compared by the unit, not folded
        EXPECT_EQ(LevelBits::IsHigh(&v), unit >= 2.5L) << "level " << double(v);
    }
}

TEST(LevelBits, WritesTheLevelsOfFiveAndZeroAndKeepsThePadding)
{
    for (const bool high : {true, false}) {
        unsigned char bytes[sizeof(Extended)];
        std::memset(bytes, 0xCD, sizeof bytes);
        Extended level;
        std::memcpy(&level, bytes, sizeof bytes);
        LevelBits::Write(&level, high);
        const Extended expected = high ? 5.0L : 0.0L;
        EXPECT_EQ(std::memcmp(&level, &expected, 10), 0);
        EXPECT_EQ(level, expected);
        std::memcpy(bytes, &level, sizeof bytes);
        for (size_t i = 10; i < sizeof bytes; ++i)
            EXPECT_EQ(bytes[i], 0xCD);
    }
}

} // namespace
