#pragma once
#include <QString>

// The twenty sample periods of the y(t) recorder, from 1 ms to 30 min.
namespace TimeBases {

constexpr int kCount = 20;
// The period of index 0..19; other indexes are clamped into that range.
double Period(int index);
// The list text ("1 ms" .. "30 min").
QString Text(int index);
int Clamp(int index);
// The period a recorder with time-base `index` samples with once its time
// base is applied (on reading, and at the start of a recording): that of
// the index, or `current` for an index outside the list.
double AppliedPeriod(int index, double current);
// A record older than version 3 lacked the six entries from 1 ms to 50 ms.
int FromRecord(int stored, int fileVersion);

// The wall-clock time now as a recording's start: days since 30 December
// 1899, the fraction the time of day.
double NowAsDateTime();

} // namespace TimeBases
