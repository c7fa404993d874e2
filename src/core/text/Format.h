#pragma once
#include <QString>
#include <cstdint>

class ValueWriter;
class ValueReader;

namespace formats {

// Kind flags of a number format. Exactly one of the kind bits is meant to be
// set; fkNoLeadingZeros goes with any of them.
enum : uint8_t {
    fkFixed = 1,
    fkNoLeadingZeros = 2,
    fkFloat = 4,
    fkExponential = 8,
    fkBinary = 16,
    fkHex = 32,
    fkUnformatted = 64,
};

// The kind bit that decides the output: the first one set in the order
// unformatted, exponential, fixed, floating, hexadecimal, binary; 0 for none.
uint8_t DecidingKind(uint8_t kindFlags);

// True for the kinds that carry a sign position (fixed, floating, exponential).
bool HasSignPosition(uint8_t kindFlags);

// The number alone, without prefix, suffix or plus sign. Values that do not
// fit are shown as ">" characters. Fixed and floating always use ",", the
// exponential and unformatted kinds the default locale's separator.
// Digit counts above kMaxDigits are shown as kMaxDigits, below zero as zero.
QString FormatNumber(uint8_t kindFlags, int32_t digits, int32_t decimals, double value);
constexpr int32_t kMaxDigits = 100;

// The kind's name in the current language ("Fliesskomma", "Fest", ...);
// empty without a kind bit.
QString FormatKindName(uint8_t kindFlags);

} // namespace formats

// How a display shows a number: kind, digit counts, plus sign and the data
// frame (prefix and suffix) around it. Owned by the element or component
// that displays the number, stored inside its record.
class TFormat {
public:
    uint8_t Flags = formats::fkFloat;
    int32_t Digits = 3;   // fixed: before the point; floating: significant; others: digit count
    int32_t Decimals = 2; // fixed only: after the point
    QString Prefix;
    QString Suffix;
    bool Plus = false;    // "+" before non-negative numbers (fixed, floating, exponential)

    // Prefix + number + suffix.
    QString FormatValue(double value) const;
    // For a text that stands in place of a number: a leading blank becomes
    // "+" under the same conditions as for numbers; then prefix and suffix.
    QString FormatText(const QString &text) const;

    void SaveToStream(ValueWriter &writer) const;
    // Throws StreamError on a damaged record; the format is then unchanged.
    void LoadFromStream(ValueReader &reader);

    bool operator==(const TFormat &) const = default;
};
