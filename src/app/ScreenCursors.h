#pragma once
#include <QCursor>

// The program's own screen cursors, drawn in code at start and referred to
// by number by the sheets, the library panel and the front panel.
namespace ScreenCursors {

enum Id : int {
    None = -1,     // no cursor: the sheet draws its own crosshair
    Default = 0,   // the arrow
    Lupe = 1,      // magnifier
    Finger = 2,
    Loeten = 3,    // soldering iron
    Hand = 4,      // placing
    Anschluss = 14, // over a pin end
    Text = 15,
    Invert = 16,   // over a pin's body edge
};

// Draws the seven cursors; later calls do nothing.
void Load();
// The cursor of that number; the arrow for 0 and any number not loaded.
QCursor Get(int id);
// The picture of a loaded cursor (null for the others), for tests.
QPixmap Picture(int id);

} // namespace ScreenCursors
