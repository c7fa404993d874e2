/*
 * Holds the current language index in one file-wide value that SetLanguageIndex writes and Pick
 * reads to choose among three texts.
 */
#include "core/Sprachen.h"

namespace Sprachen {
namespace {
uint8_t gLanguage = 0;
}

uint8_t LanguageIndex()
{
    return gLanguage;
}

void SetLanguageIndex(uint8_t index)
{
    gLanguage = index;
}

QString Pick(const QString &german, const QString &english, const QString &french)
{
    switch (gLanguage) {
    case 1:
        return english;
    case 2:
        return french;
    // Zero, the starting value, and any index above 2 give the German text.
    default:
        return german;
    }
}

} // namespace Sprachen
