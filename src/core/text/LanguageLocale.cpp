/*
 * Maps the language index to a fixed Qt locale, so dates follow the program's language.
 */
#include "core/text/LanguageLocale.h"
#include "core/text/Sprachen.h"

namespace Sprachen {

QLocale Locale()
{
    return QLocale(Pick(QStringLiteral("de_DE"), QStringLiteral("en_GB"), QStringLiteral("fr_FR")));
}

QString DateText(const QDate &date)
{
    return Locale().toString(date, QLocale::ShortFormat);
}

} // namespace Sprachen
