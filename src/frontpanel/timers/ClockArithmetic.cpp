/*
 * Stateless conversions used by the stopwatch and alarm elements. They turn tick counts into
 * display text, into seconds and into two 32-bit words for storage. They turn times of day into
 * seconds or fractions of a day. AlarmDue decides whether an alarm time was crossed between two
 * checks.
 */
#include "frontpanel/timers/ClockArithmetic.h"
#include "core/program/Clock.h"
#include <cmath>

namespace ClockArithmetic {

QString StopwatchText(int64_t elapsedTicks, bool running, bool *limitReached)
{
    const int64_t ticks = elapsedTicks < 0 ? 0 : elapsedTicks;
    // Below 2^63 / 1000 ticks (29 000 years) the product cannot overflow.
    const int64_t ms = ticks / Clock::kPerformanceFrequency * 1000 +
                       ticks % Clock::kPerformanceFrequency * 1000 / Clock::kPerformanceFrequency;
    const int64_t hours = ms / 3'600'000;
    if (limitReached)
        *limitReached = hours > 98;
    int64_t rest = ms % 3'600'000;
    const int64_t minutes = rest / 60'000;
    rest %= 60'000;
    const int64_t seconds = rest / 1000;
    const int64_t millis = rest % 1000;
    QString text = QStringLiteral("%1:%2:%3:%4")
                       .arg(hours, 2, 10, QLatin1Char('0'))
                       .arg(minutes, 2, 10, QLatin1Char('0'))
                       .arg(seconds, 2, 10, QLatin1Char('0'))
                       .arg(millis, 3, 10, QLatin1Char('0'));
    // While running, only tenths show, so "00:00:00:345" reads "00:00:00:300".
    if (running)
        text.replace(text.size() - 2, 2, QStringLiteral("00"));
    return text;
}

long double ElapsedSeconds(int64_t elapsedTicks)
{
    return static_cast<long double>(elapsedTicks) / static_cast<long double>(Clock::kPerformanceFrequency);
}

int32_t HighWord(int64_t ticks)
{
    return int32_t(uint64_t(ticks) >> 32);
}

int32_t LowWord(int64_t ticks)
{
    return int32_t(uint32_t(uint64_t(ticks) & 0xFFFFFFFFu));
}

int64_t Combine(int32_t high, int32_t low)
{
    // The low word goes through uint32_t, so a low word of -1 adds 0xFFFFFFFF instead of
    // sign-extending over the high word.
    return int64_t((uint64_t(uint32_t(high)) << 32) | uint64_t(uint32_t(low)));
}

int SecondsOfDay(const QTime &t)
{
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

int SecondsOfDay(double dayFraction)
{
    if (!std::isfinite(dayFraction))
        return 0;
    // Only the fractional part counts, so -0.25 is taken as 0.75 (64800 s). The modulo on the next
    // line turns a value that rounds up to a whole day into 0.
    double frac = dayFraction - std::floor(dayFraction);
    const long long ms = std::llround(frac * 86'400'000.0) % 86'400'000;
    return int(ms / 1000);
}

double DayFraction(int hour, int minute, int second)
{
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

bool AlarmDue(int a, int b, int c)
{
    // In the first case the clock moved forward with a < b <= c. In the second the clock passed
    // midnight (c < a). For example, a 86390, b 5, c 10 is due.
    return (a < b && c >= a && c >= b) || (c < a && (c >= b || a < b));
}

} // namespace ClockArithmetic
