/*
 * Pins down formats::FormatNumber and TFormat with tables of flags, digits, decimals and values
 * against their expected texts, each table run once under an English and once under a German
 * default locale. The flags pick the kind: fixed, floating, exponential, hexadecimal, binary or
 * unformatted. The expected texts show that fixed and floating always write a comma, while
 * exponential and unformatted follow the locale's point. Further tests cover the plus sign, prefix
 * and suffix that TFormat adds, capping of digit counts, kind names in three languages, and the
 * stream record written by SaveToStream and read by LoadFromStream, including damaged records.
 */
#include "core/text/Format.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "support/ScopedSettings.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using testsupport::Bytes;
using testsupport::ScopedLanguageIndex;
using testsupport::ScopedLocale;

namespace {

// NaN and infinity: the fixed, floating, hexadecimal and binary kinds show them as '>' marks,
// while the exponential and unformatted kinds spell them out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// "#" in an expected text stands for the default locale's decimal point: the
// exponential and unformatted kinds follow it, the others never do.
QString WithSystemPoint(const char *expected)
{
    // QLocale() reads the current default locale, so the expected text follows whichever locale
    // the fixture has put in place.
    return QString::fromUtf8(expected).replace(QLatin1Char('#'), QLocale().decimalPoint());
}

// Sets the locale for each test from the parameter, pairing German with Germany and any other
// language with the United States. The member lives as long as the test object, so the locale
// holds through the whole test body.
class FormatUnderLocale : public ::testing::TestWithParam<QLocale::Language> {
protected:
    FormatUnderLocale()
        : m_locale(QLocale(GetParam(), GetParam() == QLocale::German ? QLocale::Germany : QLocale::UnitedStates))
    {
    }

private:
    ScopedLocale m_locale;
};

// Names the instantiated tests; any language other than German is called English, which fits
// because only those two are passed.
std::string LocaleName(const ::testing::TestParamInfo<QLocale::Language> &info)
{
    return info.param == QLocale::German ? "German" : "English";
}

// One row of the FormatNumber table: flags select the kind and options, digits and decimals the
// widths, and text is the expected output with '#' for the locale point.
struct NumberCase {
    uint8_t flags;
    int32_t digits;
    int32_t decimals;
    double value;
    const char *text;
};

// Worked example for the first row: fixed with 4 digits and 2 decimals gives a width of 4 + 2 + 2
// = 8, so 12.5 becomes a blank sign, '0012', ',' and '50'. A value that needs more integer places
// fills everything after the sign with '>'. In floating, 123.4 with 3 digits keeps no decimals and
// pads to 5 characters as ' 123 '. The last three rows carry no kind bit (0, 2 or 128) and give an
// empty text.
const NumberCase kNumberCases[] = {
    // Fixed point: width digits + decimals + 2, zeros fill, "," always.
    {1, 4, 2, 12.5, " 0012,50"},
    {1, 4, 2, -12.5, "-0012,50"},
    {1, 4, 2, 0.0, " 0000,00"},
    {1, 4, 2, 10000.0, " >>>>>>>"},
    {1, 4, 2, -10000.0, "->>>>>>>"},
    {1, 4, 2, 9999.994, " 9999,99"},
    {1, 4, 2, 9999.996, " >>>>>>>"}, // rounding carries into the sign position
    {1, 4, 2, 0.125, " 0000,13"},    // halves round up on the decimal digits
    {1, 4, 2, -0.001, " 0000,00"},   // rounded to zero: no "-0"
    {3, 4, 2, 12.5, "   12,50"},     // bit 2: blanks, sign before the first digit
    {3, 4, 2, -12.5, "  -12,50"},
    {3, 4, 2, 0.0, "    0,00"},
    {3, 4, 2, -0.5, "   -0,50"},
    {3, 4, 2, -9999.0, "-9999,00"},
    {3, 4, 2, 10000.0, " >>>>>>>"},
    {1, 2, 1, 99.9, " 99,9"},
    {1, 2, 1, -99.9, "-99,9"},
    {1, 2, 1, 100.0, " >>>>"}, // the sign position may not hold a digit
    {1, 2, 1, -100.0, "->>>>"},
    {1, 3, 0, 7.0, " 007"},
    {1, 3, 0, 2.5, " 003"},
    {1, 3, 0, -2.5, "-003"},
    {1, 3, 0, 999.0, " 999"},
    {1, 3, 0, 1000.0, " >>>"},
    {1, 4, 2, kNaN, " >>>>>>>"},
    {1, 4, 2, -kInf, "->>>>>>>"},
    // Floating: digits + 2 characters, decimals cut from the rounded text.
    {4, 3, 2, 1.23456, " 1,23"},
    {4, 3, 2, -1.5, "-1,50"},
    {4, 3, 2, 0.5, " 0,50"},
    {4, 3, 2, 123.4, " 123 "},
    {4, 3, 2, -123.4, "-123 "},
    {4, 3, 2, 1234.0, " >>>>"},
    {4, 3, 2, -1234.0, "->>>>"},
    {4, 3, 2, 0.001, " 0,00"},
    {4, 3, 2, 12.345, " 12,3"},
    {4, 3, 2, 1.9996, " 2,00"},
    {4, 3, 2, 999.9996, " >>>>"},
    {4, 3, 2, -0.0001, " 0,00"},
    {6, 3, 2, 1.5, " 1,50"}, // bit 2 changes nothing here
    {4, 5, 0, 3.14159, " 3,1415"},
    {4, 12, 0, 2e12, " >>>>>>>>>>>>>"},
    {4, 13, 0, 1e12, " 1000000000000 "},
    {4, 3, 2, kInf, " >>>>"},
    // Exponential: sign position, system exponent format, two exponent digits.
    {8, 3, 0, 1234.0, " 1#23E+03"},
    {8, 3, 0, -1234.0, "-1#23E+03"},
    {8, 3, 0, 0.0, " 0#00E+00"},
    {8, 3, 0, 1.5e-7, " 1#50E-07"},
    {8, 3, 0, 9.999, " 1#00E+01"},
    {8, 2, 0, 1e100, " 1#0E+100"},
    {8, 1, 0, 25.0, " 3E+01"},
    {8, 3, 0, kNaN, "NAN"},
    {8, 3, 0, -kInf, "-INF"},
    // Hexadecimal: upper case, leading zeros, cut value.
    {32, 4, 0, 255.0, "00FF"},
    {32, 4, 0, 65535.9, "FFFF"},
    {32, 4, 0, 65536.0, ">>>>"},
    {32, 4, 0, -1.0, ">>>>"},
    {32, 4, 0, -0.5, ">>>>"},
    {34, 4, 0, 10.0, "000A"}, // bit 2 keeps the zeros
    {32, 8, 0, 4294967295.0, "FFFFFFFF"},
    {32, 8, 0, 4294967296.0, ">>>>>>>>"},
    {32, 12, 0, 4294967295.0, "0000FFFFFFFF"},
    {32, 4, 0, kNaN, ">>>>"},
    // Binary: exactly `digits` digits.
    {16, 4, 0, 5.0, "0101"},
    {16, 4, 0, 15.9, "1111"},
    {16, 4, 0, 16.0, ">>>>"},
    {16, 4, 0, -0.5, ">>>>"},
    {18, 4, 0, 1.0, "0001"},
    {16, 1, 0, 1.0, "1"},
    {16, 31, 0, 2147483647.0, "1111111111111111111111111111111"},
    {16, 31, 0, 2147483648.0, ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>"},
    // Unformatted: 15 significant digits, system point, plain exponent.
    {64, 3, 2, 1.5, "1#5"},
    {64, 3, 2, -0.25, "-0#25"},
    {64, 3, 2, 100.0, "100"},
    {64, 3, 2, 0.0, "0"},
    {64, 3, 2, 0.1 + 0.2, "0#3"},
    {64, 3, 2, 1.0 / 3.0, "0#333333333333333"},
    {64, 3, 2, 123456789012345.0, "123456789012345"},
    {64, 3, 2, 1e15, "1E15"},
    {64, 3, 2, -1.25e20, "-1#25E20"},
    {64, 3, 2, 0.00001, "0#00001"},
    {64, 3, 2, 0.0000012, "1#2E-6"},
    {64, 3, 2, kInf, "INF"},
    // The first kind bit in the order 64, 8, 1, 4, 32, 16 decides.
    {64 | 1, 4, 2, 2.0, "2"},
    {8 | 1, 3, 2, 2.0, " 2#00E+00"},
    {1 | 4, 2, 1, 2.0, " 02,0"},
    {4 | 32, 3, 2, 2.0, " 2,00"},
    {32 | 16, 4, 0, 2.0, "0002"},
    {0, 4, 2, 2.0, ""},
    {2, 4, 2, 2.0, ""},
    {128, 4, 2, 2.0, ""},
};

class FormatNumberTable : public FormatUnderLocale {};

TEST_P(FormatNumberTable, EveryKind)
{
    // EXPECT_EQ lets the loop go on after a failing row, and the streamed message names the row's
    // inputs.
    for (const NumberCase &c : kNumberCases)
        EXPECT_EQ(formats::FormatNumber(c.flags, c.digits, c.decimals, c.value), WithSystemPoint(c.text))
            << "flags " << int(c.flags) << " digits " << c.digits << " decimals " << c.decimals << " value "
            << c.value;
}

// Running under both locales shows that only the rows marked with '#' change with the locale.
INSTANTIATE_TEST_SUITE_P(Locales, FormatNumberTable, ::testing::Values(QLocale::English, QLocale::German),
                         LocaleName);

// A row for FormatValue, which adds to the FormatNumber inputs the Plus switch and the prefix and
// suffix that frame the number.
struct ValueCase {
    uint8_t flags;
    int32_t digits;
    int32_t decimals;
    bool plus;
    const char *prefix;
    const char *suffix;
    double value;
    const char *text;
};

class FormatValueTable : public FormatUnderLocale {};

TEST_P(FormatValueTable, PlusSignAndDataFrame)
{
    // The '+' takes the leading blank in the fixed, floating and exponential kinds. Where no blank
    // is left, as for -9999 or any negative value, the '-' stays. Hexadecimal, binary and
    // unformatted have no sign position, so Plus changes nothing there. With flags 0 the number is
    // empty, but the prefix and suffix are still written.
    const ValueCase cases[] = {
        {1, 4, 2, true, "", "", 12.5, "+0012,50"},
        {3, 4, 2, true, "", "", 12.5, "  +12,50"},
        {1, 4, 2, true, "", "", -12.5, "-0012,50"},
        {3, 4, 2, true, "", "", -12.5, "  -12,50"},
        {3, 4, 2, true, "", "", 0.0, "   +0,00"},
        {1, 4, 2, true, "", "", 10000.0, "+>>>>>>>"}, // overflow of a positive value
        {3, 4, 2, true, "", "", 10000.0, "+>>>>>>>"},
        {1, 4, 2, true, "", "", -10000.0, "->>>>>>>"},
        {3, 4, 2, true, "", "", -9999.0, "-9999,00"}, // no blank left for a "+"
        {3, 4, 2, true, "", "", 9999.0, "+9999,00"},
        {4, 3, 2, true, "", "", 1.5, "+1,50"},
        {6, 3, 2, true, "", "", 1.5, "+1,50"},
        {8, 3, 0, true, "", "", 1234.0, "+1#23E+03"},
        {10, 3, 0, true, "", "", 1234.0, "+1#23E+03"},
        {32, 4, 0, true, "", "", 255.0, "00FF"},  // no sign position
        {16, 4, 0, true, "", "", 5.0, "0101"},
        {64, 4, 0, true, "", "", 5.0, "5"},
        {1, 4, 2, false, "", "", 12.5, " 0012,50"},
        {1, 2, 1, false, "U=", " V", 3.3, "U= 03,3 V"},
        {1, 2, 1, true, "U=", " V", 3.3, "U=+03,3 V"},
        {32, 2, 0, false, "0x", "h", 171.0, "0xABh"},
        {0, 2, 0, true, "[", "]", 1.0, "[]"},
    };
    for (const ValueCase &c : cases) {
        // A fresh TFormat for each row, so no field from one row carries into the next; all six
        // fields are set before FormatValue.
        TFormat f;
        f.Flags = c.flags;
        f.Digits = c.digits;
        f.Decimals = c.decimals;
        f.Plus = c.plus;
        f.Prefix = QString::fromUtf8(c.prefix);
        f.Suffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(f.FormatValue(c.value), WithSystemPoint(c.text))
            << "flags " << int(c.flags) << " plus " << c.plus << " value " << c.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FormatValueTable, ::testing::Values(QLocale::English, QLocale::German),
                         LocaleName);

} // namespace

// A default TFormat is floating with 3 digits and 2 decimals, so 1.5 gives ' 1,50'; floating
// writes a comma whatever locale is current.
TEST(Format, NewFormatIsFloatingThreeDigits)
{
    const TFormat f;
    EXPECT_EQ(f.Flags, formats::fkFloat);
    EXPECT_EQ(f.Digits, 3);
    EXPECT_EQ(f.Decimals, 2);
    EXPECT_TRUE(f.Prefix.isEmpty());
    EXPECT_TRUE(f.Suffix.isEmpty());
    EXPECT_FALSE(f.Plus);
    EXPECT_EQ(f.FormatValue(1.5), " 1,50");
}

TEST(Format, FormatTextTurnsALeadingBlankIntoPlus)
{
    // One TFormat is reused: only Flags and Plus change per row, while the prefix and suffix stay
    // '<' and '>'. A leading blank becomes '+' only with Plus set and a fixed, floating or
    // exponential kind. A text that starts with '-' or a letter, or is empty, is framed as it
    // stands.
    TFormat f;
    f.Prefix = "<";
    f.Suffix = ">";
    struct Case {
        uint8_t flags;
        bool plus;
        const char *text;
        const char *result;
    } cases[] = {
        {1, true, " 12", "<+12>"},   {4, true, " 12", "<+12>"}, {8, true, " 1E+01", "<+1E+01>"},
        {1, false, " 12", "< 12>"},  {32, true, " 12", "< 12>"}, {64, true, " 12", "< 12>"},
        {1, true, "-12", "<-12>"},   {1, true, "abc", "<abc>"}, {1, true, "", "<>"},
    };
    for (const Case &c : cases) {
        f.Flags = c.flags;
        f.Plus = c.plus;
        EXPECT_EQ(f.FormatText(c.text), c.result) << int(c.flags) << " " << c.text;
    }
}

TEST(Format, HugeDigitCountsAreCapped)
{
    // A digit count of 2^30 is cut to kMaxDigits, and -1 overflows in hexadecimal, so the text is
    // that many '>' marks. Negative digits give an empty text, while negative decimals act as
    // zero: 7 with 3 digits gives ' 007'.
    EXPECT_EQ(formats::FormatNumber(32, 1 << 30, 0, -1.0).size(), formats::kMaxDigits);
    EXPECT_EQ(formats::FormatNumber(16, -5, 0, 3.0), "");
    EXPECT_EQ(formats::FormatNumber(1, 3, -2, 7.0), " 007");
}

TEST(Format, KindNamesInEveryLanguage)
{
    // Built once before the loop, since every name below is looked up for each of the three
    // languages.
    Translator::BuildTranslations();
    // Unlike FormatNumber, where the first kind bit in the order 64, 8, 1, 4, 32, 16 wins, the
    // name follows the last match. So 16|32 is named Binary here, though FormatNumber formats it
    // as hexadecimal ('0002' for 2).
    struct Case {
        uint8_t flags;
        const char *german;
        const char *english;
        const char *french;
    } cases[] = {
        {4, "Fliesskomma", "Float", "Flottante"},
        {1, "Fest", "Fixed", "Fixe"},
        {3, "Fest", "Fixed", "Fixe"},
        {32, "Hexadezimal", "Hexadecimal", "Hexadécimaux"},
        {16, "Binär", "Binary", "Binairement"},
        {8, "Exponentiell", "Exponential", "Exponentiel"},
        {64, "Unformatiert/$String", "Unformated/$String", "Unformated/$String"},
        {1 | 4, "Fest", "Fixed", "Fixe"},          // a later match replaces an earlier one
        {64 | 8, "Unformatiert/$String", "Unformated/$String", "Unformated/$String"},
        {16 | 32, "Binär", "Binary", "Binairement"},
        {0, "", "", ""},
        {2, "", "", ""},
    };
    for (const Case &c : cases) {
        const char *texts[] = {c.german, c.english, c.french};
        // Index 0, 1 and 2 pick German, English and French, matching the order of texts, and the
        // scoped index holds only for one pass of the loop.
        for (uint8_t language = 0; language < 3; ++language) {
            ScopedLanguageIndex scoped(language);
            EXPECT_EQ(formats::FormatKindName(c.flags), QString::fromUtf8(texts[language]))
                << int(c.flags) << " language " << int(language);
        }
    }
}

TEST(FormatRecord, DefaultFormatBytes)
{
    // The writer appends tagged values to out. The record holds the version, digits, decimals,
    // seven flag Booleans from bit 1 to bit 64, the plus sign, then prefix and suffix. The
    // default's only set bit, 4, is the one 9 among the 8s.
    QByteArray out;
    ValueWriter w(out);
    TFormat().SaveToStream(w);
    EXPECT_EQ(out, Bytes({2, 1,                          // record version
                          2, 3,                          // digits
                          2, 2,                          // decimals
                          8, 8, 9, 8, 8, 8, 8,           // bits 1, 2, 4, 8, 16, 32, 64
                          8,                             // plus sign
                          6, 0, 6, 0}));                 // prefix, suffix
}

TEST(FormatRecord, ReadsHandBuiltRecord)
{
    // Digits come with a wider integer tag than a default record writes, and 0xFF as decimals is
    // read as -1. The trailing 0x42 lies outside the record.
    const QByteArray record = Bytes({2, 7,                 // any record version
                                     3, 0x2C, 0x01,        // digits 300
                                     2, 0xFF,              // decimals -1
                                     9, 9, 8, 8, 8, 8, 8,  // fixed, no leading zeros
                                     9,                    // plus
                                     6, 2, 'U', '=',       // prefix
                                     6, 3, ' ', 0xB5, 'V', // suffix " µV" in Windows-1252
                                     0x42});
    TFormat f;
    f.Flags = 0xFF; // bit 128 is not part of the record
    ValueReader r(record);
    f.LoadFromStream(r);
    // Reading ends just before the extra byte, so LoadFromStream takes exactly one record.
    EXPECT_EQ(r.Position(), record.size() - 1);
    // Bit 128 survives from before loading, while the seven record bits are replaced: 1 (fixed)
    // and 2 (no leading zeros).
    EXPECT_EQ(f.Flags, 0x80 | 1 | 2);
    EXPECT_EQ(f.Digits, 300);
    EXPECT_EQ(f.Decimals, -1);
    EXPECT_TRUE(f.Plus);
    EXPECT_EQ(f.Prefix, "U=");
    // The suffix bytes are read as Windows-1252, so 0xB5 becomes µ.
    EXPECT_EQ(f.Suffix, QString::fromUtf8(" µV"));
}

TEST(FormatRecord, RoundTrip)
{
    TFormat f;
    f.Flags = formats::fkExponential | formats::fkNoLeadingZeros;
    // 70000, -3 and a 300-character suffix do not fit in one byte, so the round trip covers longer
    // integer and string encodings.
    f.Digits = 70000;
    f.Decimals = -3;
    f.Plus = true;
    f.Prefix = QString::fromUtf8("Wärme ");
    f.Suffix = QString(300, QLatin1Char('x')); // a long string
    QByteArray out;
    ValueWriter w(out);
    f.SaveToStream(w);
    TFormat back;
    ValueReader r(out);
    back.LoadFromStream(r);
    // AtEnd shows the reader took every byte the writer produced, and operator== then compares all
    // fields.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back, f);
}

TEST(FormatRecord, DamagedRecordThrowsAndKeepsTheFormat)
{
    ScopedLanguageIndex english(1);
    const QByteArray full = Bytes({2, 1, 2, 5, 2, 1, 9, 8, 8, 8, 8, 8, 8, 9, 6, 1, 'a', 6, 1, 'b'});
    // Every prefix of a valid record, from empty to one byte short, must throw StreamError and
    // leave f equal to its state before the call, so nothing read before the failure may reach the
    // format.
    for (int cut = 0; cut < full.size(); ++cut) {
        TFormat f;
        const TFormat before = f;
        const QByteArray part = full.left(cut);
        ValueReader r(part);
        EXPECT_THROW(f.LoadFromStream(r), StreamError) << "cut at " << cut;
        EXPECT_EQ(f, before) << "cut at " << cut;
    }
    // A wrong tag where a Boolean belongs.
    const QByteArray wrongTag = Bytes({2, 1, 2, 5, 2, 1, 2, 1, 8, 8, 8, 8, 8, 8, 9, 6, 0, 6, 0});
    // The first flag here carries an integer tag (2, 1) instead of a Boolean, which must also
    // throw and leave the default format untouched.
    TFormat f;
    ValueReader r(wrongTag);
    EXPECT_THROW(f.LoadFromStream(r), StreamError);
    EXPECT_EQ(f, TFormat());
}
