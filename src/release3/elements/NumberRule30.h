#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// Numbers in the release-3.0 element dialogs. Most dialogs show numbers
// with ElementText::FloatToText ("." as separator) and read them back with
// ElementText::TextToFloat (the first "," taken as "."). The pointer meter,
// the knob and the print preview's fields convert while the user types and
// take no comma: a text that is not a whole number in C notation (blanks
// around it allowed) gives nothing, and the field keeps its last number.
namespace NumberRule30 {

std::optional<double> Typed(const QString &text);

// An integer field read on OK: decimal digits with an optional sign, blanks
// around them allowed, within the 32-bit range ("007" is 7). Anything else
// ("12a", "1,5", "$1F", nothing at all) gives nothing, and the field's
// value stays as it was.
std::optional<int32_t> Whole(const QString &text);

} // namespace NumberRule30
