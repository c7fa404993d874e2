#pragma once
#include <QLocale>

namespace Sprachen {

// The locale that writes dates and month names the way the program's
// current language does (German, British English, French), whatever the
// system's locale is.
QLocale Locale();

} // namespace Sprachen
