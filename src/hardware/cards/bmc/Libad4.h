#pragma once
#include "platform/MakerLibrary.h"
#include <QString>
#include <cstdint>

// BMC's data-acquisition library (libad4.dll; on Linux the maker's
// libad4.so of the same C functions), which BMC's controls wrap. Every call
// answers 0 on success, else an error code; ad_open answers a handle or -1.
// A channel is its type ORed with its number, numbers from 1; digital
// lines count from 1 too (bit 0 of a port's word is line 1).
struct DLL_Libad4 {
    MakerLibrary Library{"libad4.dll", {QStringLiteral("libad4.so"), 0, true}};
    MakerFn<int32_t(const char *name)> ad_open{Library, "ad_open"};
    MakerFn<int32_t(int32_t adh)> ad_close{Library, "ad_close"};
    MakerFn<int32_t(int32_t adh, int32_t cha, int32_t range, float *data)> ad_analog_in{Library, "ad_analog_in"};
    MakerFn<int32_t(int32_t adh, int32_t cha, int32_t range, float data)> ad_analog_out{Library, "ad_analog_out"};
    MakerFn<int32_t(int32_t adh, int32_t cha, uint32_t *data)> ad_digital_in{Library, "ad_digital_in"};
    MakerFn<int32_t(int32_t adh, int32_t cha, uint32_t data)> ad_digital_out{Library, "ad_digital_out"};
    // A set bit of the mask makes its line an input.
    MakerFn<int32_t(int32_t adh, int32_t cha, uint32_t mask)> ad_set_line_direction{Library, "ad_set_line_direction"};
    MakerFn<int32_t(int32_t adh, int32_t cha, int32_t line, uint32_t *data)> ad_get_digital_line{Library,
                                                                                                 "ad_get_digital_line"};
    MakerFn<int32_t(int32_t adh, int32_t cha, int32_t line, uint32_t data)> ad_set_digital_line{Library,
                                                                                                "ad_set_digital_line"};
};

DLL_Libad4 &Libad4();

namespace Libad4Channel {
constexpr int32_t kAnalogIn = 0x01000000;
constexpr int32_t kAnalogOut = 0x02000000;
constexpr int32_t kDigital = 0x03000000;
// The largest channel number and digital line the controls send; a number
// outside 1 .. these is never sent.
constexpr int32_t kMaxNumber = 0xFFFF;
constexpr int32_t kMaxLine = 32;
} // namespace Libad4Channel
