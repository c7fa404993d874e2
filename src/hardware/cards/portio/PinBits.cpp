/*
 * Moves values between a port's pins and register bit patterns or raw converter readings, skipping
 * any index the port lacks.
 */
#include "hardware/cards/portio/PinBits.h"
#include "core/program/Clock.h"
#include "hardware/IOPort.h"

namespace PinBits {

uint32_t Read(const TIOPort &port, int first, int count, uint32_t invert)
{
    uint32_t bits = 0;
    // A uint32_t holds only 32 bits, so at most 32 pins are read.
    for (int k = 0; k < count && k < 32; ++k) {
        const int i = first + k;
        if (i >= 0 && i < port.PinCount() && port.Pin(i).IsHigh())
            bits |= 1u << k;
    }
    // The mask keeps invert to the low count bits, so flipping never sets a bit above them; count
    // 32 takes the full mask because shifting by 32 is undefined. For count 4 and invert 0xFF,
    // only bits 0..3 flip.
    return bits ^ (invert & (count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u));
}

void Write(TIOPort &port, int first, int count, uint32_t bits, uint32_t invert)
{
    const int64_t now = Clock::Current().PerformanceCounter();
    bits ^= invert;
    for (int k = 0; k < count && k < 32; ++k) {
        const int i = first + k;
        if (i < 0 || i >= port.PinCount())
            continue;
        TPin &pin = port.Pin(i);
        pin.Value = (bits >> k) & 1u ? 5.0L : 0.0L;
        pin.TimeStamp = now;
    }
}

void SetRaw(TIOPort &port, int index, uint16_t raw)
{
    if (index >= 0 && index < port.PinCount())
        port.Pin(index).SetRaw(raw);
}

int GetRaw(const TIOPort &port, int index)
{
    return index >= 0 && index < port.PinCount() ? port.Pin(index).GetRaw() : 0;
}

void SetRanges(TIOPort &port, long double lower, long double upper, uint16_t rawMin, uint16_t rawMax)
{
    for (auto &pin : port.Pins) {
        pin->Lower = lower;
        pin->Upper = upper;
        pin->RawMin = rawMin;
        pin->RawMax = rawMax;
    }
}

} // namespace PinBits
