/*
 * Checks three export pieces. TableText renders table contents as separated lines, as CR LF text
 * or as HTML, adding time and date headings in the current language. DocumentExport writes a file
 * into its own folder and hands it to a replaceable opener. ExportNames reduces names to plain
 * file names and builds graph export names. The decimal rule replaces the point in every cell but
 * the date.
 */
#include "recorders/DocumentExport.h"
#include "recorders/TableText.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TableContents Sample()
{
    TableContents t;
    // The angle brackets in this heading check that Html escapes them.
    t.headings = QStringList{QStringLiteral("U"), QStringLiteral("I<A>")};
    t.rows.push_back(QStringList{QStringLiteral("1.25"), QStringLiteral("3.5"), QStringLiteral("12:00:01"),
                                 QStringLiteral("12.12.2026")});
    return t;
}

TEST(TableText, SeparatorsAndTheDecimalRule)
{
    Sprachen::SetLanguageIndex(0);
    const QStringList lines = TableText::Lines(Sample(), QLatin1Char(';'), QLatin1Char(','));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("U;I<A>;Zeit;Datum"));
    // The date keeps its dots.
    EXPECT_EQ(lines[1], QStringLiteral("1,25;3,5;12:00:01;12.12.2026"));
    EXPECT_EQ(TableText::Lines(Sample(), QLatin1Char('\t'), QLatin1Char('.'))[1],
              QStringLiteral("1.25\t3.5\t12:00:01\t12.12.2026"));
    // Joined ends every line, the last included, with CR LF.
    EXPECT_EQ(TableText::Joined(lines), lines[0] + QStringLiteral("\r\n") + lines[1] + QStringLiteral("\r\n"));
    // Made at once, the same text; rows short of cells (a table cleared,
    // the release-3.0 table's missing date) end early.
    EXPECT_EQ(TableText::Text(Sample(), QLatin1Char(';'), QLatin1Char(',')), TableText::Joined(lines));
    // Short rows are padded with empty cells up to the heading count, so each line keeps the
    // header's number of separators; an empty row becomes three tabs.
    TableContents shortRows = Sample();
    shortRows.rows.push_back(QStringList{QStringLiteral("0.5")});
    shortRows.rows.push_back(QStringList{});
    shortRows.rows.push_back(QStringList{QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("t.1")});
    EXPECT_EQ(TableText::Text(shortRows, QLatin1Char('\t'), QLatin1Char(',')),
              QStringLiteral("U\tI<A>\tZeit\tDatum\r\n1,25\t3,5\t12:00:01\t12.12.2026\r\n0,5\t\t\t\r\n\t\t\t\r\n"
                             "1,5\t2\tt,1\t\r\n"));
    EXPECT_EQ(TableText::Text(shortRows, QLatin1Char('\t'), QLatin1Char(',')),
              TableText::Joined(TableText::Lines(shortRows, QLatin1Char('\t'), QLatin1Char(','))));
    // Language index 2 names the extra columns "Heure" and "Date". The index is set back so that
    // later lines and tests see index 0.
    Sprachen::SetLanguageIndex(2);
    EXPECT_EQ(TableText::Lines(Sample(), QLatin1Char(';'), QLatin1Char('.'))[0], QStringLiteral("U;I<A>;Heure;Date"));
    Sprachen::SetLanguageIndex(0);
    const QString html = TableText::Html(Sample(), QLatin1Char(','));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>I&lt;A&gt;</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>1,25</td><td>3,5</td><td>12:00:01</td><td>12.12.2026</td>")));
}

TEST(DocumentExport, WritesIntoThePrivateFolderAndOpens)
{
    QString opened;
    // The opener is replaced so that no program starts; it records the path and reports success.
    DocumentExport::SetOpener([&](const QString &path) {
        opened = path;
        return true;
    });
    QString error;
    // A name with folders stays inside the private folder.
    ASSERT_TRUE(DocumentExport::WriteAndOpen(QStringLiteral("..\\..\\Tabelle.csv"), "a;b\r\n", &error));
    EXPECT_EQ(QFileInfo(opened).dir().absolutePath(), QDir(DocumentExport::Folder()).absolutePath());
    EXPECT_EQ(QFileInfo(opened).fileName(), QStringLiteral("Tabelle.csv"));
    QFile f(opened);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a;b\r\n"));
    // A name with no plain file part left is refused.
    EXPECT_FALSE(DocumentExport::WriteAndOpen(QStringLiteral(".."), "x", &error));
    // Where no program opens it, the message names the file by its plain
    // name, not by the private folder it is in.
    DocumentExport::SetOpener([](const QString &) { return false; });
    Sprachen::SetLanguageIndex(1);
    EXPECT_FALSE(DocumentExport::WriteAndOpen(QStringLiteral("C:\\x\\Table.txt"), "x", &error));
    EXPECT_EQ(error, QStringLiteral("No program on the desktop is set up to open \"Table.txt\"."));
    EXPECT_FALSE(error.contains(DocumentExport::Folder()));
    Sprachen::SetLanguageIndex(0);
    // An empty function replaces the test's opener before other tests run.
    DocumentExport::SetOpener({});
}

TEST(ExportNames, ProjectNamesBecomePlainFileNames)
{
    // PlainFileName keeps the part after the last slash of either kind; ".." yields nothing.
    // InsideFolder joins that plain name onto the folder, giving empty when no name remains.
    EXPECT_EQ(ExportNames::PlainFileName(QStringLiteral("..\\..\\etc/passwd")), QStringLiteral("passwd"));
    EXPECT_EQ(ExportNames::PlainFileName(QStringLiteral("C:\\Data\\run")), QStringLiteral("run"));
    EXPECT_EQ(ExportNames::PlainFileName(QStringLiteral("..")), QString());
    EXPECT_EQ(ExportNames::InsideFolder(QStringLiteral("/p/Data"), QStringLiteral("../x.GRF")), QStringLiteral("/p/Data/x.GRF"));
    EXPECT_EQ(ExportNames::InsideFolder(QStringLiteral("/p/Data"), QStringLiteral("")), QString());
    const QDateTime t(QDate(2026, 12, 12), QTime(18, 5));
    const QLocale de(QLocale::German, QLocale::Germany);
    // With the flag set, the export name is the prefix plus ".GRF". Without it, the locale's short
    // date and the time are appended, with an underscore in place of the colon. A colon in the
    // prefix becomes a point, and an empty prefix gives no name.
    EXPECT_EQ(ExportNames::GraphExportName(QStringLiteral("run"), true, t, de), QStringLiteral("run.GRF"));
    EXPECT_EQ(ExportNames::GraphExportName(QStringLiteral("run"), false, t, de), QStringLiteral("run 12.12.26 18_05.GRF"));
    EXPECT_EQ(ExportNames::GraphExportName(QStringLiteral("a:b"), true, t, de), QStringLiteral("a.b.GRF"));
    EXPECT_EQ(ExportNames::GraphExportName(QString(), true, t, de), QString());
}

} // namespace
