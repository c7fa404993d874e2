/*
 * Checks how recorder numbers and times become text. General4 writes at most four significant
 * digits with the given decimal character. It switches to a mantissa with a signed four-digit
 * exponent when the plain form would need more digits or lead with too many zeros. TimeText
 * formats a time by its mode and the displayed span.
 */
#include "recorders/RecorderText.h"
#include "recorders/ChartGeometry.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(RecorderText, GeneralFormWithFourDigits)
{
    const struct {
        long double v;
        const char *text;
    } cases[] = {
        {0, "0"},          {12.5L, "12,5"},        {2, "2"},           {-3.25L, "-3,25"},
        {1234, "1234"},    {12346, "1,235E+0004"}, {0.0001L, "0,0001"}, {0.00001L, "1E-0005"},
        {1e-17L, "1E-0017"}, {3.14159L, "3,142"},  {99999, "1E+0005"}, {0.5L, "0,5"},
    };
    // 99999 rounds at four digits to 100000 and is written 1E+0005. 3.14159 rounds to 3,142.
    for (const auto &c : cases)
        EXPECT_EQ(RecorderText::General4(c.v, QLatin1Char(',')), QString::fromLatin1(c.text)) << double(c.v);
    EXPECT_EQ(RecorderText::General4(12.5L, QLatin1Char('.')), QStringLiteral("12.5"));
}

TEST(RecorderText, TimeTextsByMode)
{
    // TimeText takes its decimal character from the default locale, so the expectation does too.
    const QChar p = QLocale().decimalPoint().at(0);
    EXPECT_EQ(RecorderText::TimeText(tmNone, 120, 0, 200, 0), RecorderText::General4(120, p));
    // Within a minute on both ends: plain numbers; beyond: durations.
    EXPECT_EQ(RecorderText::TimeText(tmZeit, 10, -59, 59, 0), QStringLiteral("10"));
    EXPECT_NE(RecorderText::TimeText(tmZeit, 600, -61, 59, 0), QStringLiteral("600"));
    EXPECT_TRUE(RecorderText::TimeText(tmZeit, 600, 0, 3600, 0).contains(QLatin1String("10:00")));
}

} // namespace
