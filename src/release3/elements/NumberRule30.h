#pragma once
#include <QString>
#include <optional>

// Numbers in the release-3.0 element dialogs. Most dialogs show numbers
// with ElementText::FloatToText ("." as separator) and read them back with
// ElementText::TextToFloat (the first "," taken as "."). The pointer meter,
// the knob and the print preview's fields convert while the user types and
// take no comma: a text that is not a whole number in C notation (blanks
// around it allowed) gives nothing, and the field keeps its last number.
namespace NumberRule30 {

std::optional<double> Typed(const QString &text);

} // namespace NumberRule30
