#pragma once
#include <QString>

class QPainter;

// Text placed the way sheet objects place it: by the top-left corner of its
// cell, measured in the canvas's logical units (sheet units under the
// sheet's transform), so a symbol's layout does not change with the zoom.
namespace CanvasText {

int Width(const QPainter &canvas, const QString &text);
// The cell height of the canvas font (ascent plus descent).
int Height(const QPainter &canvas);
// Writes `text` with its cell's top-left corner at (x, y) in the pen colour.
void Out(QPainter &canvas, int x, int y, const QString &text);

} // namespace CanvasText
