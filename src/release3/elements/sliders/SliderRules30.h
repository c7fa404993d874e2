#pragma once

// The rules of the slider's dialog in release 3.0. The slider keeps its
// range and start value in 16 bits while the dialog's fields take six
// digits: the range is clamped to what is stored before it is checked, so
// a range that passes the check can neither turn round nor collapse.
namespace SliderRules30 {

struct Range {
    int minWert = 0;
    int maxWert = 0;
    bool operator==(const Range &) const = default;
};

// The range as the slider stores it (16-bit signed).
Range StoredRange(int typedMax, int typedMin);
// The closing check: the stored maximum is above the stored minimum.
bool RangeAccepted(int typedMax, int typedMin);

// What OK does to the slider's position: a start value that stays what it
// was keeps the current value (clamped into the new range); a new start
// value becomes the start value and the slider goes to it.
struct Position {
    bool toStart = false;
    int startValue = 0;
    double value = 0;
    bool operator==(const Position &) const = default;
};
Position AfterOk(Range stored, int typedDefault, int oldStartValue, double keptValue);

} // namespace SliderRules30
