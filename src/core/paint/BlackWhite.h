#pragma once
#include <QColor>

// The colours of a drawing in black and white (the print's "s/w" setting):
// lines and texts in black, fills and the faces of displays in the grey of
// their own brightness, so that a page shows nothing but greys besides the
// bodies' own colour. White stays white: the lit text on a dark display face.
namespace BlackWhite {

// The colour of a line or a text: white for white, black for every other.
QColor Ink(const QColor &colour);
// The colour of a fill: the grey as bright as the colour.
QColor Tone(const QColor &colour);

} // namespace BlackWhite
