#pragma once

// The alarm clock's dialog: the alarm time (a time of day as a fraction of
// a day) as hours, minutes and seconds, and back (whole seconds).
namespace ClockRules30 {

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const TimeOfDay &) const = default;
};
TimeOfDay Split(double dayFraction);
double Join(TimeOfDay time);

} // namespace ClockRules30
