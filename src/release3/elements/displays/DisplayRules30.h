#pragma once
#include "core/paint/Colors.h"
#include <QString>
#include <utility>

// The rules of the numeric display's and the seven-segment digit's dialogs
// in release 3.0.
namespace DisplayRules30 {

// The format flags the dialog edits.
enum : unsigned {
    kFixed = 1,
    kNoLeadingZeros = 2,
    kFloat = 4,
};

// The range labels: the smallest and the largest magnitude the format shows,
// "von"/"bis" (German), "from"/"to" (English), "De"/"à" (French) first.
struct RangeLabels {
    QString from;
    QString to;
    bool operator==(const RangeLabels &) const = default;
};
RangeLabels Range(unsigned flags, int beforePoint, int afterPoint, int floatDigits, const QString &unit, int language);

// The look presets: font colour and background.
enum class Look { LCD, LCDLight, LEDRed, LEDGreen };
std::pair<TColor, TColor> LookColours(Look look);

// The seven-segment digit's colour list: lit and unlit segment colours by
// item, and the item of a lit colour (-1 for none of them).
std::pair<TColor, TColor> SegmentColours(int item);
int SegmentItem(TColor lit);

} // namespace DisplayRules30
