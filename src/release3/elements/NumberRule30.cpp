/*
 * Both readers trim blanks and return nullopt for text that does not parse. Typed reads C-locale
 * decimals and drops infinities and NaN; Whole reads base-10 integers that fit 32 bits.
 */
#include "release3/elements/NumberRule30.h"
#include <QLocale>
#include <cmath>

namespace NumberRule30 {

std::optional<double> Typed(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int32_t> Whole(const QString &text)
{
    bool ok = false;
    const int32_t v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace NumberRule30
