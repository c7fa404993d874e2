/*
 * Formats chart numbers. General4 has snprintf round once to four significant digits in exponent
 * form, then rebuilds plain or scientific text from the digit string and decimal exponent.
 * TimeText chooses between that number, a duration and a clock time by time mode.
 */
#include "recorders/RecorderText.h"
#include "recorders/ChartGeometry.h"
#include "core/program/Publics.h"
#include <QLocale>
#include <cmath>
#include <cstdio>

namespace RecorderText {

QString General4(Extended value, QChar point)
{
    constexpr int precision = 4;
    if (std::isnan(double(value)))
        return QStringLiteral("NAN");
    if (std::isinf(double(value)))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    // Four significant digits and the decimal exponent, rounded once.
    char buf[64];
    // Example 12.5: "1.250e+01"; digits "1250" trim to "125", exp10 1, decimalPos 2, giving "12"
    // point "5".
    std::snprintf(buf, sizeof buf, "%.*Le", precision - 1, value);
    const QString s = QString::fromLatin1(buf);
    const bool negative = s.startsWith(QLatin1Char('-'));
    const int ePos = s.indexOf(QLatin1Char('e'));
    QString digits = s.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0)).remove(QLatin1Char('.'));
    const int exp10 = s.mid(ePos + 1).toInt(); // value = d.ddd * 10^exp10
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const int decimalPos = exp10 + 1; // digits before the point
    QString out;
    // Scientific when more than four digits stand before the point or exp10 is -5 or less, e.g.
    // 0.00001 gives "1E-0005".
    if (decimalPos > precision || decimalPos < -3) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += point + digits.mid(1);
        // The exponent has an explicit sign and at least four digits.
        const int e = std::abs(exp10);
        out += QStringLiteral("E") + (exp10 < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               + QString::number(e).rightJustified(4, QLatin1Char('0'));
    } else if (decimalPos <= 0) {
        // Example 0.0001: digits "1", decimalPos -3, giving "0" point "000" "1".
        out = QStringLiteral("0") + point + QString(-decimalPos, QLatin1Char('0')) + digits;
    } else if (digits.size() <= decimalPos) {
        // Whole numbers are padded with zeros: 1200 has digits "12" and decimalPos 4, giving
        // "1200".
        out = digits + QString(decimalPos - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(decimalPos) + point + digits.mid(decimalPos);
    }
    return negative ? QStringLiteral("-") + out : out;
}

QString General4(Extended value)
{
    // Uses the first character of the default locale's decimal point.
    return General4(value, QLocale().decimalPoint().at(0));
}

QString TimeText(int timeMode, Extended x, Extended xMin, Extended xMax, double startZeit)
{
    switch (timeMode) {
    case tmNone:
        return General4(x);
    case tmZeit:
        if (xMin > -60 && xMin < 60 && xMax > -60 && xMax < 60)
            return General4(x);
        return Publics::DurationToText(double(x));
    default:
        // Any mode other than tmNone and tmZeit shows the clock time from startZeit.
        return Publics::TimeToText(true, startZeit, double(x));
    }
}

} // namespace RecorderText
