#pragma once
#include "core/text/Extended.h"
#include <QStringList>
#include <cstdint>

class PropertyDialog;
class ValueReader;
class ValueWriter;

// The "Abtastrate" list of the time-based analogue and control components:
// "Max" (every step) and "1 ms" to "30 min". Each period is held as the
// nearest 6-byte real, the way records store it, so a period survives
// writing and reading unchanged.
namespace SampleRates {

constexpr int kCount = 21;
// The longest period of the list; a stored period beyond it cannot have come
// from the dialog.
constexpr double kLongestPeriod = 1800.0;

QString Item(int index);
QStringList Items();
// The period of a list index in seconds (-1 for "Max"); an index outside the
// list is clamped to it.
double Period(int index);
// The period in performance-counter counts, rounded to the nearest count.
int64_t PeriodCounts(Extended period);

} // namespace SampleRates

// The sample-rate setting of a component: the combo index and the period.
// Whether a component samples is decided by the period alone, never by the
// index, which only preselects the combo item.
class TSampleRate {
public:
    int16_t Index = 0;
    double Period = -1.0;

    bool Sampling() const { return Period > 0; }
    // As the dialog sets it: the index clamped to the list and its period.
    void Choose(int index);

    // 6 raw bytes period (6-byte real), 2 raw bytes index (16-bit signed).
    void WriteToStream(ValueWriter &writer) const;
    // Files before version 3 index the list from "100 ms" on, so 7 is added.
    // A damaged index is clamped into the list; a period the counter cannot
    // count (below one count or beyond the longest item) is replaced by the
    // period of that index, as the dialog would set it.
    void ReadFromStream(ValueReader &reader, int version);

    // The combo row "Abtastrate" (width 64) bound to `index`, preset to the
    // stored index; after the dialog, whatever its result, pass the local
    // index to Choose.
    int AddRow(PropertyDialog &dialog, int32_t &index) const;
};
