#include "release3/elements/clocks/ClockRules30.h"
#include <algorithm>
#include <cmath>

namespace ClockRules30 {

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;
}

TimeOfDay Split(double dayFraction)
{
    // Milliseconds are dropped; a time of day stays within one day.
    double whole = 0;
    const double fraction = std::isfinite(dayFraction) ? std::modf(dayFraction, &whole) : 0.0;
    const int seconds = std::clamp(int(std::floor(std::abs(fraction) * kSecondsPerDay + 1e-6)), 0, kSecondsPerDay - 1);
    return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}

double Join(TimeOfDay time)
{
    return (time.hours * 3600.0 + time.minutes * 60.0 + time.seconds) / kSecondsPerDay;
}

} // namespace ClockRules30
