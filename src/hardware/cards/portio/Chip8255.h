#pragma once
#include <cstdint>

// The mode-0 control word of an 8255-type chip: bit 7 set (mode set), a
// port's bit set when it reads.
namespace Chip8255 {

constexpr uint8_t kModeSet = 0x80;
constexpr uint8_t kPortAInput = 0x10;
constexpr uint8_t kPortBInput = 0x02;
constexpr uint8_t kPortCLowInput = 0x01;
constexpr uint8_t kPortCHighInput = 0x08;
constexpr uint8_t kDirectionBits = kPortAInput | kPortBInput | kPortCLowInput | kPortCHighInput;

constexpr uint8_t ControlWord(bool aInput, bool bInput, bool cLowInput, bool cHighInput)
{
    return uint8_t(kModeSet | (aInput ? kPortAInput : 0) | (bInput ? kPortBInput : 0) |
                   (cLowInput ? kPortCLowInput : 0) | (cHighInput ? kPortCHighInput : 0));
}

// A mode-0 word: the mode bit and direction bits only.
constexpr bool IsModeZero(int32_t word) { return (word & ~int32_t(kDirectionBits)) == kModeSet; }

// The bit set/reset command for bit 0..7 of port C.
constexpr uint8_t BitCommand(int bit, bool high) { return uint8_t(2 * bit + (high ? 1 : 0)); }

} // namespace Chip8255
