/*
 * Checks and reads typed hexadecimal text: Only accepts just the 22 digit characters 0-9, A-F and
 * a-f, and Word folds at most the last four characters into a 16-bit value.
 */
#include "core/text/HexDigits.h"

bool HexDigits::Only(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

uint16_t HexDigits::Word(QStringView text)
{
    uint16_t word = 0;
    // Example: "12ABCD" reads only "ABCD", giving ((10*16+11)*16+12)*16+13 = 43981; four digits at
    // most keep the cast below from wrapping.
    for (const QChar c : text.size() > 4 ? text.last(4) : text) {
        const char16_t u = c.unicode();
        int digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        word = uint16_t(word * 16 + digit);
    }
    return word;
}
