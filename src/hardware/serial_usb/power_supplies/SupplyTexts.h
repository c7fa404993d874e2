#pragma once
#include "core/text/Extended.h"
#include <QByteArray>

// The number texts of the power supplies' commands.
namespace SupplyTexts {

// The value times 10, rounded (halves to even), with leading zeros to at
// least three digits: 12.3 -> "123", 5 -> "050", 0.5 -> "005".
QByteArray Tenths(Extended value);
// Up to 15 significant digits without trailing zeros and with "." as the
// point; never an exponent: tiny and huge numbers come as fixed-point text
// (0.00001 -> "0.00001"), at most 20 decimals.
QByteArray Value(Extended value);

} // namespace SupplyTexts
