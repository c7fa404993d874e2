#pragma once
#include <cstdint>

class TIOPort;

// Logic pins and register bits: pin first + k is bit k. A bit of `invert`
// set flips that bit on its way (lines the hardware drives or reads
// inverted). Pins a port does not have (a record that brought fewer) count
// as LOW and take nothing.
namespace PinBits {

// Bit k set when pin first + k is above 2.5, then flipped by `invert`.
uint32_t Read(const TIOPort &port, int first, int count, uint32_t invert = 0);
// Pin first + k := 5.0 when bit k of bits ^ invert is set, else 0.0; one
// time stamp for all.
void Write(TIOPort &port, int first, int count, uint32_t bits, uint32_t invert = 0);
// Pin index := raw value through the pin's scaling (nothing without that pin).
void SetRaw(TIOPort &port, int index, uint16_t raw);
// The pin's raw value; 0 without that pin.
int GetRaw(const TIOPort &port, int index);
// Every pin of the port: physical range lower .. upper over raw rawMin .. rawMax.
void SetRanges(TIOPort &port, long double lower, long double upper, uint16_t rawMin, uint16_t rawMax);

} // namespace PinBits
