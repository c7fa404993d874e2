/*
 * Checks the text helpers of Publics and formats::TextToNumber: float, duration, time and date
 * texts, number reading, file-name cleaning, the help call and the data-file search. The number
 * suites run once under an English and once under a German default locale through LocaleParam, so
 * any result that followed the locale would fail in one of the two runs. FindDataFileTest builds a
 * program folder with a "Data" subfolder, a project folder and a third folder inside a temporary
 * directory. It sets the program and project folders on Publics and clears both after each test,
 * because they are global and would leak into later tests.
 */
#include "core/program/Publics.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// Runs every test of a suite once under English and once under a German
// default locale; number texts must not follow either.
class LocaleParam : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override
    {
        // A default-constructed QLocale is the current default locale, so this captures exactly
        // what the next line replaces.
        saved_ = QLocale();
        // German is paired with Germany and English with the United States, so the two runs differ
        // in the decimal separator and the group separator.
        QLocale::setDefault(QLocale(GetParam(), GetParam() == QLocale::German ? QLocale::Germany
                                                                               : QLocale::UnitedStates));
    }
    // QLocale::setDefault is process-wide; without this restore, every suite after the German run
    // would still see the German default.
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// Names each instantiation "English" or "German" in the test output instead of a numeric index.
std::string LocaleName(const ::testing::TestParamInfo<QLocale::Language> &info)
{
    return info.param == QLocale::German ? "German" : "English";
}

class PublicsNumbers : public LocaleParam {};

// The cases pin down the format: a decimal comma under both locales, at most eight significant
// digits, no trailing zeros and no sign on negative zero. Once the rounded integer part needs more
// than eight digits, the text turns into an exponent with its sign and four digits. For example,
// 123456789 rounds to 1,2345679 and is written "1,2345679E+0008". Likewise, 99999999.6 rounds up
// to nine digits and becomes "1E+0008", while 99999999.4 stays "99999999". Values below 0,00001
// also take the exponent form.
TEST_P(PublicsNumbers, FloatToTextGeneralFormatWithComma)
{
    const struct {
        Extended value;
        const char *text;
    } cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.5L, "0,5"},
        {-0.5L, "-0,5"},
        {1.0L, "1"},
        {100.0L, "100"},
        {3.3L, "3,3"},
        {12345678.0L, "12345678"},
        {-12345678.0L, "-12345678"},
        {1234567.85L, "1234567,9"},
        {123456789.0L, "1,2345679E+0008"},
        {1234567800.0L, "1,2345678E+0009"},
        {-123456789.0L, "-1,2345679E+0008"},
        {99999999.4L, "99999999"},
        {99999999.6L, "1E+0008"},
        {1e20L, "1E+0020"},
        {0.1L, "0,1"},
        {1.0L / 3.0L, "0,33333333"},
        {2.0L / 3.0L, "0,66666667"},
        {0.123456785L, "0,12345679"},
        {0.00001L, "0,00001"},
        {0.000012345678L, "0,000012345678"},
        {0.0000099999L, "9,9999E-0006"},
        {-1.5e-7L, "-1,5E-0007"},
        {1e-300L, "1E-0300"},
        {1e4000L, "1E+4000"},
        {5.0L, "5"},
    };
    // The value is cast to double only for printing in the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(Publics::FloatToText(c.value).toStdString(), c.text) << static_cast<double>(c.value);
}

// NaN and the two infinities give fixed upper-case words, and the negative infinity keeps its
// minus sign.
TEST_P(PublicsNumbers, FloatToTextNonFinite)
{
    EXPECT_EQ(Publics::FloatToText(NAN), "NAN");
    EXPECT_EQ(Publics::FloatToText(INFINITY), "INF");
    EXPECT_EQ(Publics::FloatToText(-INFINITY), "-INF");
}

