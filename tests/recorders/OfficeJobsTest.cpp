// What the table hands to the office suite: the word processor's job, and
// the spreadsheet's cells as a paste of the copied text takes them, in a
// German and an English locale.
#include "core/paint/Fonts.h"
#include "recorders/OfficeJobs.h"
#include "recorders/TableText.h"
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QJsonValue Text(const char *t) { return QString::fromUtf8(t); }
QJsonValue Number(double v) { return v; }
QJsonObject Time(double seconds, const char *format)
{
    return QJsonObject{{QStringLiteral("time"), seconds}, {QStringLiteral("format"), QString::fromLatin1(format)}};
}
QJsonObject Date(const char *iso, const char *format)
{
    return QJsonObject{{QStringLiteral("date"), QString::fromLatin1(iso)},
                       {QStringLiteral("format"), QString::fromLatin1(format)}};
}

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
    for (const auto &c : cases)
        EXPECT_EQ(OfficeJobs::SpreadsheetFormat(QString::fromLatin1(c.qt)), QString::fromLatin1(c.spreadsheet))
            << c.qt;
}

TEST(OfficeJobs, CellsAsASpreadsheetsPasteTakesThem)
{
    const OfficeJobs::PasteRules german = OfficeJobs::RulesOf(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(german.decimal, QLatin1Char(','));
    ASSERT_EQ(german.timeFormat, QStringLiteral("HH:mm:ss"));
    ASSERT_EQ(german.dateFormat, QStringLiteral("dd.MM.yy"));
    const OfficeJobs::PasteRules english = OfficeJobs::RulesOf(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(english.decimal, QLatin1Char('.'));
    const struct {
        const OfficeJobs::PasteRules *rules;
        const char *text;
        QJsonValue cell;
    } cases[] = {
        {&german, "1,25", Number(1.25)},
        {&german, "-3,5", Number(-3.5)},
        {&german, ",5", Number(0.5)},
        {&german, "2", Number(2)},
        // The formats pad numbers with blanks.
        {&german, " 0001,25", Number(1.25)},
        {&german, "0003,50 ", Number(3.5)},
        {&german, " ", Text(" ")},
        {&german, "1,5e3", Number(1500)},
        // The point is no decimal separator here; a text stays a text.
        {&german, "1.25", Text("1.25")},
        {&german, "1,2,3", Text("1,2,3")},
        {&german, "U", Text("U")},
        {&german, "", Text("")},
        {&german, "12:00:01", Time(43201, "HH:MM:SS")},
        {&german, "12:00", Text("12:00")},
        // Dates in the short form: two-digit years from 1930 to 2029.
        {&german, "12.12.26", Date("2026-12-12", "DD.MM.YY")},
        {&german, "01.02.45", Date("1945-02-01", "DD.MM.YY")},
        // Written otherwise than the locale writes dates: the text, with
        // its dots.
        {&german, "12.12.2026", Text("12.12.2026")},
        {&german, "31.02.26", Text("31.02.26")},
        {&german, "00:00:00", Time(0, "HH:MM:SS")},
        {&german, "23:59:59", Time(86399, "HH:MM:SS")},
        {&german, "24:00:00", Text("24:00:00")},
        {&german, "12:60:00", Text("12:60:00")},
        {&german, "1:00:00", Text("1:00:00")},
        {&german, "12:00:01 ", Text("12:00:01 ")},
        {&german, "29.02.24", Date("2024-02-29", "DD.MM.YY")},
        {&german, "29.02.25", Text("29.02.25")},
        {&german, "1.2.26", Text("1.2.26")},
        {&english, "1.25", Number(1.25)},
        // What the fixed-point and floating formats write: their comma is
        // the decimal separator in every locale (they write no thousands).
        {&english, " 0001,25", Number(1.25)},
        {&english, "-0003,50", Number(-3.5)},
        {&english, "1,2,3", Text("1,2,3")},
        {&english, "1.2,5", Text("1.2,5")},
        {&english, " 1.50E+003", Number(1500)},
        {&english, "1e", Text("1e")},
        {&english, "e5", Text("e5")},
        {&english, "+", Text("+")},
        {&english, "1.", Number(1)},
        {&english, "12:00:01 PM", Time(43201, "H:MM:SS AM/PM")},
        {&english, "12:00:01 AM", Time(1, "H:MM:SS AM/PM")},
        {&english, "1:05:09 PM", Time(13 * 3600 + 309, "H:MM:SS AM/PM")},
        {&english, "01:05:09 PM", Text("01:05:09 PM")},
        {&english, "13:05:09 PM", Text("13:05:09 PM")},
        {&english, "1:05:09 pm", Text("1:05:09 pm")},
        {&english, "12/12/26", Date("2026-12-12", "M/D/YY")},
        {&english, "1/2/29", Date("2029-01-02", "M/D/YY")},
        {&english, "1/2/30", Date("1930-01-02", "M/D/YY")},
        {&english, "01/02/30", Text("01/02/30")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfficeJobs::Cell(QString::fromUtf8(c.text), *c.rules), c.cell) << c.text;
}

TEST(OfficeJobs, TheCopiedTextSplitAtTabsAndLines)
{
    const OfficeJobs::PasteRules german = OfficeJobs::RulesOf(QLocale(QLocale::German, QLocale::Germany));
    const QJsonObject calc = OfficeJobs::Calc(QStringLiteral("U\t\tZeit\r\n1,25\t\t12:00:01\r\n"),
                                              QStringLiteral("/t/sheet.xlt"), german);
    EXPECT_EQ(calc.value(QStringLiteral("kind")).toString(), QStringLiteral("calc"));
    EXPECT_EQ(calc.value(QStringLiteral("template")).toString(), QStringLiteral("/t/sheet.xlt"));
    // The last line's end starts no row.
    EXPECT_EQ(calc.value(QStringLiteral("cells")).toArray(),
              (QJsonArray{QJsonArray{Text("U"), Text(""), Text("Zeit")},
                          QJsonArray{Number(1.25), Text(""), Time(43201, "HH:MM:SS")}}));
    // An empty line is a row of one empty cell; a text without a last line
    // end keeps its last row.
    const auto rows = OfficeJobs::SplitCells(u"a\tb\r\n\r\nc");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[1], std::vector<QStringView>{QStringView()});
    EXPECT_EQ(rows[2], std::vector<QStringView>{u"c"});
    EXPECT_TRUE(OfficeJobs::SplitCells(u"").empty());

    const QJsonObject writer =
        OfficeJobs::Writer(QStringLiteral("a\tb\r\n"), QString(), QStringLiteral("Arial"), Fonts::WinPointSize(-11));
    EXPECT_EQ(writer, (QJsonObject{{QStringLiteral("kind"), QStringLiteral("writer")},
                                   {QStringLiteral("template"), QString()},
                                   {QStringLiteral("text"), QStringLiteral("a\tb\r\n")},
                                   {QStringLiteral("font"), QStringLiteral("Arial")},
                                   {QStringLiteral("size"), 8}}));
}

TEST(OfficeJobs, FontSizesAndTemplates)
{
    // Windows heights as whole points: Arial 8 is -11; halves round up;
    // a cell height counts as the character height.
    for (const auto &[height, points] : std::vector<std::pair<int, int>>{
             {-11, 8}, {-16, 12}, {-14, 11}, {-13, 10}, {13, 10}, {0, 9}, {-1, 1}})
        EXPECT_EQ(Fonts::WinPointSize(height), points) << height;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.dot"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(OfficeJobs::ExistingTemplate(file), file);
    EXPECT_EQ(OfficeJobs::ExistingTemplate(dir.filePath(QStringLiteral("missing.dot"))), QString());
    EXPECT_EQ(OfficeJobs::ExistingTemplate(dir.path()), QString()); // a folder is no template
    EXPECT_EQ(OfficeJobs::ExistingTemplate(QString()), QString());
}

} // namespace
