// The rules of the release-3.0 component dialogs, case by case.
#include "components/logic/SampleRates.h"
#include "core/text/Sprachen.h"
#include "release3/components/ComponentRules30.h"
#include <gtest/gtest.h>

using namespace ComponentRules30;

// NormalFormula raises letters to upper case and turns every comma into a dot, wherever it stands.
// FormulaCaption(n) names the variables E0 to E(n-1), so 2 gives E0 ... E1 and 16 gives E0 ...
// E15.
TEST(ComponentRules30Test, FormulaTextAndCaption)
{
    EXPECT_EQ(NormalFormula(QStringLiteral("sin(e0)*2,5")), QStringLiteral("SIN(E0)*2.5"));
    EXPECT_EQ(NormalFormula(QStringLiteral("max(e0,e1)")), QStringLiteral("MAX(E0.E1)"));
    EXPECT_EQ(FormulaCaption(2), QStringLiteral("Formel  (Variablen E0 ... E1)"));
    // The language index is global state. Index 1 gives the English caption, and the test sets 0
    // back so that later tests see German.
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(FormulaCaption(16), QStringLiteral("Formula  (Variables E0 ... E15)"));
    Sprachen::SetLanguageIndex(0);
}

TEST(ComponentRules30Test, TimebaseAndMeanValueLists)
{
    // Each time-base entry sits at the index whose SampleRates::Period it names, so the list and
    // the periods must keep the same length and order. Index 0, Maximum, has the period -1.
    const QStringList entries = TimebaseEntries();
    ASSERT_EQ(entries.size(), SampleRates::kCount);
    const struct {
        int index;
        const char *entry;
        double seconds;
    } rows[] = {{0, "Maximum", -1}, {1, "1 ms", 0.001}, {9, "500 ms", 0.5}, {10, "1 Sekunde", 1},
                {14, "30 Sekunden", 30}, {15, "1 Minute", 60}, {20, "30 Minuten", 1800}};
    for (const auto &r : rows) {
        EXPECT_EQ(entries[r.index], QString::fromUtf8(r.entry));
        EXPECT_NEAR(SampleRates::Period(r.index), r.seconds, 1e-9) << r.index;
    }
    // The mean-value list has its own 14 entries and its own indexes: MeanInterval(8) is 60
    // seconds and MeanInterval(13) is 1800.
    EXPECT_EQ(MeanIntervalEntries().size(), 14);
    EXPECT_EQ(MeanIntervalEntries()[3], QStringLiteral("1 Sekunde"));
    EXPECT_DOUBLE_EQ(MeanInterval(13), 1800);
    EXPECT_DOUBLE_EQ(MeanInterval(8), 60);
}

// The words of both lists in the three languages: the time-base list
// translates its seconds and keeps its minutes German; the mean-value list
// translates both, with the singular for a fraction of a second.
TEST(ComponentRules30Test, TheListsWordsInEachLanguage)
{
    const struct {
        bool mean;
        int index;
        const char *de, *en, *fr;
    } rows[] = {
        {false, 10, "1 Sekunde", "1 Second", "1 Seconde"},
        {false, 11, "2 Sekunden", "2 Seconds", "2 Secondes"},
        {false, 15, "1 Minute", "1 Minute", "1 Minute"},
        {false, 16, "2 Minuten", "2 Minuten", "2 Minuten"},
        {false, 20, "30 Minuten", "30 Minuten", "30 Minuten"},
        {true, 0, "0.1 Sekunden", "0.1 Second", "0.1 Seconde"},
        {true, 2, "0.5 Sekunden", "0.5 Second", "0.5 Seconde"},
        {true, 3, "1 Sekunde", "1 Second", "1 Seconde"},
        {true, 4, "2 Sekunden", "2 Seconds", "2 Secondes"},
        {true, 8, "1 Minute", "1 Minute", "1 Minute"},
        {true, 9, "2 Minuten", "2 Minutes", "2 Minutes"},
        {true, 13, "30 Minuten", "30 Minutes", "30 Minutes"},
    };
    // Each row is checked in German, English and French in turn. The language picks the column,
    // and both lists are built again after each change of language.
    for (int language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(uint8_t(language));
        const QStringList timebase = TimebaseEntries();
        const QStringList mean = MeanIntervalEntries();
        for (const auto &r : rows) {
            const char *expected = language == 0 ? r.de : language == 1 ? r.en : r.fr;
            EXPECT_EQ((r.mean ? mean : timebase)[r.index], QString::fromUtf8(expected))
                << (r.mean ? "mean " : "time base ") << r.index << " language " << language;
        }
    }
    Sprachen::SetLanguageIndex(0);
}

// A prefix may be empty or made only of ASCII letters; a digit, a space, an umlaut or an
// underscore makes it invalid. The file-name text shows the prefix in capitals, followed by xxx
// unless the second argument is true.
TEST(ComponentRules30Test, RecorderPrefixes)
{
    for (const char *good : {"", "abc", "XYZ"})
        EXPECT_TRUE(RecorderPrefixValid(QString::fromLatin1(good))) << good;
    for (const char *bad : {"A1", "a b", "Ä", "x_"})
        EXPECT_FALSE(RecorderPrefixValid(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(RecorderFileNameText(QStringLiteral("abc"), false), QStringLiteral("Dateiname: ABCxxx.TXT"));
    EXPECT_EQ(RecorderFileNameText(QStringLiteral("abc"), true), QStringLiteral("Dateiname: ABC.TXT"));
}

// RandomRange puts the smaller bound first, so (100, 0) gives 0 to 100. With the flag set, the
// output count is the number of bits the upper bound needs: 4 to 7 need 3, and 100 needs 7 since
// 64 <= 100 < 128. A bound below 2 gives 1, and without the flag 100 gives 1.
TEST(ComponentRules30Test, RandomOutputs)
{
    EXPECT_EQ(RandomRange(100, 0), (std::pair{0, 100}));
    EXPECT_EQ(RandomRange(-5, 5), (std::pair{-5, 5}));
    const struct {
        int to;
        int outputs;
    } rows[] = {{-3, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4}, {15, 4}, {100, 7}};
    for (const auto &r : rows)
        EXPECT_EQ(RandomOutputCount(true, r.to), r.outputs) << r.to;
    EXPECT_EQ(RandomOutputCount(false, 100), 1);
}

// Everything up to the last backslash, slash or drive colon is dropped, parent steps included, so
// a name that ends in a slash leaves an empty string.
TEST(ComponentRules30Test, FileWriterNamesLoseTheirFolder)
{
    const struct {
        const char *typed;
        const char *stored;
    } rows[] = {{"C:\\data\\out.txt", "out.txt"}, {"out.txt", "out.txt"}, {"../../etc/passwd", "passwd"},
                {"C:out.txt", "out.txt"},         {"dir/", ""}};
    for (const auto &r : rows)
        EXPECT_EQ(FileNameWithoutFolder(QString::fromLatin1(r.typed)), QString::fromLatin1(r.stored)) << r.typed;
}
