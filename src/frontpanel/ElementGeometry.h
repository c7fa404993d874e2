#pragma once
#include "core/text/Extended.h"
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// The arithmetic of panel elements, pages and selection frames, kept apart
// from the widgets so it can be tested without a window.

// Where the next new element goes: a cascade over a 5 x 5 grid of positions
// 32, 64 .. 160, shared by every page and element class.
namespace ElementPlacement {
constexpr int kStep = 32;
constexpr int kLast = 160;
// Where every new element starts in an edition without the cascade.
constexpr int kFixedPlace = 10;
// The position for a new element (each coordinate raised to at least 32);
// the shared position then moves on. Without the cascade: (10, 10), and the
// shared position stays.
QPoint Take();
// x + 32; past 160 back to x 32 one row lower; past row 160 to (32, 32).
QPoint Advance(QPoint p);
// A drag on a page starts the cascade again at (32, 32).
void Reset();
QPoint Current();
void Set(QPoint p);
} // namespace ElementPlacement

namespace ElementGeometry {

// Border width, plus the bevel width for each bevel that is not none.
int FrameInset(int borderWidth, int bevelWidth, int bevelInner, int bevelOuter);

// The offset that puts a control's grid lines onto its page's grid:
// (-(left mod g), -(top mod g)) with truncating division; (0, 0) for g 0.
QPoint GridOffset(QPoint topLeft, int grid);
// Rounds toward zero to a multiple of the grid (grid below 2: unchanged).
int SnapTowardZero(int v, int grid);

// Alignment kinds: 0 left, 1 right, 2 top, 3 bottom, 4 horizontal centre,
// 5 vertical centre.
// One element onto the grid (grid >= 2), rounding halves to even.
QRect AlignToGrid(const QRect &r, int kind, int grid);
// The reference value of the last selected element.
int AlignValue(const QRect &reference, int kind);
// Another element onto the reference value.
QRect AlignTo(const QRect &r, int value, int kind);

// Limits a move (dx, dy) of selection frames on a page: frames stop at 6
// pixels past the left and top edges; a move that would push one more than
// 6 pixels past the right or bottom edge is cancelled in that direction.
QPoint ClampMove(QPoint d, const std::vector<QRect> &frames, QSize page);

// A selection frame is 6 pixels larger than its element on every side.
constexpr int kFrameMargin = 6;
constexpr int kHandleCount = 8;

// Handle n (1..8) of a frame W x H, corners inclusive as (left, top)-(right, bottom).
QRect HandleRect(int handle, int width, int height);
// The highest-numbered handle under the point, 0 when none or when the
// element may not be resized that way (2, 6 horizontal; 4, 5 vertical;
// corners both).
int HandleAt(QPoint p, int width, int height, bool hScalable, bool vScalable);
// Whether handle n is usable with those scaling rights.
bool HandleUsable(int handle, bool hScalable, bool vScalable);

// The rubber band of a resize in frame coordinates, as (left, top, right,
// bottom) in a QRect built with QRect(QPoint, QPoint) semantics avoided:
// use ResizeBand::left .. bottom.
struct Band {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Band &) const = default;
    Band Normalized() const;
    Band Translated(QPoint d) const { return {left + d.x(), top + d.y(), right + d.x(), bottom + d.y()}; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
// Handle n dragged by (dx, dy) on a frame W x H; ratio > 0 keeps the
// element's width/height ratio, inset2 = twice its frame inset.
Band ResizeBand(int handle, int width, int height, int dx, int dy, Extended ratio, int inset2);
// Shift held: the dragged edges (page coordinates) onto the grid lines so the
// element, one pixel inside the band, starts and ends on them.
Band SnapBandEdges(Band b, int handle, int grid, Extended ratio, int dx, int dy);
// After a resize: the element size is the band's size less 2.
QSize ElementSizeFromBand(const Band &b);

} // namespace ElementGeometry

// Number texts of element dialogs and settings.
namespace ElementText {
// General format, 8 significant digits, at least 4 exponent digits, "." as
// decimal separator.
QString FloatToText(Extended value);
// The first "," becomes "."; then a lenient conversion: the longest leading
// number; 0 for an empty or non-numeric text.
Extended TextToFloat(const QString &text);
} // namespace ElementText
