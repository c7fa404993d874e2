// What the table hands to the office suite: the word processor's job, and
// the spreadsheet's cells as the table shows them, each by its column's
// kind, in a German and an English locale.
#include "core/paint/Fonts.h"
#include "core/text/Format.h"
#include "core/text/Sprachen.h"
#include "recorders/OfficeJobs.h"
#include "recorders/TableText.h"
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected cells are JSON values: a text cell is a plain JSON string and a number cell a JSON
// double, so any kind compares with one EXPECT_EQ.
QJsonValue Text(const char *t) { return QString::fromUtf8(t); }
QJsonValue Number(double v) { return v; }
// A time cell is an object holding the seconds since midnight and the spreadsheet's format. For
// example, 12:00:01 gives 12 * 3600 + 1 = 43201.
QJsonObject Time(double seconds, const char *format)
{
    return QJsonObject{{QStringLiteral("time"), seconds}, {QStringLiteral("format"), QString::fromLatin1(format)}};
}
// A date cell carries its date as ISO text, not as a day number, beside the spreadsheet's format.
QJsonObject Date(const char *iso, const char *format)
{
    return QJsonObject{{QStringLiteral("date"), QString::fromLatin1(iso)},
                       {QStringLiteral("format"), QString::fromLatin1(format)}};
}

// SpreadsheetFormat translates a Qt date or time pattern into spreadsheet notation. Letters become
// upper case, except that the am/pm marker keeps its case. Qt's single-quoted literals become
// double-quoted ones, a bare comma is quoted, and a doubled single quote becomes a quoted
// apostrophe. A pattern with no counterpart gives an empty string: day or month names,
// milliseconds, a time zone, a three-letter year, an unclosed quote or a bare double quote.
TEST(OfficeJobs, QtFormatsAsSpreadsheetFormats)
{
    const struct {
        const char *qt;
        const char *spreadsheet; // empty: no counterpart, the cell stays text
    } cases[] = {
        {"dd.MM.yy", "DD.MM.YY"},
        {"dd.MM.yyyy", "DD.MM.YYYY"},
        {"M/d/yy", "M/D/YY"},
        {"yyyy-MM-dd", "YYYY-MM-DD"},
        {"HH:mm:ss", "HH:MM:SS"},
        {"h:mm:ss AP", "H:MM:SS AM/PM"},
        {"h:mm:ss ap", "H:MM:SS am/pm"},
        {"HH 'h' mm", "HH \"h\" MM"},
        {"d 'de' MM", "D \"de\" MM"},
        {"dd,MM", "DD\",\"MM"},
        {"HH'' mm", "HH\"'\" MM"},
        {"dddd, d. MMMM yyyy", ""},
        {"d MMM yyyy", ""},
        {"HH:mm:ss.zzz", ""},
        {"HH:mm:ss t", ""},
        {"yyy", ""},
        {"HH 'open", ""},
        {"dd\"MM", ""},
    };
    // Each failure message names the Qt pattern that produced the mismatch.
    for (const auto &c : cases)
        EXPECT_EQ(OfficeJobs::SpreadsheetFormat(QString::fromLatin1(c.qt)), QString::fromLatin1(c.spreadsheet))
            << c.qt;
}

// ChannelKind picks a cell kind from a channel's format flags. Fixed-point and floating formats
// give FormatsNumber, exponential and no flag give Number, and hexadecimal, binary and unformatted
// give Text. When flags are combined, the flag that decides the shown text wins: unformatted beats
// fixed, and fixed beats hexadecimal.
TEST(OfficeJobs, EachChannelsCellsByItsFormatsKind)
{
    using formats::fkBinary, formats::fkExponential, formats::fkFixed, formats::fkFloat, formats::fkHex,
        formats::fkNoLeadingZeros, formats::fkUnformatted;
    using Kind = OfficeJobs::CellKind;
    // Combined flags are ORed into one byte. Printing it through int keeps gtest from showing it
    // as a character.
    const struct {
        uint8_t flags;
        Kind kind;
    } cases[] = {
        {fkFixed, Kind::FormatsNumber},
        {fkFixed | fkNoLeadingZeros, Kind::FormatsNumber},
        {fkFloat, Kind::FormatsNumber},
        {fkExponential, Kind::Number},
        {0, Kind::Number},
        // Their digits are no decimal numbers, and a text is a text.
        {fkHex, Kind::Text},
        {fkBinary, Kind::Text},
        {fkUnformatted, Kind::Text},
        // The kind that decides the cell's text decides.
        {fkUnformatted | fkFixed, Kind::Text},
        {fkFixed | fkHex, Kind::FormatsNumber},
    };
    for (const auto &c : cases) {
        // Only Flags is set; every other part of the format stays at its default in all cases.
        TFormat format;
        format.Flags = c.flags;
        EXPECT_EQ(OfficeJobs::ChannelKind(format), c.kind) << int(c.flags);
    }
}

