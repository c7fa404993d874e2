#pragma once
#include "core/text/Sprachen.h"

// The text of the current language among three UTF-8 literals.
inline QString Pick(const char *german, const char *english, const char *french)
{
    return Sprachen::Pick(QString::fromUtf8(german), QString::fromUtf8(english), QString::fromUtf8(french));
}
