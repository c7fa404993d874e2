/*
 * Holds the pure arithmetic behind the numeric, LED, seven-segment and hex displays: SI scaling,
 * cell positions, repaint sets, captions, segment polygons and one-digit stepping. Nothing keeps
 * state; callers feed the results into painting.
 */
#include "frontpanel/displays/DisplayText.h"
#include <cmath>

namespace DisplayText {

Scaled AutoRange(double v, const QString &u)
{
    if (std::isnan(v))
        return {0, u};
    // Each test overrides the previous one, so the largest threshold reached wins: 0.0047 passes
    // 0.001 but not 1, and becomes 4.7 with "m".
    const double a = std::fabs(v);
    Scaled s{v / 1e-12, QStringLiteral("p") + u};
    if (a >= 1e-9)
        s = {v / 1e-9, QStringLiteral("n") + u};
    if (a >= 1e-6)
        s = {v / 1e-6, QString(QChar(0xB5)) + u};
    if (a >= 0.001)
        s = {v / 0.001, QStringLiteral("m") + u};
    if (a >= 1)
        s = {v, u};
    if (a >= 1000)
        s = {v / 1e3, QStringLiteral("k") + u};
    if (a >= 1e6)
        s = {v / 1e6, QStringLiteral("M") + u};
    if (a >= 1e9)
        s = {v / 1e9, QStringLiteral("G") + u};
    // Checked last, so tiny magnitudes and an exact 0 show 0 with the plain unit.
    if (a <= 1e-12)
        s = {0, u};
    return s;
}

int CellX(int inset, int cw, int k)
{
    // With inset 10 and cell width 8, character 1 starts at 10 − 4 + 8 = 14.
    return inset - cw / 2 + k * cw;
}

Repaint ChangedCharacters(const QString &last, const QString &next)
{
    Repaint r;
    if (last.size() != next.size()) {
        r.all = true;
        return r;
    }
    for (int k = 0; k < next.size(); ++k)
        if (last.at(k) != next.at(k))
            r.positions.push_back(k + 1);
    return r;
}

QString LedCaption(const QString &text, const QString &unit, bool autoRange, const QString &plainUnit, bool on)
{
    QString s = text + QLatin1Char(' ') + unit;
    // An unprefixed unit has the plain unit's length ("V" against "mV"), so the blank makes up for
    // the missing prefix.
    if (autoRange && unit.size() == plainUnit.size())
        s += QLatin1Char(' ');
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!on)
        s.fill(QLatin1Char(' '));
    return s;
}

} // namespace DisplayText

namespace SevenSegment {

int DigitPattern(int digit)
{
    // bit 0 a .. bit 6 g
    static const int table[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    return digit >= 0 && digit <= 9 ? table[digit] : 0;
}

std::vector<Segment> SegmentPolygons(int W, int H, int L)
{
    // Corners 0 and 1 are the outer top, 4 and 7 the outer middle, and 10 and 13 the outer bottom;
    // the rest are inner corners offset by the line width L, or by half of it around the middle h.
    const int h = H / 2, l = L / 2;
    const std::pair<int, int> P[14] = {{0, 0},         {W - 1, 0},     {L - 1, L - 1},     {W - L, L - 1},
                                       {0, h},         {L - 1, h - l}, {W - L, h - l},     {W - 1, h},
                                       {L - 1, h + l}, {W - L, h + l}, {0, H - 1},         {L - 1, H - L},
                                       {W - L, H - L}, {W - 1, H - 1}};
    auto seg = [&](int index, std::initializer_list<int> corners) {
        Segment s{index, {}};
        for (int c : corners)
            s.points.push_back(P[c]);
        return s;
    };
    return {seg(0, {0, 1, 3, 2}), seg(5, {0, 2, 5, 4}),        seg(1, {1, 7, 6, 3}),  seg(6, {4, 5, 6, 7, 9, 8}),
            seg(4, {4, 8, 11, 10}), seg(2, {7, 13, 12, 9}), seg(3, {10, 11, 12, 13})};
}

QString DigitText(long long value, int numDigits)
{
    const QString s = QString::number(std::llabs(value));
    // Pads the magnitude and puts the sign before it: -5 with 3 digits gives "-005".
    return (value < 0 ? QStringLiteral("-") : QString()) + s.rightJustified(std::max(0, numDigits), QLatin1Char('0'));
}

} // namespace SevenSegment

namespace HexDigit {

QChar CharOf(long long stand)
{
    if (stand >= 0 && stand <= 9)
        return QChar('0' + int(stand));
    if (stand >= 10 && stand <= 15)
        return QChar('A' + int(stand - 10));
    return QChar();
}

long long Wrap(long long v, bool decimal)
{
    const long long top = decimal ? 9 : 15;
    // Only -1 and top + 1 wrap; other out-of-range values pass unchanged.
    if (v == -1)
        return top;
    if (v == top + 1)
        return 0;
    return v;
}

long long ClampStored(long long value)
{
    return value < 0 ? 0 : (value > 15 ? 15 : value);
}

} // namespace HexDigit
