/*
 * Checks that GraphFile turns a hand-written graph text into Data and composes that Data back into
 * the same bytes. It also checks a round trip through Save and Load, the older file forms, what
 * each release writes and accepts, a headline that carries the version tag, and broken files.
 * Expected() is the single reference that every test compares against. The release edition and the
 * language index are process-wide settings, so tests change them through scoped guards, or reset
 * them by hand, to keep the output of Compose and the error texts predictable.
 */
#include "recorders/GraphFile.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include "support/ScopedSettings.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A graph file written by hand from the format: time base 9 (1 s), units,
// ranges, limits, headline with tag, clock-time mode, start time, two comment
// lines, two channels (the second empty) and one comment label.
const QByteArray kHandWritten =
    "9\r\n"
    "t\r\n"
    "mV\r\n"
    " 0.00000000000000E+0000\r\n"
    " 1.20000000000000E+0001\r\n"
    "-1.50000000000000E+0000\r\n"
    " 1.00000000000000E+0001\r\n"
    "-1.00000000000000E+0033\r\n"
    " 1.00000000000000E+0033\r\n"
    "-1.00000000000000E+0020\r\n"
    " 1.00000000000000E+0020\r\n"
    "Messung \xe4\x80#FileVersion40\r\n"
    "2\r\n"
    " 4.60000000000000E+0004\r\n"
    "2\r\n"
    "erste Zeile\r\n"
    "zweite Zeile\r\n"
    "2\r\n"
    "V\r\n"
    "Spannung\r\n"
    "255\r\n"
    "2\r\n"
    " 0.00000000000000E+0000\r\n"
    " 1.25000000000000E+0000\r\n"
    " 1.00000000000000E+0000\r\n"
    "-2.50000000000000E-0001\r\n"
    "\r\n"
    "Kurve\r\n"
    "16711680\r\n"
    "0\r\n"
    "1\r\n"
    "x=1 ; y=-0,25\r\n"
    " 2.00000000000000E+0000\r\n"
    " 5.00000000000000E+0000\r\n"
    " 1.00000000000000E+0000\r\n"
    "-2.50000000000000E-0001\r\n";

// Builds the Data that kHandWritten must parse to, one field per line of the text. The "2" line
// before the start time is read as tmUhrzeit. The second channel has no unit, name or points, only
// the colour 16711680, which is 0xFF0000. The label holds its text, then its four reals.
GraphFile::Data Expected()
{
    GraphFile::Data d;
    d.timebaseIndex = 9;
    d.xUnit = QStringLiteral("t");
    d.yUnit = QStringLiteral("mV");
    d.range = ChartRange{0, 12, -1.5L, 10};
    d.headline = QStringLiteral("Messung ä€");
    d.timeMode = tmUhrzeit;
    d.startZeit = 46000;
    d.comments = QStringList{QStringLiteral("erste Zeile"), QStringLiteral("zweite Zeile")};
    GraphFile::Channel a;
    a.unit = QStringLiteral("V");
    a.name = QStringLiteral("Spannung");
    a.colour = 255;
    a.points = {{0, 1.25}, {1, -0.25}};
    GraphFile::Channel b;
    b.colour = 0xFF0000;
    d.channels = {a, b};
    d.labels = {{QStringLiteral("x=1 ; y=-0,25"), 2, 5, 1, -0.25L}};
    return d;
}

TEST(GraphFile, RealsInTheTwentyThreeCharacterForm)
{
    // Every real is exactly 23 characters: a space or minus sign, a 15-digit mantissa, then "E", a
    // sign and a four-digit exponent, even for an exponent such as -300.
    EXPECT_EQ(GraphFile::RealText(12), QByteArray(" 1.20000000000000E+0001"));
    EXPECT_EQ(GraphFile::RealText(-1.5), QByteArray("-1.50000000000000E+0000"));
    EXPECT_EQ(GraphFile::RealText(0), QByteArray(" 0.00000000000000E+0000"));
    EXPECT_EQ(GraphFile::RealText(1e-300L), QByteArray(" 1.00000000000000E-0300"));
    // Only the length is checked here, because the decimal digits of 0.1 depend on how the value
    // is rounded.
    EXPECT_EQ(GraphFile::RealText(0.1L).size(), 23);
}

TEST(GraphFile, ReadsTheHandWrittenFileAndWritesItByteForByte)
{
    QString error;
    const auto d = GraphFile::Parse(kHandWritten, &error);
    ASSERT_TRUE(d.has_value()) << error.toStdString();
    // Parsing alone could hide formatting losses, so Compose must also give back the exact bytes,
    // CRLF line ends included.
    EXPECT_EQ(*d, Expected());
    EXPECT_EQ(GraphFile::Compose(Expected()), kHandWritten);
}

