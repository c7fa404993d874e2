#include "release3/elements/meters/MeterRules30.h"
#include <cmath>

namespace MeterRules30 {

Colours PresetColours(Preset preset)
{
    // Mirror in the button face colour and a red needle on every dial.
    switch (preset) {
    case Preset::White:
        return {0x000000, Colors::clBtnFace, 0x0000FF, 0xFFFFFF};
    case Preset::Black:
        return {0xFFFFFF, Colors::clBtnFace, 0x0000FF, 0x000000};
    case Preset::Yellow:
        break;
    }
    return {0x808000, Colors::clBtnFace, 0x0000FF, 0xACFFFF};
}

double AspectRatio(int meterType)
{
    if (meterType == 0)
        return 1.8270676691729324;
    if (meterType >= 4 && meterType <= 7)
        return 1.0;
    return -1.0;
}

QSize FitToRatio(QSize size, double ratio)
{
    if (!(ratio > 0))
        return size;
    // std::nearbyint rounds halves to even in the default rounding mode.
    if (size.width() > size.height())
        return {int(std::nearbyint(ratio * size.height())), size.height()};
    return {size.width(), int(std::nearbyint(size.width() / ratio))};
}

} // namespace MeterRules30
