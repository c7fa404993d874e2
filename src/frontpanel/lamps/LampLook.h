#pragma once
#include "core/paint/Colors.h"
#include <QPolygonF>
#include <QSize>
#include <array>

// The plastic lamp element's colour (TPLampe): below its rated voltage the
// base colour darkens (to 30 % below half the rated voltage), above it each
// channel rises toward white by the same amount.
namespace LampLook {
// |v|, at most twice the rated voltage; not a number 0.
long double ClampVoltage(long double v, long double rated);
// A rated voltage of 0 or less shows the base colour itself.
TColor ColourAt(TColor base, long double volts, long double rated);
} // namespace LampLook

// The outlines of the plastic lamp control (TIAgaloLED).
namespace AgaloGeometry {

enum LedClass { ialcRect, ialcRound, ialcRomb, ialcHalfCircle, ialcTriangle, ialcTrapezium };
enum BorderStyle { iablsUp, iablsDown, iablsNone };
constexpr int kClassCount = 6;

struct Look {
    int ledClass = ialcRect;
    int ledWidth = 22, ledHeight = 12;
    int angle = 0; // tenths of a degree, -1799..1800
    int gap = 0;
    int innerStyle = iablsNone, innerDepth = 0;
    int outerStyle = iablsDown, outerDepth = 2;
};

int Offset(const Look &l);
// Brings an angle into -1799..1800.
int NormaliseAngle(int tenths);
QSize TurnedSize(const Look &l);
bool Upright(int angle);

// The four outlines, turned into a control of the given size: face, gap
// ring, inner border, outer border (a ring not shown repeats the one inside).
std::array<QPolygonF, 4> Outlines(const Look &l, QSize control);

// Whether the edge from a to b of an outer border of the style is dark
// (light from the top left).
bool DarkEdge(QPointF a, QPointF b, int style);

// The plastic's brightness at pixel (x, y) of a picture w x h before grain.
int Brightness(int x, int y, int w, int h, int offset, int depth);

} // namespace AgaloGeometry
