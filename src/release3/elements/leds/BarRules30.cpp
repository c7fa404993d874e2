#include "release3/elements/leds/BarRules30.h"
#include <algorithm>
#include <cmath>

namespace BarRules30 {

Limits MoveLimit(Limits limits, int which, int position)
{
    if (which < 0 || which > 2)
        return limits;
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
    const auto width = [](int percent) { return int(std::trunc(percent * 1.6)); };
    return {width(l[0]), width(l[1] - l[0]), width(l[2] - l[1]), width(100 - l[2])};
}

bool RangeAccepted(double von, double bis)
{
    return bis - von > 0.0001;
}

int StepsOfMilliseconds(int ms)
{
    return std::clamp(ms / 50, 0, 10);
}

int MillisecondsOfSteps(int steps)
{
    return steps * 50;
}

} // namespace BarRules30