// The reader skips leading text up to the first number and accepts a comma or a point as the
// decimal separator. It ignores spaces between digits ("1 234,5") and allows a space after the
// minus sign. "$" starts a hex number of up to eight digits, read as a signed 32-bit value, so
// "$80000000" gives -2147483648. A "$" followed by no valid hex number, or by more than eight
// digits, is read as decimal text instead. The number ends at a second separator or at a sign
// after digits ("12-5" gives 12), an incomplete exponent is dropped, and text without digits gives
// 0.
TEST_P(PublicsNumbers, TextToNumberReadsTheFirstNumberInAText)
{
    const struct {
        const char16_t *text;
        Extended value;
    } cases[] = {
        {u"12,5", 12.5L},
        {u"12.5", 12.5L},
        {u" 1 234,5 ", 1234.5L},
        {u"U = -3,3 V", -3.3L},
        {u"Wert: 12.5", 12.5L},
        {u"-7", -7.0L},
        {u"- 7", -7.0L},
        {u"+7", 7.0L},
        {u"1e3", 1000.0L},
        {u"1.5e3", 1500.0L},
        {u"2,5E-2", 0.025L},
        {u"1E+3 V", 1000.0L},
        {u"$FF", 255.0L},
        {u"$ff", 255.0L},
        {u"$7FFFFFFF", 2147483647.0L},
        {u"$80000000", -2147483648.0L},
        {u"$FFFFFFFF", -1.0L},
        {u"$1G", 1.0L},           // no hex number: read as decimal text
        {u"$100000000", 1e8L},    // more than 32 bits: read as decimal text
        {u"$", 0.0L},
        {u"abc", 0.0L},
        {u"", 0.0L},
        {u"   ", 0.0L},
        {u"-", 0.0L},
        {u"12-5", 12.0L},
        {u"1.2.3", 1.2L},
        {u"3e", 3.0L},
        {u"3e+", 3.0L},
        {u"x-e5", 5.0L},
        {u",5", 0.5L},
        {u"-,5", -0.5L},
        {u"0,5", 0.5L},
        {u"7 kΩ", 7.0L},
        {u"1e-5000", 0.0L},
    };
    // The text is built from UTF-16 so that cases such as "kΩ" keep their non-Latin-1 characters.
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(formats::TextToNumber(text), c.value) << text.toStdString();
    }
    // An exponent beyond the long double range saturates to plus or minus HUGE_VALL, just as
    // "1e-5000" in the table underflows to 0.
    EXPECT_EQ(formats::TextToNumber(QStringLiteral("1e5000")), HUGE_VALL);
    EXPECT_EQ(formats::TextToNumber(QStringLiteral("-1e5000")), -HUGE_VALL);
}

// The text must reach the Extended value directly: "0,1" has to equal the long double literal
// 0.1L, and all twenty digits of pi must land on the nearest long double.
TEST_P(PublicsNumbers, TextToNumberKeepsFullPrecision)
{
    EXPECT_EQ(formats::TextToNumber(QStringLiteral("0,1")), 0.1L);
    EXPECT_EQ(formats::TextToNumber(QStringLiteral("3.14159265358979323846")), 3.14159265358979323846L);
}

