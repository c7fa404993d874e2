/*
 * Joins prefixes, page names and element names with dots into section names; Matches compares the
 * joined name with a given section exactly.
 */
#include "frontpanel/ElementState.h"

QString ElementState::PagePrefix(const QString &prefix, const QString &pageName)
{
    return pageName.isEmpty() ? prefix : prefix + QLatin1Char('.') + pageName;
}

QString ElementState::Section(const QString &prefix, const QString &elementName)
{
    return prefix + QLatin1Char('.') + elementName;
}

bool ElementState::Matches(const QString &prefix, const QString &elementName, const QString &section)
{
    return Section(prefix, elementName) == section;
}
