#pragma once
#include "core/paint/Colors.h"
#include <QPolygon>
#include <QRect>
#include <QSize>

// The arithmetic of the panel LEDs (TPLED, TDuoLED, TRGBLED) and of the
// LED figures the LED bar shares.
namespace LedLook {

constexpr TColor kDark = 0x808080;
constexpr TColor kOutline = 0xC0C0C0;
// Figures: 0 round, 1 square, 2..5 triangles up, down, left, right, 6 only
// the text glowing.
constexpr int kFigureCount = 7;

struct State {
    bool isRGB = false;
    TColor rgb = 0;
    bool on = false;
    int duoStatus = 1;
    TColor colour1 = 0x00FF00, colour2 = 0x0000FF, colour3 = 0x00FFFF;
};
TColor CurrentColor(const State &s);
// A duo status above 3 counts as 0.
int ClampDuoStatus(int status);

// The triangle of figures 2..5 in the rectangle (L, T)-(R, B); empty for
// the others.
QPolygon Triangle(int figure, const QRect &r);
// Bounds and figure of a record older than release 40 from its size s:
// 0 s x s; 1 an upright bar s/2 x s; 2 a lying bar s x s/2, read as figure 1.
struct Legacy {
    QSize size;
    int figure = 0;
    bool sized = false;
};
Legacy FromOldSize(int figure, int size);
// The other way, for records older than release 40: round stays round with
// the width as size; a square taller than wide is an upright bar (1, size =
// height), else a lying bar (2, size = width); the figures those records
// lack are written round, sized by the shorter side.
struct OldLook {
    int figure = 0;
    int size = 0;
};
OldLook ToOldSize(int figure, const QSize &size);

// The RGB LED component's channel of an input level: level / 5 * 255,
// clamped to 0..255 (not a number 0), rounded half to even.
int ChannelOfLevel(double level);

} // namespace LedLook
