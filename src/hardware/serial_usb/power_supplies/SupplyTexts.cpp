/*
 * Turns supply settings into the command's number text, either as rounded tenths padded to three
 * digits or as plain decimal text without an exponent.
 */
#include "hardware/serial_usb/power_supplies/SupplyTexts.h"
#include "core/text/Numbers.h"
#include <QString>
#include <cmath>

namespace SupplyTexts {

QByteArray Tenths(Extended value)
{
    return QByteArray::number(qlonglong(Num::Round(value * 10))).rightJustified(3, '0');
}

QByteArray Value(Extended value)
{
    const double v = double(value);
    if (!std::isfinite(v))
        return "0";
    QByteArray text = QString::number(v, 'g', 15).toLatin1();
    if (!text.contains('e'))
        return text;
    // Fixed-point decimals follow the magnitude so about 15 significant digits survive: 1e-5 has
    // magnitude -5, giving 19 decimals, trimmed to "0.00001".
    const int magnitude = int(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::clamp(14 - magnitude, 0, 20);
    text = QString::number(v, 'f', decimals).toLatin1();
    // Trailing zeros are trimmed only after a point, so 1e20 keeps "100000000000000000000".
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A negative value too small for 20 decimals, such as -1e-25, trims to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace SupplyTexts
