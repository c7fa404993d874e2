#pragma once
#include <QSize>
#include <array>

// The rules of the LED bar's and the light bar's dialogs in release 3.0:
// three zone limits in percent that always keep their order, the colour
// strip drawn from them, the range check and the slowness in 50 ms steps.
namespace BarRules30 {

using Limits = std::array<int, 3>;

// Moving limit `which` (0, 1, 2) to `position` pushes the others so that
// limit 1 <= limit 2 <= limit 3 (all within 0 .. 100).
Limits MoveLimit(Limits limits, int which, int position);

// The widths of the strip's four zones (basic colour, colours 1 to 3) for
// a strip of 160 pixels per 100 percent.
std::array<int, 4> StripWidths(const Limits &limits);

// The range is taken only when the maximum exceeds the minimum by more
// than 0.0001.
bool RangeAccepted(double von, double bis);

// Rise and fall times: the element's milliseconds as the dialog's steps of
// 50 ms, and back.
int StepsOfMilliseconds(int ms);
int MillisecondsOfSteps(int steps);

// The LED bar fits itself to its LEDs of one shape (0 round, 1 horizontal,
// 2 vertical; LedRules30::ElementSize) and size: along its direction the
// count times the LED's extent with the gaps between, across it the LED's
// extent, and a border of one pixel all round.
QSize FittedBar(int shape, int size, int count, int gap, bool vertical);
// The LED size of a bar so fitted, from its size: the one FittedBar makes
// it with.
int LedSizeOfBar(int shape, QSize bar, int count, int gap, bool vertical);

} // namespace BarRules30
