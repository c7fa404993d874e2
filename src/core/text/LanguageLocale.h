#pragma once
#include <QDate>
#include <QLocale>
#include <QString>

namespace Sprachen {

// The locale that writes dates and month names the way the program's
// current language does (German, British English, French), whatever the
// system's locale is.
QLocale Locale();

// A date as the program's windows write it: the short date form of the
// program's current language ("14.12.26", "14/12/2026", "14/12/2026").
QString DateText(const QDate &date);

} // namespace Sprachen
