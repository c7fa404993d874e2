#pragma once
#include <QString>
#include <QTime>
#include <cstdint>

// The arithmetic of the stopwatch and alarm clock elements and components.
namespace ClockArithmetic {

// The stopwatch text hours:minutes:seconds:milliseconds ("00:01:02:345")
// from an elapsed count of performance-counter ticks (10 MHz). While
// running the last two digits show "00". `limitReached` tells whether 99
// hours are reached (the stopwatch then stops). A negative count shows 0.
QString StopwatchText(int64_t elapsedTicks, bool running, bool *limitReached = nullptr);
// Elapsed seconds of a tick count.
long double ElapsedSeconds(int64_t elapsedTicks);

// The stored form of a tick count ("TimeH", "TimeL") and back; the low word
// is taken as unsigned.
int32_t HighWord(int64_t ticks);
int32_t LowWord(int64_t ticks);
int64_t Combine(int32_t high, int32_t low);

// Seconds of the day, milliseconds dropped.
int SecondsOfDay(const QTime &t);
// Seconds of the day of a date-time fraction (time of day in days).
int SecondsOfDay(double dayFraction);
// A date-time fraction of hour:minute:second.
double DayFraction(int hour, int minute, int second);

// Whether the alarm at `alarm` fires at a check at `now`, the check before
// having been at `last` (seconds of the day): the clock passed the alarm
// time since then, also across midnight.
bool AlarmDue(int last, int alarm, int now);

} // namespace ClockArithmetic
