#pragma once
#include <QString>
#include <cstdint>

// Rules of the card forms that read typed numbers loosely.
namespace CardRules30 {

// A device ID typed in decimal: the digits it starts with (blanks before
// them skipped), 0 without any, at most 65535.
uint16_t LeadingDecimal(const QString &text);

} // namespace CardRules30
