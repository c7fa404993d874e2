/*
 * Reads the leading digits of a typed decimal ID and saturates at 65535: " 12ab" gives 12 and
 * "99999" gives 65535.
 */
#include "release3/devices/CardRules30.h"
#include <algorithm>

namespace CardRules30 {

uint16_t LeadingDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    uint32_t value = 0;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = std::min<uint32_t>(value * 10 + uint32_t(c.unicode() - '0'), 0xFFFF);
    }
    return uint16_t(value);
}

} // namespace CardRules30
