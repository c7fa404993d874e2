#pragma once
#include <QColor>
#include <QString>

class QPainter;
class TIOBauteil;

// What the signs of the recorder components share, and their pin counts.
namespace RecorderSigns {
// Red while selected, else black (black in black and white).
QColor SignPen(const TIOBauteil &c);
// A value axis and a time axis of `length` with arrow heads around (cx, cy).
void DrawAxes(QPainter &p, int cx, int cy, int length, const QColor &pen);
// Grey bold italic text of `height` with its top at y (black in black and
// white).
void DrawSignText(const TIOBauteil &c, QPainter &p, int x, int y, int height, const QString &text);
// A record read back may hold any pin counts: the component's own come back.
void SetPinCounts(TIOBauteil &c, int inputs, int outputs);
} // namespace RecorderSigns
