/*
 * Holds the fixed list of y(t) sample periods and their texts and maps indexes into it, including
 * those from old records; also gives the wall-clock time as a day count with a fraction.
 */
#include "recorders/TimeBases.h"
#include <QDateTime>

namespace TimeBases {

namespace {
struct Entry {
    double seconds;
    const char *text;
};
constexpr Entry kEntries[kCount] = {
    {0.001, "1 ms"}, {0.002, "2 ms"}, {0.005, "5 ms"}, {0.01, "10 ms"}, {0.02, "20 ms"},
    {0.05, "50 ms"}, {0.1, "100 ms"}, {0.2, "200 ms"}, {0.5, "500 ms"}, {1, "1 s"},
    {2, "2 s"}, {5, "5 s"}, {10, "10 s"}, {30, "30 s"}, {60, "1 min"},
    {120, "2 min"}, {300, "5 min"}, {600, "10 min"}, {1200, "20 min"}, {1800, "30 min"},
};
} // namespace

double AppliedPeriod(int index, double current)
{
    // Unlike Period, an index outside 0..19 is not clamped: `current` stays.
    return index >= 0 && index < kCount ? Period(index) : current;
}

int Clamp(int index)
{
    return index < 0 ? 0 : index >= kCount ? kCount - 1 : index;
}

double Period(int index)
{
    return kEntries[Clamp(index)].seconds;
}

QString Text(int index)
{
    return QString::fromLatin1(kEntries[Clamp(index)].text);
}

int FromRecord(int stored, int fileVersion)
{
    // Example: a stored 0 from a version-2 file becomes 6, the "100 ms" entry.
    return Clamp(fileVersion < 3 ? stored + 6 : stored);
}

double NowAsDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Whole days from the fixed day plus milliseconds of the day over 86 400 000; noon adds 0.5.
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace TimeBases
