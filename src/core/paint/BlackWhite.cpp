/*
 * Maps colours to the greys used in black-and-white drawing.
 */
#include "core/paint/BlackWhite.h"

namespace BlackWhite {

QColor Ink(const QColor &colour)
{
    // Only pure white stays white; alpha is kept.
    const int v = colour.rgb() == qRgb(255, 255, 255) ? 255 : 0;
    return QColor(v, v, v, colour.alpha());
}

QColor Tone(const QColor &colour)
{
    const int v = qGray(colour.rgb());
    return QColor(v, v, v, colour.alpha());
}

} // namespace BlackWhite
