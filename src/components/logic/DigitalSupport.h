#pragma once
#include "core/program/Clock.h"
#include "core/text/Extended.h"
#include <QPoint>
#include <cstdint>
#include <initializer_list>

class QPainter;

// Small pieces shared by the time-based and fixed-pin digital components.
namespace digital {

// The performance counter now.
inline int64_t CounterNow()
{
    return Clock::Current().PerformanceCounter();
}

// Seconds between two counter readings.
inline Extended CounterSeconds(int64_t from, int64_t to)
{
    return Extended(to - from) / Extended(Clock::kPerformanceFrequency);
}

// A duration in seconds as counter counts, rounded half to even.
int64_t SecondsToCounts(Extended seconds);

// A polyline of pen width 2 through points given relative to `origin`, in
// the pen colour the painter holds.
void DrawSymbolLine(QPainter &canvas, const QPoint &origin, std::initializer_list<QPoint> points);

} // namespace digital
