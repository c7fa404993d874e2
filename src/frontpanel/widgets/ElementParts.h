#pragma once
#include "core/paint/Colors.h"
#include <QRect>
#include <QSize>

class QPainter;
class TFP_Element;
class ValueReader;
class ValueWriter;

// Pieces several element classes share.
namespace ElementParts {
// Width and height as two raw signed 16-bit values.
void WriteSize16(ValueWriter &w, const QSize &size);
// Negative sizes become 0.
QSize ReadSize16(ValueReader &r);
// Width and height as two Integers; read back within 0..32767.
void WriteSizeInt(ValueWriter &w, const QSize &size);
QSize ReadSizeInt(ValueReader &r);
// The client area minus the frame inset on every side.
QRect InnerRect(const TFP_Element &e);
// The clocks' and timers' face: when the element is neither transparent nor
// follows the panel, a gradient from the background to 0.92 of it, left to
// right over the inner area; then clips to it with a clear text background.
void PaintClockFace(const TFP_Element &e, QPainter &p);
// The dotted frame of the projector and media player over the inner area:
// black while edited, else the panel colour; `fill` the brush, or none.
void PaintDottedFrame(const TFP_Element &e, QPainter &p, bool fill);
} // namespace ElementParts
