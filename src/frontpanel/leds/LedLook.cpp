/*
 * Plain functions for the panel LEDs: the colour an LED shows from its state, the triangle
 * outlines, and conversion between old size-based records and newer bounds. Also gives the RGB
 * channel of an input level. Nothing here keeps state; callers pass everything in.
 */
#include "frontpanel/leds/LedLook.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cmath>

namespace LedLook {

TColor CurrentColor(const State &s)
{
    // An RGB LED shows its colour regardless of the on flag. The other kinds go dark when off or
    // when the duo status is not 1..3.
    if (s.isRGB)
        return s.rgb;
    if (!s.on)
        return kDark;
    switch (s.duoStatus) {
    case 1: return s.colour1;
    case 2: return s.colour2;
    case 3: return s.colour3;
    default: return kDark;
    }
}

int ClampDuoStatus(int status)
{
    return status < 0 || status > 3 ? 0 : status;
}

QPolygon Triangle(int figure, const QRect &r)
{
    // (L, T, R, B) as the element writes them: right and bottom exclusive.
    const int L = r.left(), T = r.top(), R = r.left() + r.width(), B = r.top() + r.height();
    switch (figure) {
    // Each triangle's apex sits at the midpoint of the opposite side, truncated.
    case 2: return QPolygon({QPoint(L, B - 1), QPoint(L + (R - L) / 2, T), QPoint(R, B - 1)});
    case 3: return QPolygon({QPoint(L, T), QPoint(L + (R - L) / 2, B), QPoint(R, T)});
    case 4: return QPolygon({QPoint(R - 1, T), QPoint(L, T + (B - T) / 2), QPoint(R - 1, B)});
    case 5: return QPolygon({QPoint(L, T), QPoint(R, T + (B - T) / 2), QPoint(L, B)});
    default: return {};
    }
}

Legacy FromOldSize(int figure, int s)
{
    switch (figure) {
    case 0: return {QSize(s, s), 0, true};
    case 1: return {QSize(s / 2, s), 1, true};
    case 2: return {QSize(s, s / 2), 1, true};
    default: return {QSize(), figure, false};
    }
}

OldLook ToOldSize(int figure, const QSize &size)
{
    switch (figure) {
    case 0: return {0, size.width()};
    // Example: a 10 x 20 square becomes an upright bar of size 20, and a 20 x 20 one a lying bar
    // of size 20.
    case 1: return size.height() > size.width() ? OldLook{1, size.height()} : OldLook{2, size.width()};
    default: return {0, std::min(size.width(), size.height())};
    }
}

int ChannelOfLevel(double level)
{
    // Example: level 2.5 gives 127.5, which rounds to 128; level 10 gives 510, clamped to 255.
    double c = level / 5 * 255;
    if (std::isnan(c) || c < 0)
        c = 0;
    if (c > 255)
        c = 255;
    return Num::RoundToInt(c);
}

} // namespace LedLook