// The word "true" in any letter case, even inside other text, reads as 5. Any other text goes
// through the number reader: "tru" holds no number and gives 0, and "$10" is hex for 16.
TEST_P(PublicsNumbers, TextToFloatReadsTrueAsHigh)
{
    const struct {
        const char *text;
        Extended value;
    } cases[] = {
        {"True", 5.0L}, {"true", 5.0L}, {"TRUE", 5.0L}, {"ist TrUe 17", 5.0L},
        {"False", 0.0L}, {"tru", 0.0L}, {"-2,5", -2.5L}, {"$10", 16.0L},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Publics::TextToFloat(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Text written by FloatToText must read back the same way through TextToFloat as through
// TextToNumber. The three exact checks after the loop pin values whose text carries all their
// digits.
TEST_P(PublicsNumbers, FloatTextReadsBack)
{
    for (Extended v : {0.5L, -3.3L, 12345678.0L, 1.2345679e8L, -1.5e-7L, 0.00001L, 1e20L})
        EXPECT_EQ(Publics::TextToFloat(Publics::FloatToText(v)), formats::TextToNumber(Publics::FloatToText(v)));
    EXPECT_EQ(Publics::TextToFloat(Publics::FloatToText(-3.3L)), -3.3L);
    EXPECT_EQ(Publics::TextToFloat(Publics::FloatToText(-1.5e-7L)), -1.5e-7L);
    EXPECT_EQ(Publics::TextToFloat(Publics::FloatToText(1e20L)), 1e20L);
}

// Seconds alone are shown with three decimals when they have a fraction, then "m:ss" from one
// minute, an "Nh" prefix from one hour and an "Nd" prefix from one day. For example, 90061 s are 1
// d, 1 h, 1 min and 1 s and give "1d 1h 01:01". The separator is a point, not a comma, and the
// milliseconds round half up: 0.0625 becomes "0.063", and 59.9996 carries into "1:00".
TEST_P(PublicsNumbers, DurationToText)
{
    const struct {
        double seconds;
        const char *text;
    } cases[] = {
        {3725.5, "1h 02:05.500"},
        {59.25, "59.250"},
        {90061, "1d 1h 01:01"},
        {-5.5, "-5.500"},
        {0, "0"},
        {-0.5, "-0.500"},
        {5, "5"},
        {65, "1:05"},
        {600, "10:00"},
        {3600, "1h 00"},
        {3660, "1h 01:00"},
        {86399, "23h 59:59"},
        {86400, "1d 00"},
        {172800 + 7, "2d 07"},
        {0.0625, "0.063"},
        {59.9996, "1:00"},
        {-3725.125, "-1h 02:05.125"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Publics::DurationToText(c.seconds).toStdString(), c.text) << c.seconds;
}

// 2024-03-01 as a date-time: days since 1899-12-30.
const double kMarch1 = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 1));

// The seconds are added to the start date-time and only the time of day is shown, so 10:30 plus 14
// h wraps to 00:30, and three days plus a minute gives 10:31. Without cutZeros the fraction always
// has three digits after a comma. With cutZeros, trailing zeros go, and a zero fraction goes
// entirely. A negative duration shows as zero.
TEST_P(PublicsNumbers, TimeToText)
{
    // Date-times count days with the time of day as the fraction, so 10.5/24 of a day is 10:30.
    const double at1030 = kMarch1 + 10.5 / 24; // 10:30:00
    const struct {
        bool cutZeros;
        double start;
        double seconds;
        const char *text;
    } cases[] = {
        {false, kMarch1, 0, "00:00:00,000"},
        {true, kMarch1, 0, "00:00:00"},
        {false, kMarch1, 3725.5, "01:02:05,500"},
        {true, kMarch1, 3725.5, "01:02:05,5"},
        {true, kMarch1, 3725.25, "01:02:05,25"},
        {true, kMarch1, 3725.125, "01:02:05,125"},
        {false, at1030, 90.004, "10:31:30,004"},
        {false, at1030, 86400 * 3 + 60, "10:31:00,000"},
        {false, at1030, 14 * 3600, "00:30:00,000"},
        // Milliseconds round half to even; 999.5 carries into the second.
        {false, kMarch1, 1.0625, "00:00:01,062"},
        {false, kMarch1, 59.9996, "00:01:00,000"},
        {false, kMarch1, 86399.9996, "00:00:00,000"},
        {false, kMarch1, -12.5, "00:00:00,000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Publics::TimeToText(c.cutZeros, c.start, c.seconds).toStdString(), c.text) << c.seconds;
}

// The seconds are added to the date-time and only the date is formatted, with the given locale's
// short format, whatever the default locale is. At 23:00, adding 3599.9 s stays on 1 March, while
// adding 3600 s reaches 2 March. Day 0 is 1899-12-30, and a call without a locale uses the system
// locale.
TEST_P(PublicsNumbers, DateToTextUsesTheGivenLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString gFormat = german.dateFormat(QLocale::ShortFormat);
    const QString uFormat = us.dateFormat(QLocale::ShortFormat);
    const double evening = kMarch1 + 23.0 / 24; // 23:00

    EXPECT_EQ(Publics::DateToText(kMarch1, 0, german), QDate(2024, 3, 1).toString(gFormat));
    EXPECT_EQ(Publics::DateToText(kMarch1, 0, us), QDate(2024, 3, 1).toString(uFormat));
    EXPECT_EQ(Publics::DateToText(evening, 3599.9, german), QDate(2024, 3, 1).toString(gFormat));
    EXPECT_EQ(Publics::DateToText(evening, 3600, german), QDate(2024, 3, 2).toString(gFormat));
    EXPECT_EQ(Publics::DateToText(kMarch1, 29 * 86400.0, german), QDate(2024, 3, 30).toString(gFormat));
    EXPECT_EQ(Publics::DateToText(0, 0, german), QDate(1899, 12, 30).toString(gFormat));
    EXPECT_EQ(Publics::DateToText(kMarch1, 86400.0),
              QLocale::system().toString(QDate(2024, 3, 2), QLocale::system().dateFormat(QLocale::ShortFormat)));
}

// Runs every PublicsNumbers test once per listed language, with the instances named by LocaleName.
INSTANTIATE_TEST_SUITE_P(Locales, PublicsNumbers, ::testing::Values(QLocale::English, QLocale::German),
                         LocaleName);

TEST(Publics, ValidFileNameReplacesTheNineForbiddenCharacters)
{
    EXPECT_EQ(Publics::ValidFileName(QStringLiteral("a\"b*c/d:e<f>g?h\\i|j")), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(Publics::ValidFileName(QStringLiteral("Motor 1 (links).prj")), QStringLiteral("Motor 1 (links).prj"));
    EXPECT_EQ(Publics::ValidFileName(QStringLiteral("ä\tö\x01€")), QStringLiteral("ä\tö\x01€"));
    EXPECT_EQ(Publics::ValidFileName(QString()), QString());
}

// The help viewer is a global callback: ShowHelp does nothing without one. With one, it passes the
// help file path under the program folder together with the context number. The viewer and the
// folder are cleared again so that later tests see neither.
TEST(Publics, ShowHelpCallsTheViewerWhenThereIsOne)
{
    Publics::SetProgramFolder(QStringLiteral("/opt/zentrova/"));
    Publics::ShowHelp(45000); // no viewer: nothing happens

    std::vector<std::pair<QString, int32_t>> calls;
    Publics::SetHelpViewer([&calls](const QString &file, int32_t context) { calls.emplace_back(file, context); });
    Publics::ShowHelp(18030);
    Publics::SetHelpViewer({});
    Publics::ShowHelp(12000);
    Publics::SetProgramFolder(QString());

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, QStringLiteral("/opt/zentrova/Help/Zentrova40"));
    EXPECT_EQ(calls[0].second, 18030);
}

class FindDataFileTest : public ::testing::Test {
protected:
    // The program and project folders are given with a trailing slash, the form the other Publics
    // tests also use for folders.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = QDir(dir_.path());
        ASSERT_TRUE(root_.mkpath(QStringLiteral("prog/Data")));
        ASSERT_TRUE(root_.mkpath(QStringLiteral("project")));
        ASSERT_TRUE(root_.mkpath(QStringLiteral("elsewhere")));
        Publics::SetProgramFolder(Path(QStringLiteral("prog/")));
        Publics::SetProjectFolder(Path(QStringLiteral("project/")));
    }
    void TearDown() override
    {
        Publics::SetProgramFolder(QString());
        Publics::SetProjectFolder(QString());
    }
    // Resolves a relative name inside the temporary root, so every file of a test lands in its own
    // directory.
    QString Path(const QString &relative) const { return root_.filePath(relative); }
    // Opening for writing creates an empty file, and the QFile closes it when it goes out of
    // scope.
    void Touch(const QString &relative) const
    {
        QFile f(Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir_;
    QDir root_;
};

// Each Touch adds the file at a place of higher priority, and the result moves there. The order
// is: the program's Data folder first, then the project folder, then the path as given. When the
// file exists nowhere, the result points into Data.
TEST_F(FindDataFileTest, PrefersDataFolderThenProjectThenPathAsGiven)
{
    const QString given = Path(QStringLiteral("elsewhere/Logo.bmp"));
    // Found nowhere: points into the "Data" folder.
    EXPECT_EQ(Publics::FindDataFile(given), Path(QStringLiteral("prog/Data/Logo.bmp")));

    Touch(QStringLiteral("elsewhere/Logo.bmp"));
    EXPECT_EQ(Publics::FindDataFile(given), given);

    Touch(QStringLiteral("project/Logo.bmp"));
    EXPECT_EQ(Publics::FindDataFile(given), Path(QStringLiteral("project/Logo.bmp")));

    Touch(QStringLiteral("prog/Data/Logo.bmp"));
    EXPECT_EQ(Publics::FindDataFile(given), Path(QStringLiteral("prog/Data/Logo.bmp")));
}

// Only the last part of a path written with backslashes counts, and the project's "Sound.WAV" is
// found through "sound.wav" although the case differs.
TEST_F(FindDataFileTest, StoredWindowsNamesAreFoundWithoutRegardToCase)
{
    Touch(QStringLiteral("project/Sound.WAV"));
    EXPECT_EQ(Publics::FindDataFile(QStringLiteral("C:\\Projekte\\sound.wav")),
              Path(QStringLiteral("project/Sound.WAV")));
    EXPECT_EQ(Publics::FindDataFile(QStringLiteral("sound.wav")), Path(QStringLiteral("project/Sound.WAV")));
}

// An empty name gives an empty result. A folder of that name in the project is not taken as a
// file, so the search falls through to the Data path.
TEST_F(FindDataFileTest, FoldersAndEmptyNamesAreNoDataFiles)
{
    EXPECT_EQ(Publics::FindDataFile(QString()), QString());
    ASSERT_TRUE(root_.mkpath(QStringLiteral("project/Bilder")));
    EXPECT_EQ(Publics::FindDataFile(QStringLiteral("Bilder")), Path(QStringLiteral("prog/Data/Bilder")));
}

// With the project folder cleared, an existing file at its given path is still found, and a
// missing one points into Data.
TEST_F(FindDataFileTest, WithoutProjectFolderOnlyDataAndPathAsGivenCount)
{
    Publics::SetProjectFolder(QString());
    Touch(QStringLiteral("elsewhere/Rom.hex"));
    EXPECT_EQ(Publics::FindDataFile(Path(QStringLiteral("elsewhere/Rom.hex"))), Path(QStringLiteral("elsewhere/Rom.hex")));
    EXPECT_EQ(Publics::FindDataFile(QStringLiteral("Ram.hex")), Path(QStringLiteral("prog/Data/Ram.hex")));
}

} // namespace
