/*
 * Bounds, wraps and formats the counter's count and finds its cells; the digit count is clamped to
 * 1..8 everywhere except in CellChar and ChangedCells, which use it as given.
 */
#include "frontpanel/counters/CounterDigits.h"
#include "core/text/Numbers.h"
#include <algorithm>

namespace CounterDigits {

int ClampDigits(int digits)
{
    return std::clamp(digits, kMinDigits, kMaxDigits);
}

int32_t MaxCount(int digits)
{
    int32_t m = 1;
    for (int i = 0; i < ClampDigits(digits); ++i)
        m *= 10;
    return m - 1;
}

int32_t Wrap(int64_t value, int digits)
{
    const int32_t max = MaxCount(digits);
    // The wrap is not modular: 10000 with 4 digits becomes 0, -1 becomes 9999, and 20000 also
    // becomes 0.
    if (value > max)
        return 0;
    if (value < 0)
        return max;
    return int32_t(value);
}

QString PaddedText(int32_t count, int digits)
{
    return QString::number(count).rightJustified(ClampDigits(digits), QLatin1Char('0'));
}

QChar CellChar(const QString &text, int digits, int cell)
{
    // Aligns the text's end with the last cell: text "42", 4 digits, cell 0 gives index -2, so
    // "0"; cell 3 gives index 1, so "2".
    const int at = int(text.size()) - digits + cell;
    return at < 0 || at >= text.size() ? QLatin1Char('0') : text.at(at);
}

int CellX(int w, int digits, int cell)
{
    // Cell 2 of 4 in width 100 starts at round(25 × 2) = 50.
    return Num::RoundToInt(double(w) / ClampDigits(digits) * cell);
}

Repaint ChangedCells(const QString &last, const QString &next, int digits)
{
    Repaint r;
    if (last.size() < digits) {
        r.all = true;
        return r;
    }
    for (int i = 0; i < digits && i < next.size(); ++i)
        if (last.at(i) != next.at(i))
            r.cells.push_back(i);
    return r;
}

int32_t AfterAction(int action, int32_t count, int32_t startValue, int digits)
{
    switch (action) {
    case 1: return 0;
    case 2: return Wrap(startValue, digits);
    case 3: return Wrap(int64_t(count) + 1, digits);
    case 4: return Wrap(int64_t(count) - 1, digits);
    default: return count;
    }
}

} // namespace CounterDigits
