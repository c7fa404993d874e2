#pragma once
#include "core/paint/Colors.h"
#include <QRect>
#include <QSize>

// The rules of the LED's and the plastic lamp's dialogs in release 3.0.
namespace LedRules30 {

// The LED's shape as the dialog edits it (0 round, 1 horizontal, 2
// vertical) and its size (the longer side).
struct Shape {
    int shape = 0;
    int size = 15;
    bool operator==(const Shape &) const = default;
};
// From the element's figure (0 round, else a bar) and its size.
Shape ShapeOf(int figure, QSize elementSize);
// The element's size for a shape: round v x v, horizontal v x v/2, vertical
// v/2 x v; sizes outside 1 .. 200 leave the size as it is (empty result).
QSize ElementSize(int shape, int size);
// The size slider: 0 .. 90 gives 10 .. 100 pixels.
int SizeOfPosition(int position);
int PositionOfSize(int size);
// The size preview: the shape's extent centred on (66, 70).
QRect PreviewRect(int shape, int size);

// The lamp's eight colours in the order of the colour list; -1 for a
// colour that is none of them.
TColor LampColour(int item);
int LampColourItem(TColor colour);
// The shape list ("Rechteck", "Kreis", "Halbkreis", "Dreieck", "Trapez",
// "Raute") to the lamp's shape class and back (-1 for none).
int LampClassOfItem(int item);
int LampItemOfClass(int shapeClass);
// An angle button (0, 90, 180, 270 degrees) as the lamp keeps it: tenths
// of a degree above -1800 up to 1800 (270 degrees is -900), and back
// (-1 for an angle no button shows).
int LampAngle(int degrees);
int LampAngleButton(int tenths);

} // namespace LedRules30
