/*
 * Builds the display dialogs' range labels from the format flags and digit counts, and maps look
 * presets and segment list items to colour pairs. Unknown inputs fall back: an unknown look gives
 * the LEDGreen pair, and an out-of-range item gives the first segment pair.
 */
#include "release3/elements/displays/DisplayRules30.h"
#include <array>

namespace DisplayRules30 {

namespace {
constexpr std::array<std::pair<TColor, TColor>, 8> kSegments{{{0xC0C0C0, 0x808080},
                                                              {0x0000FF, 0x000080},
                                                              {0x00FF00, 0x008000},
                                                              {0x00FFFF, 0x008080},
                                                              {0xFF0000, 0x800000},
                                                              {0xFF00FF, 0x800080},
                                                              {0xFFFF00, 0x808000},
                                                              {0xFFFFFF, 0xC0C0C0}}};

QString LastBecomesOne(QString digits)
{
    // An empty string stays empty. Otherwise its final character becomes '1', turning "0,00" into
    // "0,01".
    if (!digits.isEmpty())
        digits[digits.size() - 1] = QLatin1Char('1');
    return digits;
}
} // namespace

RangeLabels Range(unsigned flags, int beforePoint, int afterPoint, int floatDigits, const QString &unit, int language)
{
    // Language 1 gives the English words, 2 the French, and any other value the German.
    const QString fromWord = language == 1 ? QStringLiteral("from") : language == 2 ? QStringLiteral("De") : QStringLiteral("von");
    const QString toWord = language == 1 ? QStringLiteral("to") : language == 2 ? QStringLiteral("à") : QStringLiteral("bis");
    const QString tail = QStringLiteral(" ") + unit;
    // kFloat is checked first, so it wins when both flags are set. Three float digits give "+/-
    // 0,01" and "+/- 999".
    if (flags & kFloat) {
        const QString smallest = LastBecomesOne(QStringLiteral("0,") + QString(std::max(0, floatDigits - 1), QLatin1Char('0')));
        return {fromWord + QStringLiteral("  +/- ") + smallest + tail,
                toWord + QStringLiteral("    +/- ") + QString(std::max(0, floatDigits), QLatin1Char('9')) + tail};
    }
    if (flags & kFixed) {
        // With kNoLeadingZeros the integer part is a single zero, otherwise beforePoint zeros. So
        // 2 and 1 digits give "00,1" .. "99,9", or "0,1" .. "99,9" with the flag.
        const QString before = (flags & kNoLeadingZeros) ? QStringLiteral("0") : QString(std::max(0, beforePoint), QLatin1Char('0'));
        const QString smallest = LastBecomesOne(before + QStringLiteral(",") + QString(std::max(0, afterPoint), QLatin1Char('0')));
        return {fromWord + QStringLiteral("  +/- ") + smallest + tail,
                toWord + QStringLiteral("    +/- ") + QString(std::max(0, beforePoint), QLatin1Char('9')) + QStringLiteral(",") +
                    QString(std::max(0, afterPoint), QLatin1Char('9')) + tail};
    }
    // Neither format flag gives two empty labels.
    return {};
}

std::pair<TColor, TColor> LookColours(Look look)
{
    switch (look) {
    case Look::LCD:
        return {0x000000, 0xC0C0C0};
    case Look::LCDLight:
        return {0x808000, 0x09EAB7};
    case Look::LEDRed:
        return {0x0000FF, 0x000040};
    case Look::LEDGreen:
        break;
    }
    return {0x00FF00, 0x004000};
}

std::pair<TColor, TColor> SegmentColours(int item)
{
    return item >= 0 && item < int(kSegments.size()) ? kSegments[size_t(item)] : kSegments[0];
}

int SegmentItem(TColor lit)
{
    for (size_t i = 0; i < kSegments.size(); ++i)
        if (kSegments[i].first == lit)
            return int(i);
    // Only lit colours are compared, so a colour found only as an unlit colour gives -1.
    return -1;
}

} // namespace DisplayRules30
