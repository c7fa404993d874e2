#pragma once
#include "core/paint/Colors.h"
#include <QString>

// The scales of the two-channel oscilloscope: time per division, volts per
// division, the colour styles and the row a value is drawn at.
namespace ScopeScales {

constexpr int kTimebases = 13;
constexpr int kRanges = 34;
// A sweep takes 100 samples; the buffer has one slot more (the clearing at
// the start writes it, a sweep never does).
constexpr int kSamples = 100;
constexpr int kSlots = 101;

// "1 ms" .. "10 s"; empty outside the list.
QString TimebaseText(int index);
// Milliseconds per division, also the sample period in tenths of a
// millisecond; 1 for index 0 and for any index outside the list.
int TimebaseFactor(int index);
// Volts per division: (1, 2, 5)[i mod 3] x 10^(i div 3 - 6); 5 for a
// negative index.
double RangeFromIndex(int index);
// "1 µV" .. "100 kV"; empty outside the list.
QString RangeText(int index);
// A computed row below 0 (or not a number) becomes -1, one below the
// display height + 1, any other is rounded.
int ClampY(double row, int height);

enum TFarbStil { fsBlue = 0, fsGreen = 1, fsYellow = 2 };
struct Colours {
    TColor screen, trace, print;
};
// The colours of a style; an unknown style is blue.
Colours ColoursOf(int farbStil);

} // namespace ScopeScales
