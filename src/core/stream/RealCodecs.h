#pragma once
#include "core/text/Extended.h"
#include <array>
#include <cstdint>

// Explicit codecs of the two binary real formats in records. Neither relies
// on the host's memory layout of long double.
namespace RealCodecs {

// x87 80-bit extended, little-endian: 64-bit mantissa with explicit integer
// bit, 15-bit biased exponent and the sign in the top bit of byte 9.
std::array<uint8_t, 10> EncodeExtended(Extended value);
Extended DecodeExtended(const uint8_t *bytes);

// The 6-byte real: byte 0 the biased exponent e (0 = the value 0), bytes 1..5
// a 39-bit fraction f, least significant byte first, sign in the top bit of
// byte 5; value (-1)^s * 2^(e-129) * (1 + f/2^39). Values too small become 0,
// values too large the largest magnitude; NaN becomes 0.
std::array<uint8_t, 6> EncodeReal48(double value);
double DecodeReal48(const uint8_t *bytes);

} // namespace RealCodecs
