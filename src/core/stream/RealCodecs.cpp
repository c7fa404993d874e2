/*
 * Converts reals to and from the byte layouts of the 80-bit extended and the 6-byte real. Each
 * encoder splits the magnitude with frexp and builds the fields with integer shifts. Each decoder
 * rebuilds the value with ldexp from the fields its encoder writes, so neither depends on how the
 * host lays out long double.
 */
#include "core/stream/RealCodecs.h"
#include <cmath>

namespace RealCodecs {

std::array<uint8_t, 10> EncodeExtended(Extended value)
{
    std::array<uint8_t, 10> out{};
    uint64_t mantissa = 0;
    int exponent = 0; // biased
    // signbit also sees the sign of -0 and of a negative NaN; the value tests below cannot, so -0
    // keeps its sign bit with zero fields.
    bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        // Maximum exponent with integer bit and top fraction bit set; the decoder treats any
        // nonzero fraction under that exponent as NaN.
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (value != 0) {
        int e = 0;
        const Extended frac = std::frexp(std::fabs(value), &e); // [0.5, 1)
        // value = frac * 2^e = (frac*2) * 2^(e-1); mantissa holds frac*2^64.
        int biased = e - 1 + 16383;
        Extended m = std::ldexp(frac, 64);
        if (biased <= 0) {
            // Denormal: shift the mantissa right, exponent field 0.
            m = std::ldexp(m, biased - 1);
            biased = 0;
        }
        mantissa = static_cast<uint64_t>(m);
        exponent = biased;
    }
    for (int i = 0; i < 8; ++i)
        out[i] = uint8_t(mantissa >> (8 * i));
    out[8] = uint8_t(exponent & 0xFF);
    out[9] = uint8_t(((exponent >> 8) & 0x7F) | (negative ? 0x80 : 0));
    return out;
}

Extended DecodeExtended(const uint8_t *b)
{
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= uint64_t(b[i]) << (8 * i);
    const int exponent = b[8] | ((b[9] & 0x7F) << 8);
    const bool negative = (b[9] & 0x80) != 0;
    Extended v;
    if (exponent == 0x7FFF) {
        // Shifting out the integer bit tests only the fraction, so infinity is recognized whether
        // or not that bit is set.
        if ((mantissa << 1) == 0)
            v = std::numeric_limits<Extended>::infinity();
        else
            v = std::numeric_limits<Extended>::quiet_NaN();
    } else if (exponent == 0) {
        v = std::ldexp(static_cast<Extended>(mantissa), 1 - 16383 - 63);
    } else {
        v = std::ldexp(static_cast<Extended>(mantissa), exponent - 16383 - 63);
    }
    return negative ? -v : v;
}

std::array<uint8_t, 6> EncodeReal48(double value)
{
    std::array<uint8_t, 6> out{};
    if (std::isnan(value) || value == 0)
        return out;
    const bool negative = value < 0;
    int e = 0;
    const double frac = std::frexp(std::fabs(value), &e); // [0.5,1): value = (2*frac) * 2^(e-1)
    // Round the 39-bit fraction of (2*frac - 1).
    double f = std::nearbyint(std::ldexp(2 * frac - 1, 39));
    int biased = e - 1 + 129;
    // Example: a value just below 2 rounds f up to 2^39; it becomes fraction 0 with the exponent
    // raised by one, which is exactly 2.
    if (f >= std::ldexp(1.0, 39)) { // rounding carried into the next power of two
        f = 0;
        ++biased;
    }
    uint64_t fraction = static_cast<uint64_t>(f);
    if (biased <= 0)
        return out; // too small: 0
    // Too large: the top exponent with every fraction bit set.
    if (biased > 255) {
        biased = 255;
        fraction = (uint64_t(1) << 39) - 1;
    }
    out[0] = uint8_t(biased);
    for (int i = 0; i < 5; ++i)
        out[1 + i] = uint8_t(fraction >> (8 * i));
    // The fraction is below 2^39, so the top bit of byte 5 is free for the sign.
    out[5] = uint8_t((out[5] & 0x7F) | (negative ? 0x80 : 0));
    return out;
}

double DecodeReal48(const uint8_t *b)
{
    // Exponent byte 0 means 0 whatever the other bytes hold, so a stored -0 reads as +0.
    if (b[0] == 0)
        return 0.0;
    uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i)
        fraction |= uint64_t(b[1 + i]) << (8 * i);
    // Removes the sign bit, which lies in bit 39 of the assembled bytes.
    fraction &= (uint64_t(1) << 39) - 1;
    const bool negative = (b[5] & 0x80) != 0;
    const double v = std::ldexp(1.0 + std::ldexp(double(fraction), -39), int(b[0]) - 129);
    return negative ? -v : v;
}

} // namespace RealCodecs
