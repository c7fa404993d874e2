#pragma once
#include <QSize>

// The rules of the decoration dialogs in release 3.0.
namespace DecorationRules30 {

// A scale turned between lying (right 0, left 1) and standing (up 2,
// down 3) exchanges its width and height; within either it keeps its size.
QSize ScaleSizeAfterTurn(QSize size, int oldOrientation, int newOrientation);

// The frame dialog's shape buttons by tag (1 frame, 2 box, 3 left line,
// 4 right line, 5 top line, 6 bottom line) to the bevel's shapes (box 0,
// frame 1, top line 2, bottom line 3, left line 4, right line 5), and back.
int FrameShapeOfTag(int tag);
int FrameTagOfShape(int shape);

} // namespace DecorationRules30
