/*
 * Checks the Num conversions from Extended to integers. Round sends exact halves to the even
 * neighbour, and Trunc cuts toward zero. RoundToInt, TruncToInt and the 64-bit Round and Trunc
 * clamp out-of-range values and infinities to the limits of their type, and map NaN of either sign
 * to 0. ClampToInt narrows an int64 to the int32 range.
 */
#include "core/text/Numbers.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
using L = std::numeric_limits<Extended>;
// Limits used as the expected results of clamping.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t k64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t k64Max = std::numeric_limits<int64_t>::max();
} // namespace

TEST(Numbers, RoundHalvesToEvenAndTruncCutsTowardZero)
{
    struct Case {
        Extended x;
        int64_t round;
        int64_t trunc;
    };
    // Exact halves go to the even neighbour, so 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2.
    // Values just off a half go to the nearest integer, so 2.5000000000000001 must give 3, which
    // requires Extended to keep more precision than double.
    const Case cases[] = {
        {0.5L, 0, 0},
        {1.5L, 2, 1},
        {2.5L, 2, 2},
        {3.5L, 4, 3},
        {-0.5L, 0, 0},
        {-1.5L, -2, -1},
        {-2.5L, -2, -2},
        {32.5L, 32, 32},
        {33.5L, 34, 33},
        {0.49999999999999999L, 0, 0},
        {2.5000000000000001L, 3, 2},
        {-3.7L, -4, -3},
        {3.7L, 4, 3},
        {65535.5L, 65536, 65535},
        {4503599627370497.5L, 4503599627370498, 4503599627370497}, // beyond double precision
    };
    for (const Case &c : cases) {
        // On failure the trace prints the input as a double.
        SCOPED_TRACE(double(c.x));
        EXPECT_EQ(Num::Round(c.x), c.round);
        EXPECT_EQ(Num::Trunc(c.x), c.trunc);
    }
}

TEST(Numbers, ConversionsClampNaNInfinityAndHugeValues)
{
    struct Case {
        Extended x;
        int32_t roundToInt;
        int32_t truncToInt;
        int64_t round64;
    };
    // Rows around the int32 edges: 2147483647.5 rounds to 2^31, which RoundToInt clamps to kIntMax
    // while Round keeps it. -2147483648.9 rounds to -2147483649 and clamps to kIntMin. 2^63 is one
    // past int64's maximum and clamps, while -2^63 equals its minimum.
    const Case cases[] = {
        {L::quiet_NaN(), 0, 0, 0},
        {-L::quiet_NaN(), 0, 0, 0},
        {L::infinity(), kIntMax, kIntMax, k64Max},
        {-L::infinity(), kIntMin, kIntMin, k64Min},
        {1e30L, kIntMax, kIntMax, k64Max},
        {-1e30L, kIntMin, kIntMin, k64Min},
        {L::max(), kIntMax, kIntMax, k64Max},
        {-L::max(), kIntMin, kIntMin, k64Min},
        {9223372036854775808.0L, kIntMax, kIntMax, k64Max},  // 2^63
        {-9223372036854775808.0L, kIntMin, kIntMin, k64Min}, // -2^63 fits exactly
        {2147483647.4L, kIntMax, kIntMax, 2147483647},
        {2147483647.5L, kIntMax, kIntMax, 2147483648LL},
        {2147483648.0L, kIntMax, kIntMax, 2147483648LL},
        {-2147483648.4L, kIntMin, kIntMin, -2147483648LL},
        {-2147483649.0L, kIntMin, kIntMin, -2147483649LL},
        {-2147483648.9L, kIntMin, kIntMin, -2147483649LL},
        {L::denorm_min(), 0, 0, 0},
        {-7.5L, -8, -7, -8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.x));
        EXPECT_EQ(Num::RoundToInt(c.x), c.roundToInt);
        EXPECT_EQ(Num::TruncToInt(c.x), c.truncToInt);
        EXPECT_EQ(Num::Round(c.x), c.round64);
    }
    // Trunc gets the same handling of NaN and infinities as Round.
    EXPECT_EQ(Num::Trunc(L::quiet_NaN()), 0);
    EXPECT_EQ(Num::Trunc(L::infinity()), k64Max);
    EXPECT_EQ(Num::Trunc(-L::infinity()), k64Min);
}

TEST(Numbers, ClampToInt)
{
    // Values inside the int32 range pass through unchanged; one past either end, or the int64
    // extremes, clamp to the nearer limit.
    EXPECT_EQ(Num::ClampToInt(k64Max), kIntMax);
    EXPECT_EQ(Num::ClampToInt(k64Min), kIntMin);
    EXPECT_EQ(Num::ClampToInt(int64_t(kIntMax) + 1), kIntMax);
    EXPECT_EQ(Num::ClampToInt(int64_t(kIntMin) - 1), kIntMin);
    EXPECT_EQ(Num::ClampToInt(-12345), -12345);
}
