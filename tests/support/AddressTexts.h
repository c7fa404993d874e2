#pragma once
// Texts a user may type into the address decoder's range, with the address
// each stands for: any characters get in; the last four count as
// hexadecimal digits of either case, any other character as 0, those
// before them not at all.
#include <cstdint>

namespace addresstexts {

struct Typed {
    const char *text; // UTF-8
    uint16_t address;
};

inline constexpr Typed kTyped[] = {
    {"0100", 0x0100},
    {"c000", 0xC000},
    {"h01FF", 0x01FF},  // as the hint writes an address
    {"$C000", 0xC000},
    {"0xffff", 0xFFFF},
    {"12345", 0x2345},  // the last four count
    {"3f8", 0x03F8},
    {"G0", 0x0000},
    {"", 0x0000},
    {"1 FF", 0x10FF},   // a blank is a digit 0 where it stands
    {"01FF ", 0x1FF0},
    {"Fuß 3F8", 0x03F8},
    {"äb", 0x000B},
};

} // namespace addresstexts
