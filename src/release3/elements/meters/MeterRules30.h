#pragma once
#include "core/paint/Colors.h"
#include <QSize>

// The rules of the pointer meter's dialog in release 3.0.
namespace MeterRules30 {

// The four colours the dialog edits, as its preview shows them.
struct Colours {
    TColor text = 0;
    TColor mirror = 0;
    TColor needle = 0;
    TColor face = 0;
    bool operator==(const Colours &) const = default;
};

// The colour buttons: white, black and yellow dials.
enum class Preset { White, Black, Yellow };
Colours PresetColours(Preset preset);

// Width over height of a meter type: the round meter has its own, the
// straight ones (types 1 to 3) none (-1), the axis types are square.
double AspectRatio(int meterType);

// The size after OK: a wide meter keeps its height, a tall or square one
// its width; without a ratio the size stays. Halves round to even.
QSize FitToRatio(QSize size, double ratio);

} // namespace MeterRules30
