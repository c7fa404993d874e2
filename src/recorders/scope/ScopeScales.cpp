/*
 * Turns the oscilloscope's index settings into scales and texts: timebases from a 1-2-5 table,
 * ranges from a 1-2-5 mantissa times a power of ten. It also clamps a drawn row and picks each
 * style's colours.
 */
#include "recorders/scope/ScopeScales.h"
#include "core/text/Numbers.h"
#include <cmath>

namespace ScopeScales {

namespace {
constexpr int kFactors[kTimebases] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr int kMantissa[3] = {1, 2, 5};
} // namespace

QString TimebaseText(int index)
{
    if (index < 0 || index >= kTimebases)
        return {};
    const int f = kFactors[index];
    // Index 8 gives "500 ms" and index 9 gives 1000, which shows as "1 s".
    return f < 1000 ? QStringLiteral("%1 ms").arg(f) : QStringLiteral("%1 s").arg(f / 1000);
}

int TimebaseFactor(int index)
{
    // Index 0 is excluded but yields 1 anyway, the same value the table holds there.
    return index >= 1 && index < kTimebases ? kFactors[index] : 1;
}

double RangeFromIndex(int index)
{
    if (index < 0)
        return 5;
    // Index 21: mantissa kMantissa[0] = 1 and exponent 21 / 3 - 6 = 1, so 10 V per division.
    return kMantissa[index % 3] * std::pow(10.0, index / 3 - 6);
}

QString RangeText(int index)
{
    if (index < 0 || index >= kRanges)
        return {};
    static const QString kUnits[4] = {QStringLiteral("µV"), QStringLiteral("mV"), QStringLiteral("V"),
                                      QStringLiteral("kV")};
    const int decade = index / 3; // 0 = 1 µV
    // Index 7: decade 2, so 2 × 10² = 200 with unit kUnits[0], giving "200 µV". Index 33: decade
    // 11, so 1 × 10² with kUnits[3], giving "100 kV".
    const int value = kMantissa[index % 3] * int(std::lround(std::pow(10.0, decade % 3)));
    return QStringLiteral("%1 %2").arg(value).arg(kUnits[decade / 3]);
}

int ClampY(double row, int height)
{
    if (std::isnan(row) || row < 0)
        return -1;
    // height + 1 lies just past the display, like -1 above it.
    if (row > height)
        return height + 1;
    return Num::RoundToInt(row);
}

Colours ColoursOf(int farbStil)
{
    switch (farbStil) {
    case fsGreen:
        return {0x646400, 0x00FF00, 0x008000};
    case fsYellow:
        return {0x006262, 0x00FFFF, 0x008080};
    default:
        return {0x800000, 0xFFFF00, 0xFF0000};
    }
}

} // namespace ScopeScales
