// Numbers typed into the fields that convert on every change.
#include "release3/elements/NumberRule30.h"
#include <gtest/gtest.h>

TEST(NumberRule30Test, OnlyWholeNumbersInCNotation)
{
    const struct {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},   {" -3 ", -3.0},  {"1e3", 1000.0}, {"+2.5E-1", 0.25},
        {"1,5", {}},      {"", {}},        {"-", {}},       {"12abc", {}},
        {"1e999", {}},    {"nan", {}},     {"inf", {}},
    };
    // Typed accepts decimal and exponent notation with a sign and surrounding spaces. It rejects a
    // decimal comma, an empty or sign-only text, trailing letters, an exponent that overflows, and
    // "nan" and "inf".
    for (const auto &c : cases)
        EXPECT_EQ(NumberRule30::Typed(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumberRule30Test, IntegerFieldsTakeDecimalIntegersOnly)
{
    const struct {
        const char *text;
        std::optional<int32_t> value;
    } cases[] = {
        {"007", 7},          {" 42 ", 42},  {"-5", -5},        {"+9", 9},
        {"2147483647", 2147483647},         {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},  {"12a", {}},   {"1,5", {}},       {"1.0", {}},
        {"$1F", {}},         {"0x1F", {}},  {"", {}},          {"-", {}},
        {"1 000", {}},
    };
    // Whole accepts a sign and leading zeros within the int32 range, and rejects one past the top,
    // hex prefixes, decimal points, commas and inner spaces. The lowest value is written as
    // -2147483647 - 1 because 2147483648 alone does not fit an int literal.
    for (const auto &c : cases)
        EXPECT_EQ(NumberRule30::Whole(QString::fromLatin1(c.text)), c.value) << c.text;
}
