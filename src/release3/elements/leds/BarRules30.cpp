/*
 * Arithmetic of the LED bar dialog: three ascending limits in percent and their strip widths, the
 * range check, delay steps, and a bar's size fitted to its LEDs and back, built on
 * LedRules30::ElementSize.
 */
#include "release3/elements/leds/BarRules30.h"
#include "release3/elements/leds/LedRules30.h"
#include <algorithm>
#include <cmath>

namespace BarRules30 {

Limits MoveLimit(Limits limits, int which, int position)
{
    if (which < 0 || which > 2)
        return limits;
    // The moved limit pushes the others to keep them ascending: {20, 50, 80} with limit 1 moved to
    // 90 gives {20, 90, 90}.
    const int p = std::clamp(position, 0, 100);
    limits[size_t(which)] = p;
    for (int i = which + 1; i < 3; ++i)
        limits[size_t(i)] = std::max(limits[size_t(i)], p);
    for (int i = which - 1; i >= 0; --i)
        limits[size_t(i)] = std::min(limits[size_t(i)], p);
    return limits;
}

std::array<int, 4> StripWidths(const Limits &l)
{
    // Uses 1.6 pixels per percent, truncated, so {20, 50, 80} gives strips of 32, 48, 48 and 32.
    const auto width = [](int percent) { return int(std::trunc(percent * 1.6)); };
    return {width(l[0]), width(l[1] - l[0]), width(l[2] - l[1]), width(100 - l[2])};
}

bool RangeAccepted(double von, double bis)
{
    return bis - von > 0.0001;
}

int StepsOfMilliseconds(int ms)
{
    // Counts whole 50 ms steps, at most 10: 120 ms gives 2, which reads back as 100 ms.
    return std::clamp(ms / 50, 0, 10);
}

int MillisecondsOfSteps(int steps)
{
    return steps * 50;
}

} // namespace BarRules30

namespace BarRules30 {

QSize FittedBar(int shape, int size, int count, int gap, bool vertical)
{
    const QSize led = LedRules30::ElementSize(shape, size);
    if (led.isEmpty() || count < 1)
        return {};
    // Five 10 x 10 LEDs with gap 2 in a lying bar give 5 * 12 - 2 + 2 = 60 along and 12 across.
    const int along = count * ((vertical ? led.height() : led.width()) + gap) - gap + 2;
    const int across = (vertical ? led.width() : led.height()) + 2;
    return vertical ? QSize(across, along) : QSize(along, across);
}

int LedSizeOfBar(int shape, QSize bar, int count, int gap, bool vertical)
{
    // The size is the LED's longer side: across the bar for round LEDs and
    // for bars lying across, else along it.
    const bool across = shape == 0 || (vertical ? shape == 1 : shape == 2);
    if (across)
        return (vertical ? bar.width() : bar.height()) - 2;
    // Inverts FittedBar along the bar: (60 - 2 + 2) / 5 - 2 = 10.
    return count < 1 ? 0 : ((vertical ? bar.height() : bar.width()) - 2 + gap) / count - gap;
}

} // namespace BarRules30
