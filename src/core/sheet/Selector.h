#pragma once
#include "core/paint/Geometry.h"
#include <QPoint>
#include <QRect>

class QPainter;
class TPlatine;

// The drawing aids of mouse editing: the rubber band, the temporary wire
// line and the crosshair. Their points are sheet units. They are painted over
// the finished picture of the sheet (the view paints the sheet, then the
// aids), in a difference mode, so on the light sheet they look as the
// inverted lines the user knows and never hide what lies below for good: a
// repaint of the area without the aid brings the picture back.

// The rubber band rectangle of selecting and zooming.
class TSelector {
public:
    void Start(const QPoint &p);
    // Follows the pointer; only while active.
    void MoveTo(const QPoint &p);
    void Stop();
    // From the smaller to the larger coordinate on both axes.
    TRect NormalisedRect() const;
    // The pixels the band covers in the view, pen included.
    QRect DeviceArea(const TPlatine &sheet) const;
    void Draw(QPainter &canvas, const TPlatine &sheet) const;

    QPoint Anchor;
    TRect Rect;           // from the anchor to the corner, not normalised
    bool Active = false;
    bool Square = false;  // Shift held: a square from the anchor
    bool Centred = false; // Ctrl held: the anchor is the centre
};

// The line from the last fixed point of a wire under way to the pointer.
class TTempline {
public:
    QRect DeviceArea(const TPlatine &sheet) const;
    void Draw(QPainter &canvas, const TPlatine &sheet) const;

    QPoint From;
    QPoint To;
    bool Shown = false;
    int PenWidth = 2; // sheet units
};

// The crosshair of wire drawing: a horizontal and a vertical line across the
// whole view through the grid point under the pointer.
class TFadenKreuz {
public:
    // The two strips of the view the lines cover.
    QRect HorizontalArea(const TPlatine &sheet, const QRect &view) const;
    QRect VerticalArea(const TPlatine &sheet, const QRect &view) const;
    void Draw(QPainter &canvas, const TPlatine &sheet, const QRect &view) const;

    QPoint ShownAt;
    QPoint Target;
    bool Shown = false;
};

// A wire end that follows a drag: where it was and where it is now.
struct TGummibandPoint {
    QPoint Origin;
    QPoint Current;
};