TEST(GraphFile, RoundTripThroughTheSaveRoutine)
{
    QTemporaryDir dir;
    GraphFile::Data d = Expected();
    // Fills the empty second channel with 500 points, with x going up in steps of 0.001, so Save
    // and Load handle a long channel.
    for (int i = 0; i < 500; ++i)
        d.channels[1].points.push_back({i * 0.001, std::sin(i * 0.1)});
    const QString path = dir.filePath(QStringLiteral("rec.GRF"));
    QString error;
    ASSERT_TRUE(GraphFile::Save(path, d, &error)) << error.toStdString();
    const auto back = GraphFile::Load(path, &error);
    ASSERT_TRUE(back.has_value()) << error.toStdString();
    // Fifteen significant digits keep a sample to its last bits or so; a
    // second round is exact.
    ASSERT_EQ(back->channels[1].points.size(), d.channels[1].points.size());
    for (size_t i = 0; i < d.channels[1].points.size(); ++i) {
        // The tolerances allow for the rounding of 15-digit text: x stays below 0.5, and y = sin
        // stays within plus or minus 1.
        EXPECT_NEAR(back->channels[1].points[i].x, d.channels[1].points[i].x, 1e-15);
        EXPECT_NEAR(back->channels[1].points[i].y, d.channels[1].points[i].y, 1e-14);
    }
    EXPECT_EQ(back->labels, d.labels);
    EXPECT_EQ(back->comments, d.comments);
    // After one pass through text the values are already rounded, so a second Compose, Parse,
    // Compose cycle must give identical bytes.
    EXPECT_EQ(GraphFile::Compose(*GraphFile::Parse(GraphFile::Compose(*back), nullptr)), GraphFile::Compose(*back));
}

TEST(GraphFile, ASaveOverAReadOnlyFileNamesItInTheCurrentLanguage)
{
    // The first lambda creates a writable file in the folder and returns its path. The second
    // lambda tries to save empty Data over that file once it is read-only, and reports whether the
    // save failed and what error text it gave.
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"graph file",
         [](const QString &folder) {
             const QString path = QDir(folder).filePath(QStringLiteral("kurve.GRF"));
             EXPECT_TRUE(GraphFile::Save(path, Expected(), nullptr));
             return path;
         },
         [](const QString &path) {
             QString error;
             return testsupport::SaveOutcome(GraphFile::Save(path, GraphFile::Data(), &error), error);
         }},
    });
}

TEST(GraphFile, OlderForms)
{
    // Release-3.0 form: no time-base line, no tag, no time mode and start time.
    QByteArray old = kHandWritten;
    // Drops the leading time-base line. The first line then is "t", which is not a number, so it
    // is read as the x unit.
    old.remove(0, 3);                                            // "9\r\n"
    old.replace("#FileVersion40", "");
    // Removes the time-mode line and the start-time line together. The string matches only that
    // pair in kHandWritten.
    old.replace("2\r\n 4.60000000000000E+0004\r\n", "");
    const auto d = GraphFile::Parse(old, nullptr);
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->hasTimebase);
    // A file without a time-base line gets index 6 and has hasTimebase set to false.
    EXPECT_EQ(d->timebaseIndex, 6);
    EXPECT_EQ(d->xUnit, QStringLiteral("t"));
    EXPECT_EQ(d->version, 0);
    EXPECT_FALSE(d->hasTime);
    EXPECT_EQ(d->headline, QStringLiteral("Messung ä€"));
    EXPECT_EQ(d->channels.size(), 2u);

    // "0" is an index line (1 ms), LF-only line ends are read too.
    QByteArray zero = kHandWritten;
    // Replaces the '9' with '0'. Index 0 must still count as a time-base line and not as a missing
    // one.
    zero[0] = '0';
    zero.replace("\r\n", "\n");
    const auto z = GraphFile::Parse(zero, nullptr);
    ASSERT_TRUE(z.has_value());
    EXPECT_TRUE(z->hasTimebase);
    EXPECT_EQ(z->timebaseIndex, 0);
    EXPECT_EQ(z->xUnit, QStringLiteral("t"));
}

