#pragma once
#include <QString>

// A text of the help's windows in the help's language (0 German, 1 English,
// 2 French).
inline QString HelpText(int language, const char *german, const char *english, const char *french)
{
    return QString::fromUtf8(language == 1 ? english : language == 2 ? french : german);
}
