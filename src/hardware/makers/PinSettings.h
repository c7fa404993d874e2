#pragma once
#include "hardware/Pin.h"
#include <cstdint>

// Per-pin settings of the card drivers, kept in a pin's spare fields and so
// stored with the pin: spare bytes 1 .. 3 and spare Integers 0 .. 10. The
// "digital flag" of a pin (a logic pin, shown and configured as one) is
// spare byte 3. Run-time scratch lives in OldValue (the last value sent)
// and OldState (the last level sent).
namespace PinSettings {

inline uint8_t &SpareByte(TPin &pin, int n) { return n == 1 ? pin.Flag1 : n == 2 ? pin.Flag2 : pin.Flag3; }
inline uint8_t SpareByte(const TPin &pin, int n) { return n == 1 ? pin.Flag1 : n == 2 ? pin.Flag2 : pin.Flag3; }
inline int32_t &SpareInt(TPin &pin, int n) { return pin.Reserved[size_t(n)]; }
inline int32_t SpareInt(const TPin &pin, int n) { return pin.Reserved[size_t(n)]; }
inline uint8_t &DigitalFlag(TPin &pin) { return pin.Flag3; }
inline bool IsDigital(const TPin &pin) { return pin.Flag3 != 0; }

// A level no pin has: the next comparison with a real level differs, so a
// change-only output is sent at the first step after a start.
constexpr uint8_t kUnknownLevel = 2;
// A value no output is fed with for the same reason.
constexpr double kUnknownValue = -99.0;

} // namespace PinSettings
