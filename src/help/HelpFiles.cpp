/*
 * Builds the names shared by the help build and the help window: the language code, the collection
 * and page file paths, the page namespace and the identifiers registered for help numbers and
 * classes.
 */
#include "help/HelpFiles.h"
#include <QFileInfo>

namespace HelpFiles {

QString LanguageCode(int language)
{
    // Any index other than 1 or 2 gives "de".
    switch (language) {
    case 1: return QStringLiteral("en");
    case 2: return QStringLiteral("fr");
    default: return QStringLiteral("de");
    }
}

QString Collection(const QString &helpBase, int language)
{
    // "Help/Zentrova40" with language 1 gives "Help/Zentrova40-en.qhc".
    return helpBase + QLatin1Char('-') + LanguageCode(language) + QStringLiteral(".qhc");
}

QString Documentation(const QString &helpBase, int language)
{
    return helpBase + QLatin1Char('-') + LanguageCode(language) + QStringLiteral(".qch");
}

QString Namespace(const QString &helpName, int language)
{
    // Only the file part is kept and lowercased, so "Help/Zentrova40" with language 2 gives
    // "org.zentrova.zentrova40.fr".
    return QStringLiteral("org.zentrova.") + QFileInfo(helpName).fileName().toLower() + QLatin1Char('.') +
           LanguageCode(language);
}

QString Identifier(int helpNumber)
{
    return QStringLiteral("help-%1").arg(helpNumber);
}

QString ClassIdentifier(const QString &className)
{
    return QStringLiteral("class-") + className;
}

} // namespace HelpFiles
