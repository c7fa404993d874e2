/*
 * Pure conversions between element data and dialog controls: an LED's shape and size from its
 * element size and back, the size slider and preview box, lookups in two constant tables for the
 * lamp's colours and shape classes, and lamp angles in tenths of a degree.
 */
#include "release3/elements/leds/LedRules30.h"
#include <array>

namespace LedRules30 {

namespace {
constexpr std::array<TColor, 8> kLampColours{0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                             0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr std::array<int, 6> kClassOfItem{0, 1, 3, 4, 5, 2};
constexpr int kMinSize = 1;
constexpr int kMaxSize = 200;
} // namespace

Shape ShapeOf(int figure, QSize elementSize)
{
    if (figure == 0)
        return {0, elementSize.width()};
    // A non-round figure whose width equals its height counts as horizontal; e.g. 20 x 10 gives
    // shape 1 size 20, and 10 x 20 gives shape 2 size 20.
    if (elementSize.width() >= elementSize.height())
        return {1, elementSize.width()};
    return {2, elementSize.height()};
}

QSize ElementSize(int shape, int size)
{
    if (size < kMinSize || size > kMaxSize)
        return {};
    switch (shape) {
    case 1:
        // Integer halving: size 15 gives 15 x 7.
        return {size, size / 2};
    case 2:
        return {size / 2, size};
    default:
        return {size, size};
    }
}

int SizeOfPosition(int position)
{
    return position + 10;
}

int PositionOfSize(int size)
{
    return size - 10;
}

QRect PreviewRect(int shape, int size)
{
    int w = size;
    int h = size;
    if (shape == 2)
        w /= 2;
    else if (shape == 1)
        h /= 2;
    // Size 15 horizontal: w 15, h 7, so the box is (59, 67, 15, 7).
    return {66 - w / 2, 70 - h / 2, w, h};
}

TColor LampColour(int item)
{
    return item >= 0 && item < int(kLampColours.size()) ? kLampColours[size_t(item)] : kLampColours[0];
}

int LampColourItem(TColor colour)
{
    for (size_t i = 0; i < kLampColours.size(); ++i)
        if (kLampColours[i] == colour)
            return int(i);
    return -1;
}

int LampClassOfItem(int item)
{
    return item >= 0 && item < int(kClassOfItem.size()) ? kClassOfItem[size_t(item)] : 0;
}

int LampItemOfClass(int shapeClass)
{
    for (size_t i = 0; i < kClassOfItem.size(); ++i)
        if (kClassOfItem[i] == shapeClass)
            return int(i);
    return -1;
}

int LampAngle(int degrees)
{
    int tenths = degrees * 10;
    // Folds into the range above -1800 up to 1800 inclusive: 270 gives -900, -180 gives 1800.
    while (tenths > 1800)
        tenths -= 3600;
    while (tenths <= -1800)
        tenths += 3600;
    return tenths;
}

int LampAngleButton(int tenths)
{
    switch (tenths) {
    case 0:
        return 0;
    case 900:
        return 90;
    case 1800:
        return 180;
    case -900:
        return 270;
    default:
        return -1;
    }
}

} // namespace LedRules30