// Cell turns one table text into a JSON cell by its column's kind and a locale's paste rules. Any
// text it cannot read exactly as that kind stays the unchanged text, blanks and all, so the paste
// shows what the table showed.
TEST(OfficeJobs, CellsOfEachKindAsTheTableShowsThem)
{
    using Kind = OfficeJobs::CellKind;
    // RulesOf derives the rules from a QLocale. The asserts pin the German decimal comma, time
    // pattern and short date pattern, and the English decimal point, before any case relies on
    // them.
    const OfficeJobs::PasteRules german = OfficeJobs::RulesOf(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(german.decimal, QLatin1Char(','));
    ASSERT_EQ(german.timeFormat, QStringLiteral("HH:mm:ss"));
    ASSERT_EQ(german.dateFormat, QStringLiteral("dd.MM.yy"));
    const OfficeJobs::PasteRules english = OfficeJobs::RulesOf(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(english.decimal, QLatin1Char('.'));
    // Each case points at one of the two rule sets instead of copying it.
    const struct {
        const OfficeJobs::PasteRules *rules;
        Kind kind;
        const char *text;
        // Leading and trailing blanks around a FormatsNumber are ignored, but a lone blank or an
        // empty text stays text. A trailing decimal separator is accepted, so "1." gives 1.
        QJsonValue cell;
    } cases[] = {
        {&german, Kind::FormatsNumber, "1,25", Number(1.25)},
        {&german, Kind::FormatsNumber, "-3,5", Number(-3.5)},
        {&german, Kind::FormatsNumber, ",5", Number(0.5)},
        {&german, Kind::FormatsNumber, "2", Number(2)},
        // The formats pad numbers with blanks.
        {&german, Kind::FormatsNumber, " 0001,25", Number(1.25)},
        {&german, Kind::FormatsNumber, "0003,50 ", Number(3.5)},
        {&german, Kind::FormatsNumber, " ", Text(" ")},
        {&german, Kind::FormatsNumber, "", Text("")},
        {&german, Kind::FormatsNumber, "1,5e3", Number(1500)},
        // The point is no decimal separator here; a text stays a text.
        {&german, Kind::FormatsNumber, "1.25", Text("1.25")},
        {&german, Kind::FormatsNumber, "1,2,3", Text("1,2,3")},
        {&german, Kind::FormatsNumber, "U", Text("U")},
        {&german, Kind::FormatsNumber, " >>>>>>>", Text(" >>>>>>>")},
        {&german, Kind::FormatsNumber, " 0999124,875kW", Text(" 0999124,875kW")},
        {&english, Kind::FormatsNumber, "1.25", Number(1.25)},
        // What the fixed-point and floating formats write: their comma is
        // the decimal separator in every locale (they write no thousands).
        {&english, Kind::FormatsNumber, " 0001,25", Number(1.25)},
        {&english, Kind::FormatsNumber, "-0003,50", Number(-3.5)},
        {&english, Kind::FormatsNumber, "1,2,3", Text("1,2,3")},
        {&english, Kind::FormatsNumber, "1.2,5", Text("1.2,5")},
        {&english, Kind::FormatsNumber, "1e", Text("1e")},
        {&english, Kind::FormatsNumber, "e5", Text("e5")},
        {&english, Kind::FormatsNumber, "+", Text("+")},
        {&english, Kind::FormatsNumber, "1.", Number(1)},
        // The exponential format writes the locale's separator: a comma
        // there is no decimal separator in English.
        {&english, Kind::Number, " 1.50E+003", Number(1500)},
        {&english, Kind::Number, " 1,50E+003", Text(" 1,50E+003")},
        {&english, Kind::Number, "1,500", Text("1,500")},
        {&german, Kind::Number, " 1,50E+003", Number(1500)},
        // Hexadecimal, binary and text channels: the texts, whatever their
        // digits look like.
        {&german, Kind::Text, "01E3", Text("01E3")},
        {&german, Kind::Text, "0100", Text("0100")},
        {&english, Kind::Text, "1010", Text("1010")},
        {&english, Kind::Text, "1,500", Text("1,500")},
        {&german, Kind::Text, "12:00:01", Text("12:00:01")},
        // Times and dates as the component writes them.
        {&german, Kind::Time, "12:00:01", Time(43201, "HH:MM:SS")},
        {&german, Kind::Time, "00:00:00", Time(0, "HH:MM:SS")},
        {&german, Kind::Time, "23:59:59", Time(86399, "HH:MM:SS")},
        {&german, Kind::Time, "12:00", Text("12:00")},
        {&german, Kind::Time, "24:00:00", Text("24:00:00")},
        {&german, Kind::Time, "12:60:00", Text("12:60:00")},
        {&german, Kind::Time, "1:00:00", Text("1:00:00")},
        {&german, Kind::Time, "12:00:01 ", Text("12:00:01 ")},
        {&german, Kind::Time, "2", Text("2")},
        {&german, Kind::Time, "12.12.26", Text("12.12.26")},
        {&english, Kind::Time, "12:00:01 PM", Time(43201, "H:MM:SS AM/PM")},
        {&english, Kind::Time, "12:00:01 AM", Time(1, "H:MM:SS AM/PM")},
        {&english, Kind::Time, "1:05:09 PM", Time(13 * 3600 + 309, "H:MM:SS AM/PM")},
        {&english, Kind::Time, "01:05:09 PM", Text("01:05:09 PM")},
        {&english, Kind::Time, "13:05:09 PM", Text("13:05:09 PM")},
        {&english, Kind::Time, "1:05:09 pm", Text("1:05:09 pm")},
        // Dates in the short form: two-digit years from 1930 to 2029.
        {&german, Kind::Date, "12.12.26", Date("2026-12-12", "DD.MM.YY")},
        {&german, Kind::Date, "01.02.45", Date("1945-02-01", "DD.MM.YY")},
        // Written otherwise than the locale writes dates: the text, with
        // its dots.
        {&german, Kind::Date, "12.12.2026", Text("12.12.2026")},
        {&german, Kind::Date, "31.02.26", Text("31.02.26")},
        {&german, Kind::Date, "29.02.24", Date("2024-02-29", "DD.MM.YY")},
        {&german, Kind::Date, "29.02.25", Text("29.02.25")},
        {&german, Kind::Date, "1.2.26", Text("1.2.26")},
        {&german, Kind::Date, "12:00:01", Text("12:00:01")},
        {&english, Kind::Date, "12/12/26", Date("2026-12-12", "M/D/YY")},
        {&english, Kind::Date, "1/2/29", Date("2029-01-02", "M/D/YY")},
        {&english, Kind::Date, "1/2/30", Date("1930-01-02", "M/D/YY")},
        {&english, Kind::Date, "01/02/30", Text("01/02/30")},
    };
    // Worked times and dates. "1:05:09 PM" gives 13 * 3600 + 5 * 60 + 9 = 47109 seconds, and
    // "12:00:01 AM" is 1 second after midnight. Two-digit years map into 1930 to 2029, so "1/2/29"
    // is 2029 and "1/2/30" is 1930. A date or time must match the locale's pattern exactly: a
    // one-digit German day, an English leading zero, a lower-case "pm" or a trailing blank leaves
    // the text. So do impossible values such as 24:00:00 or 29.02.25.
    for (const auto &c : cases)
        EXPECT_EQ(OfficeJobs::Cell(QString::fromUtf8(c.text), c.kind, *c.rules), c.cell)
            << c.text << " as kind " << int(c.kind);
}

// The workbook's rows: the headings as texts, then each row's channels by
// their kinds, its time and its date.
TEST(OfficeJobs, TheSpreadsheetsRowsFromTheTable)
{
    using Kind = OfficeJobs::CellKind;
    // The time and date headings come from the current language; index 0 yields "Zeit" and
    // "Datum", as the expected first row shows.
    Sprachen::SetLanguageIndex(0);
    const OfficeJobs::PasteRules german = OfficeJobs::RulesOf(QLocale(QLocale::German, QLocale::Germany));
    // Three channel headings; each row holds three channel texts followed by a time and a date,
    // five cells in all.
    TableContents table;
    table.headings = QStringList{QStringLiteral("2024"), QStringLiteral("H"), QStringLiteral("U")};
    table.rows.push_back(QStringList{QStringLiteral("0100"), QStringLiteral("00FF"), QStringLiteral(" 0001,25"),
                                     QStringLiteral("12:00:01"), QStringLiteral("12.12.26")});
    // A cleared row: every empty text stays an empty text cell, whatever its column's kind.
    table.rows.push_back(QStringList{QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                                     QStringLiteral("")});
    // Calc takes one kind per channel only. The time and date columns come out as Time and Date
    // cells in the German formats. The heading row is all text, even "2024", and the hexadecimal
    // "00FF" in a Text column stays text.
    const QJsonObject calc =
        OfficeJobs::Calc(table, {Kind::Text, Kind::Text, Kind::FormatsNumber}, QStringLiteral("/t/sheet.xlt"), german);
    EXPECT_EQ(calc.value(QStringLiteral("kind")).toString(), QStringLiteral("calc"));
    EXPECT_EQ(calc.value(QStringLiteral("template")).toString(), QStringLiteral("/t/sheet.xlt"));
    EXPECT_EQ(calc.value(QStringLiteral("cells")).toArray(),
              (QJsonArray{QJsonArray{Text("2024"), Text("H"), Text("U"), Text("Zeit"), Text("Datum")},
                          QJsonArray{Text("0100"), Text("00FF"), Number(1.25), Time(43201, "HH:MM:SS"),
                                     Date("2026-12-12", "DD.MM.YY")},
                          QJsonArray{Text(""), Text(""), Text(""), Text(""), Text("")}}));

    // Writer bundles the text to paste, a template path (empty here), the font name and a point
    // size. The Windows height -11 becomes 8 points.
    const QJsonObject writer =
        OfficeJobs::Writer(QStringLiteral("a\tb\r\n"), QString(), QStringLiteral("Arial"), Fonts::WinPointSize(-11));
    EXPECT_EQ(writer, (QJsonObject{{QStringLiteral("kind"), QStringLiteral("writer")},
                                   {QStringLiteral("template"), QString()},
                                   {QStringLiteral("text"), QStringLiteral("a\tb\r\n")},
                                   {QStringLiteral("font"), QStringLiteral("Arial")},
                                   {QStringLiteral("size"), 8}}));
}

// The sizes fit three quarters of the pixel height, rounded. For example, -14 gives 10.5, rounded
// up to 11, and -1 gives 0.75, shown as 1. A height of 0 gives 9.
TEST(OfficeJobs, FontSizesAndTemplates)
{
    // Windows heights as whole points: Arial 8 is -11; halves round up;
    // a cell height counts as the character height.
    for (const auto &[height, points] : std::vector<std::pair<int, int>>{
             {-11, 8}, {-16, 12}, {-14, 11}, {-13, 10}, {13, 10}, {0, 9}, {-1, 1}})
        EXPECT_EQ(Fonts::WinPointSize(height), points) << height;

    // The template is created empty in a temporary folder; only its existence matters.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.dot"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // ExistingTemplate returns the path unchanged only when it names an existing file. It returns
    // an empty string for a missing file, a folder or an empty path.
    EXPECT_EQ(OfficeJobs::ExistingTemplate(file), file);
    EXPECT_EQ(OfficeJobs::ExistingTemplate(dir.filePath(QStringLiteral("missing.dot"))), QString());
    EXPECT_EQ(OfficeJobs::ExistingTemplate(dir.path()), QString()); // a folder is no template
    EXPECT_EQ(OfficeJobs::ExistingTemplate(QString()), QString());
}

} // namespace