TEST(GraphFile, EachProgramWritesAndReadsItsOwnForm)
{
    // Release 3.0's form: the headline alone, no time mode, no start time.
    QByteArray release30Form = kHandWritten;
    release30Form.replace("#FileVersion40", "");
    release30Form.replace("2\r\n 4.60000000000000E+0004\r\n", "");
    // ScopedLanguage restores the language index when the test ends. Index 1 gives the English
    // texts, as the sentences in Release30RefusesATaggedFileInTheLanguage show.
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    struct Case {
        const char *name;
        ReleaseInfo info;
        QByteArray written;
        bool readsRelease40Form;
    };
    const Case cases[] = {
        {"release 4.0", Release::Release40(), kHandWritten, true},
        {"release 3.0", Release::Release30(), release30Form, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The edition decides which form Compose writes and whether a tagged file is accepted. It
        // is restored at the end of each loop pass.
        const Release::Scoped edition(c.info);
        EXPECT_EQ(GraphFile::Compose(Expected()), c.written);

        // Both read release 3.0's form, as version 0 without the time.
        QString error;
        const auto old = GraphFile::Parse(release30Form, &error);
        ASSERT_TRUE(old.has_value()) << error.toStdString();
        EXPECT_EQ(old->version, 0);
        EXPECT_FALSE(old->hasTime);
        EXPECT_EQ(old->timebaseIndex, 9);
        EXPECT_EQ(old->headline, Expected().headline);
        EXPECT_EQ(old->comments, Expected().comments);
        EXPECT_EQ(old->channels, Expected().channels);
        EXPECT_EQ(old->labels, Expected().labels);

        // Release 4.0's form is refused by the program that does not write it.
        error.clear();
        // Release 3.0 refuses the tagged form, and its error must name the tag.
        const auto later = GraphFile::Parse(kHandWritten, &error);
        EXPECT_EQ(later.has_value(), c.readsRelease40Form);
        if (!c.readsRelease40Form) {
            EXPECT_TRUE(error.contains(QStringLiteral("#FileVersion40"))) << error.toStdString();
        }
    }
}

// Release 3.0 refuses a tagged graph file in a sentence of its own, which
// names the graph file's tag and not the project files' format numbers.
TEST(GraphFile, Release30RefusesATaggedFileInTheLanguage)
{
    const Release::Scoped edition(Release::Release30());
    const char *const expected[] = {
        "Die Grafikdatei trägt die Kennung \"#FileVersion40\" einer neueren Programmversion; Zentrova 3.0 liest nur "
        "Grafikdateien ohne Kennung.",
        "The graph file carries the tag \"#FileVersion40\" of a later version of the program; Zentrova 3.0 reads only "
        "graph files without a tag.",
        "Le fichier graphique porte la marque \"#FileVersion40\" d'une version plus récente du programme ; Zentrova 3.0 "
        "ne lit que les fichiers graphiques sans marque.",
    };
    // Indexes 0 to 2 match the German, English and French sentences in expected, in that order.
    for (uint8_t language = 0; language < 3; ++language) {
        SCOPED_TRACE(int(language));
        const testsupport::ScopedLanguageIndex scoped(language);
        QString error;
        EXPECT_FALSE(GraphFile::Parse(kHandWritten, &error).has_value());
        EXPECT_EQ(error, QString::fromUtf8(expected[language]));
    }
}

TEST(GraphFile, HeadlinesWithTheTag)
{
    QByteArray onlyTag = kHandWritten;
    // A headline that is only the tag reads as an empty headline with version 40.
    onlyTag.replace("Messung \xe4\x80#FileVersion40", "#FileVersion40");
    auto d = GraphFile::Parse(onlyTag, nullptr);
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(d->headline.isEmpty());
    EXPECT_EQ(d->version, 40);

    // A headline that holds the tag itself reads back: the last one counts.
    GraphFile::Data e = Expected();
    // Compose writes its own tag after the headline text. Parse takes the last tag, so the
    // "#FileVersion9" inside the text stays part of the headline and the version is still 40.
    e.headline = QStringLiteral("see #FileVersion9 notes");
    d = GraphFile::Parse(GraphFile::Compose(e), nullptr);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->headline, e.headline);
    EXPECT_EQ(d->version, 40);
}

TEST(GraphFile, BrokenFilesGiveAnErrorAndNoData)
{
    Sprachen::SetLanguageIndex(1);
    struct Case {
        const char *what;
        QByteArray from, to;
        const char *message;
    } cases[] = {
        {"a real that is no number", " 1.20000000000000E+0001", "12,5", "line 5"},
        {"a version that is no integer", "#FileVersion40", "#FileVersionX", "line 12"},
        {"a fifth channel", "\r\n2\r\nV\r\n", "\r\n5\r\nV\r\n", "5 channels"},
        {"a point count beyond the file", "255\r\n2\r\n", "255\r\n2000000000\r\n", "count"},
        {"a negative count", "\r\n1\r\nx=1", "\r\n-1\r\nx=1", "count"},
        {"cut short", "x=1 ; y=-0,25\r\n", "", "count 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = kHandWritten;
        // Each case edits the first match of from, which must exist. "cut short" then also
        // truncates the file at that point, so the label text and its four reals are gone and the
        // file ends right after the label count.
        const qsizetype at = bytes.indexOf(c.from);
        ASSERT_GE(at, 0);
        bytes.replace(at, c.from.size(), c.to);
        if (QByteArray(c.what) == "cut short")
            bytes.truncate(at);
        QString error;
        // A broken file must give no Data at all, not a partial result, and its English error must
        // contain the expected fragment, such as a line number or a count.
        EXPECT_FALSE(GraphFile::Parse(bytes, &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString() << " / " << c.what;
    }
    // Resets the language index to 0 for the tests that run after this one, because this test
    // changed it without a scoped guard.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
