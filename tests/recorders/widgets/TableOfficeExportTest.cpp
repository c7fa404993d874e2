// The table's "Word" and "Excel" commands against the real LibreOffice: the
// suite runs with a profile of its own (a temporary home) and without a
// screen; the tests look into the documents it made through the same pipe
// (office_inspect.py). The first export starts the suite as a user's would;
// the suite is ended when the suite of tests ends. Where LibreOffice or its
// Python module is not installed, these tests are skipped, saying so, or
// fail where the suite is required (support/OfficeRequirement.h).
#include "core/program/CommandBoxes.h"
#include "core/program/Publics.h"
#include "core/text/Format.h"
#include "core/text/Sprachen.h"
#include "platform/OfficeAutomation.h"
#include "platform/OfficeSuite.h"
#include "recorders/DocumentExport.h"
#include "recorders/RecorderRecords.h"
#include "recorders/TableText.h"
#include "recorders/widgets/FP_Tabelle.h"
#include "support/OfficeRequirement.h"
#include "support/PrivateOfficeSuite.h"
#include "support/QStringPrinter.h"
#include "support/ScopedLanguage.h"
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The templates' texts: these tests' own, so a document that holds one was
// made from their template.
const QString kRun = QUuid::createUuid().toString(QUuid::WithoutBraces);
const QString kWriterMarker = QStringLiteral("Zentrova Word template marker ") + kRun;
const QString kCalcMarker = QStringLiteral("Zentrova Excel template marker ") + kRun;

// A cold start on a busy two-core machine takes its time.
constexpr int kBoundMs = 180000;
constexpr int kWorkMs = 120000;

struct Snapshot {
    QByteArray sha;
    QDateTime modified;
    bool operator==(const Snapshot &) const = default;
};

Snapshot SnapshotOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return {QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256),
            QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
}

// The command as the context menu gives it.
void Choose(TTabelleView &table, const QString &entry)
{
    for (QAction *action : table.ContextMenu()->actions())
        if (QMenu *sub = action->menu())
            for (QAction *item : sub->actions())
                if (item->text() == entry) {
                    item->trigger();
                    return;
                }
    ADD_FAILURE() << "no menu entry " << entry.toStdString();
}

// What the table's component writes: each channel in its format, the time
// and the date in the locale's.
void AddFormattedRow(TTabelleView &table, const std::vector<TFormat> &formats, const std::vector<double> &values,
                     QTime time, QDate date)
{
    const QLocale locale;
    QStringList cells;
    for (size_t c = 0; c < values.size(); ++c)
        cells << formats[c % formats.size()].FormatValue(values[c]);
    table.AddRow(cells, locale.toString(time, TableText::TimeFormat(locale)),
                 locale.toString(date, TableText::DateFormat(locale)));
}

TFormat FixedFormat(int digits, int decimals, const QString &suffix = QString())
{
    TFormat f = TableRecord::DefaultFormat();
    f.Flags = formats::fkFixed;
    f.Digits = digits;
    f.Decimals = decimals;
    f.Suffix = suffix;
    return f;
}

class TableOfficeExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_suite = std::make_unique<testsupport::PrivateOfficeSuite>(
            QStringLiteral(ZEN_OFFICE_SCRIPT), QStringLiteral(ZEN_OFFICE_INSPECT), kBoundMs, kWorkMs);
        s_templates = std::make_unique<QTemporaryDir>();
    }

    static void TearDownTestSuite()
    {
        EXPECT_TRUE(s_suite->Quit()) << "LibreOffice did not end when asked";
        s_suite.reset();
        s_templates.reset();
    }

    void SetUp() override
    {
        s_suite->Restore();
        if (!testsupport::PrivateOfficeSuite::Installed())
            return testsupport::OfficeMissing(testsupport::PrivateOfficeSuite::MissingReason());
        s_suite->MarkUsed();
        m_results = QObject::connect(&OfficeAutomation::Instance(), &OfficeAutomation::Finished,
                                     [this](bool ok, const QString &message) {
                                         m_finished << (ok ? QStringLiteral("ok") : message);
                                     });
        // What the exports tell the user.
        CommandBoxes::SetTeller([this](CommandBoxes::Kind, const QString &caption, const QString &text) {
            m_told << caption + QStringLiteral(": ") + text;
        });
    }

    void TearDown() override
    {
        QObject::disconnect(m_results);
        CommandBoxes::SetTeller({});
        if (testsupport::PrivateOfficeSuite::Installed()) {
            s_suite->Restore();
            Inspect({QStringLiteral("close")});
            // Nothing of the exports' is left in the temporary folder.
            EXPECT_EQ(QDir(s_suite->TemporaryFolder()).entryList({QStringLiteral("zentrova-office-*")}),
                      QStringList());
        }
    }

    static QByteArray Inspect(const QStringList &command)
    {
        QByteArray out;
        QString error;
        EXPECT_TRUE(s_suite->Inspect(command, &out, &error, kBoundMs + kWorkMs)) << error.toStdString();
        return out;
    }

    static QJsonArray Documents()
    {
        return QJsonDocument::fromJson(Inspect({QStringLiteral("documents")})).array();
    }

    // The templates, made once by the suite itself.
    static QString WordTemplate() { return MadeTemplate(QStringLiteral("report.dot")); }
    static QString ExcelTemplate() { return MadeTemplate(QStringLiteral("sheet.xlt")); }
    static QString MadeTemplate(const QString &name)
    {
        if (!QFileInfo::exists(s_templates->filePath(name)))
            Inspect({QStringLiteral("templates"), s_templates->path(), kWriterMarker, kCalcMarker});
        return s_templates->filePath(name);
    }

    // Two channels in the table's own format, a time and a date in the
    // locale's formats.
    static void Fill(TTabelleView &table, const std::vector<double> &values)
    {
        table.SetKanal(2);
        table.SetHeading(0, QStringLiteral("U"));
        table.SetHeading(1, QStringLiteral("I"));
        const std::vector<TFormat> formats{TableRecord::DefaultFormat()};
        AddFormattedRow(table, formats, {values.at(0), values.at(1)}, QTime(12, 0, 1), QDate(2026, 12, 12));
        AddFormattedRow(table, formats, {values.at(2), values.at(3)}, QTime(12, 0, 2), QDate(2026, 12, 13));
    }

    void WaitForTheSuite(int jobs)
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return OfficeAutomation::Instance().Idle(); }, kBoundMs + 2 * kWorkMs));
        EXPECT_EQ(m_finished, QStringList(jobs, QStringLiteral("ok")));
    }

    static QStringList RowTexts(const QJsonValue &row)
    {
        QStringList out;
        for (const QJsonValue &cell : row.toArray())
            out << cell[QStringLiteral("text")].toString();
        return out;
    }

    static QJsonObject CellAt(const QJsonObject &document, int column, int row)
    {
        for (const QJsonValue &cell : document[QStringLiteral("cells")].toArray())
            if (cell[QStringLiteral("column")].toInt() == column && cell[QStringLiteral("row")].toInt() == row)
                return cell.toObject();
        return {};
    }

    // The widths of a table's columns (1/100 mm).
    static std::vector<double> ColumnWidths(const QJsonObject &table)
    {
        const double width = table[QStringLiteral("width")].toDouble();
        const double sum = table[QStringLiteral("relativeSum")].toDouble();
        std::vector<double> out;
        double last = 0;
        QJsonArray separators = table[QStringLiteral("separators")].toArray();
        separators.append(sum);
        for (const QJsonValue &s : separators) {
            out.push_back((s.toDouble() - last) * width / sum);
            last = s.toDouble();
        }
        return out;
    }

    // The document's one table: all its rows, every sampled cell in `font`
    // of `points`, the heading row first and bold.
    static QJsonObject TheOneTable(const QJsonObject &document, int rows, const QString &font, double points)
    {
        const QJsonArray tables = document[QStringLiteral("tables")].toArray();
        EXPECT_EQ(tables.size(), 1);
        const QJsonObject table = tables.at(0).toObject();
        EXPECT_EQ(table[QStringLiteral("rows")].toArray().size(), rows);
        const QJsonArray cells = table[QStringLiteral("cells")].toArray();
        EXPECT_FALSE(cells.isEmpty());
        for (const QJsonValue &cell : cells) {
            EXPECT_EQ(cell[QStringLiteral("font")].toString(), font);
            EXPECT_DOUBLE_EQ(cell[QStringLiteral("size")].toDouble(), points);
            EXPECT_EQ(cell[QStringLiteral("bold")].toBool(), cell[QStringLiteral("row")].toInt() == 0);
        }
        return table;
    }

    // The one table the "Word" command made of `table`, all its rows in
    // the table's default font.
    QJsonObject ExportedToWord(TTabelleView &table)
    {
        Choose(table, QStringLiteral("Word"));
        WaitForTheSuite(1);
        const QJsonArray documents = Documents();
        EXPECT_EQ(documents.size(), 1);
        return TheOneTable(documents.at(0).toObject(), table.RowCount() + 1, QStringLiteral("Arial"), 8);
    }

    static void ExpectUntitled(const QJsonObject &document)
    {
        EXPECT_EQ(document[QStringLiteral("url")].toString(), QString());
        EXPECT_FALSE(document[QStringLiteral("hasLocation")].toBool());
    }

    static inline std::unique_ptr<testsupport::PrivateOfficeSuite> s_suite;
    static inline std::unique_ptr<QTemporaryDir> s_templates;
    QMetaObject::Connection m_results;
    QStringList m_finished;
    QStringList m_told;
};

// The suite does not run, the export starts it, and it keeps its crash
// recovery for the user's session.
TEST_F(TableOfficeExportTest, MissingTemplatesGiveEmptyNewDocuments)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    // No suite of this setup runs: the one that runs after the export is
    // the one the export started.
    ASSERT_TRUE(s_suite->Quit());
    s_suite->MarkUsed();
    ASSERT_EQ(s_suite->Processes(), QList<qint64>());
    TTabelleView table;
    Fill(table, {1.25, 3.5, 2, 4});
    TableRecord r = table.ToRecord();
    r.wordTemplate = QStringLiteral("C:\\Vorlagen\\Fehlt.dot");
    r.excelTemplate = QStringLiteral("Fehlt.xlt");
    table.ApplyRecord(r);
    Choose(table, QStringLiteral("Word"));
    Choose(table, QStringLiteral("Excel"));
    // Both resolved as data files and kept so, though missing.
    const QString data = QFileInfo(QDir(Publics::ProgramFolder()).filePath(QStringLiteral("Data"))).absoluteFilePath();
    EXPECT_EQ(QFileInfo(table.ToRecord().wordTemplate).fileName(), QStringLiteral("Fehlt.dot"));
    EXPECT_EQ(QFileInfo(table.ToRecord().wordTemplate).absolutePath(), data);
    EXPECT_EQ(QFileInfo(table.ToRecord().excelTemplate).absolutePath(), data);
    WaitForTheSuite(2);

    const QList<qint64> processes = s_suite->Processes();
    EXPECT_FALSE(processes.isEmpty());
    const QByteArray accept = "--accept=pipe,name=" + OfficeSuite::PipeName().toUtf8() + ";urp;";
    bool started = false;
    for (const qint64 pid : processes) {
        const QByteArrayList command = testsupport::PrivateOfficeSuite::CommandLine(pid);
        started = started || command.contains(accept);
        EXPECT_FALSE(command.contains("--norestore")) << command.join(' ').toStdString();
    }
    EXPECT_TRUE(started) << "no suite of the export's start runs";

    const QJsonArray documents = Documents();
    ASSERT_EQ(documents.size(), 2);
    for (const QJsonValue &d : documents) {
        const QJsonObject document = d.toObject();
        ExpectUntitled(document);
        EXPECT_EQ(document[QStringLiteral("templateUrl")].toString(), QString());
        if (document[QStringLiteral("kind")] == QStringLiteral("writer")) {
            // The table takes the new document's empty paragraph.
            const QJsonArray body = document[QStringLiteral("body")].toArray();
            ASSERT_FALSE(body.isEmpty());
            EXPECT_EQ(body[0].toObject(), (QJsonObject{{QStringLiteral("table"), 0}}));
            TheOneTable(document, 3, QStringLiteral("Arial"), 8);
        } else {
            ASSERT_EQ(document[QStringLiteral("kind")].toString(), QStringLiteral("calc"));
            // The cells from the new workbook's current cell, A1.
            EXPECT_EQ(CellAt(document, 0, 0)[QStringLiteral("string")].toString(), QStringLiteral("U"));
            EXPECT_DOUBLE_EQ(CellAt(document, 1, 2)[QStringLiteral("value")].toDouble(), 4.0);
        }
    }
}

TEST_F(TableOfficeExportTest, WordMakesATableInADocumentFromTheTemplate)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    const QString dot = WordTemplate();
    const Snapshot before = SnapshotOf(dot);
    ASSERT_FALSE(before.sha.isEmpty());
    // Found in the project's folder by its file name, whatever folder and
    // case the record names.
    Publics::SetProjectFolder(s_templates->path());
    TTabelleView table;
    Fill(table, {1.25, 3.5, 2, 4});
    TableRecord r = table.ToRecord();
    r.wordTemplate = QStringLiteral("C:\\Vorlagen\\REPORT.DOT");
    r.fontName = QStringLiteral("Courier New");
    r.fontHeight = -16; // 12 points
    table.ApplyRecord(r);
    Choose(table, QStringLiteral("Word"));
    EXPECT_EQ(QFileInfo(table.ToRecord().wordTemplate).canonicalFilePath(), QFileInfo(dot).canonicalFilePath());
    WaitForTheSuite(1);
    Publics::SetProjectFolder(QString());

    const QJsonArray documents = Documents();
    ASSERT_EQ(documents.size(), 1);
    const QJsonObject document = documents[0].toObject();
    ASSERT_EQ(document[QStringLiteral("kind")].toString(), QStringLiteral("writer"));
    ExpectUntitled(document);
    // Made from this test's template: its text (which no other run's
    // template holds) first, then the table; the document names it.
    const QJsonArray body = document[QStringLiteral("body")].toArray();
    ASSERT_GE(body.size(), 2);
    EXPECT_EQ(body[0][QStringLiteral("paragraph")].toString(), kWriterMarker);
    EXPECT_EQ(body[1].toObject(), (QJsonObject{{QStringLiteral("table"), 0}}));
    EXPECT_EQ(document[QStringLiteral("templateUrl")].toString(), QUrl::fromLocalFile(dot).toString());
    const QJsonObject tableMade = TheOneTable(document, 3, QStringLiteral("Courier New"), 12);
    const QJsonArray rows = tableMade[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 3);
    // The copied text, blanks and all.
    EXPECT_EQ(RowTexts(rows[0]), (QStringList{"U", "I", "Zeit", "Datum"}));
    EXPECT_EQ(RowTexts(rows[1]), (QStringList{" 0001,25", " 0003,50", "12:00:01", "12.12.26"}));
    EXPECT_EQ(RowTexts(rows[2]), (QStringList{" 0002,00", " 0004,00", "12:00:02", "13.12.26"}));
    for (const QJsonValue &cell : tableMade[QStringLiteral("cells")].toArray())
        EXPECT_EQ(cell[QStringLiteral("style")].toString(),
                  cell[QStringLiteral("row")].toInt() == 0 ? QStringLiteral("Table Heading")
                                                           : QStringLiteral("Table Contents"));
    // Fitted to its contents: on the left, narrower than the page, its
    // columns as wide as their texts need (not the even split a new table
    // has); the selection collapsed in the table.
    EXPECT_TRUE(tableMade[QStringLiteral("left")].toBool());
    // Four texts of eight characters in a font of even widths, at 12
    // points: about 2.3 cm each.
    EXPECT_NEAR(tableMade[QStringLiteral("width")].toDouble(), 4 * 2300, 4 * 200);
    for (const double column : ColumnWidths(tableMade))
        EXPECT_NEAR(column, 2300, 200);
    EXPECT_TRUE(document[QStringLiteral("collapsed")].toBool());
    EXPECT_TRUE(document[QStringLiteral("inTable")].toBool());
    // The template itself was neither opened for editing nor changed.
    EXPECT_TRUE(SnapshotOf(dot) == before);
}

// A thousand rows as one table of all of them within the page, each column
// as wide as its texts: a narrow, the usual, a wide channel and one wider
// still by its heading.
TEST_F(TableOfficeExportTest, WordTakesAThousandRowsAsOneTableFittedToItsContents)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    TTabelleView table;
    table.SetKanal(4);
    table.SetHeading(0, QStringLiteral("n"));
    table.SetHeading(1, QStringLiteral("U"));
    table.SetHeading(2, QStringLiteral("P"));
    table.SetHeading(3, QStringLiteral("Temperatur des Kühlwassers"));
    const std::vector<TFormat> formats{FixedFormat(1, 0), TableRecord::DefaultFormat(), FixedFormat(7, 3, "kW"),
                                       TableRecord::DefaultFormat()};
    for (int i = 0; i < 1000; ++i)
        AddFormattedRow(table, formats, {double(i % 10), i * 1.25, i * 1000.125, 20 + i * 0.01},
                        QTime(8, 0).addSecs(i), QDate(2026, 12, 12));
    ASSERT_EQ(table.RowCount(), 1000);
    const QJsonObject made = ExportedToWord(table);
    const QJsonArray rows = made[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 1001);
    EXPECT_EQ(RowTexts(rows[0]), (QStringList{"n", "U", "P", "Temperatur des Kühlwassers", "Zeit", "Datum"}));
    EXPECT_EQ(RowTexts(rows[1000]), (QStringList{" 9", " 1248,75", " 0999124,875kW", " 0029,99", "08:16:39", "12.12.26"}));
    const double width = made[QStringLiteral("width")].toDouble();
    EXPECT_LE(width, made[QStringLiteral("room")].toDouble());
    const std::vector<double> columns = ColumnWidths(made);
    ASSERT_EQ(columns.size(), 6u);
    // As wide as the texts: the one-digit column narrowest, the wide
    // channel wider than the usual one, the long heading widest; no column
    // takes the room the others need.
    EXPECT_LT(columns[0], columns[1]);
    EXPECT_LT(columns[1], columns[2]);
    EXPECT_LT(columns[2], columns[3]);
    EXPECT_NEAR(columns[4], columns[1], columns[1] * 0.2); // "08:16:39" and " 1248,75"
    EXPECT_LT(columns[0] / width, 0.1);
    // Not stretched to the page: the columns together need less.
    EXPECT_LT(width, made[QStringLiteral("room")].toDouble() * 0.9);
}

// Sixteen numbers of eight characters, a time and a date do not fit a page
// of 17 cm at 8 points: the columns share the page's text width and their
// cells wrap; no part of the table is past the page's edge.
TEST_F(TableOfficeExportTest, WordKeepsAThousandRowsOfSixteenChannelsWithinThePage)
{
    ScopedLanguage language(QLocale(QLocale::English, QLocale::UnitedStates));
    Sprachen::SetLanguageIndex(1);
    TTabelleView table;
    table.SetKanal(16);
    for (int c = 0; c < 16; ++c)
        table.SetHeading(c, QStringLiteral("K%1").arg(c + 1));
    const std::vector<TFormat> formats{TableRecord::DefaultFormat()};
    for (int i = 0; i < 1000; ++i)
        AddFormattedRow(table, formats, std::vector<double>(16, i * 0.5), QTime(8, 0).addSecs(i),
                        QDate(2026, 12, 12));
    const QJsonObject made = ExportedToWord(table);
    const QJsonArray rows = made[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 1001);
    EXPECT_EQ(RowTexts(rows[0]).mid(16), (QStringList{"Time", "Date"}));
    EXPECT_EQ(RowTexts(rows[1000]).value(15), QStringLiteral(" 0499,50"));
    EXPECT_EQ(RowTexts(rows[1000]).size(), 18);
    const double room = made[QStringLiteral("room")].toDouble();
    ASSERT_GT(room, 15000);
    EXPECT_LE(made[QStringLiteral("width")].toDouble(), room);
    // The channels' columns alike; none squeezed to nothing.
    const std::vector<double> columns = ColumnWidths(made);
    ASSERT_EQ(columns.size(), 18u);
    for (size_t c = 1; c < 16; ++c)
        EXPECT_NEAR(columns[c], columns[0], 5) << c;
    for (const double column : columns)
        EXPECT_GT(column, room / 18 * 0.6);
}

// One cell of 400 characters without a blank: its column takes what the
// others leave of the page and the suite breaks the text in it; the other
// columns keep their texts' widths.
TEST_F(TableOfficeExportTest, WordWrapsACellTooLongForThePage)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    TTabelleView table;
    table.SetKanal(2);
    table.SetHeading(0, QStringLiteral("Meldung"));
    table.SetHeading(1, QStringLiteral("U"));
    const QString longText = QString(400, QLatin1Char('W'));
    table.AddRow({longText, QStringLiteral(" 0001,25")}, QStringLiteral("12:00:01"), QStringLiteral("12.12.26"));
    table.AddRow({QStringLiteral("kurz"), QStringLiteral(" 0002,50")}, QStringLiteral("12:00:02"),
                 QStringLiteral("12.12.26"));
    const QJsonObject made = ExportedToWord(table);
    const QJsonArray rows = made[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(RowTexts(rows[1]), (QStringList{longText, " 0001,25", "12:00:01", "12.12.26"}));
    const double room = made[QStringLiteral("room")].toDouble();
    EXPECT_LE(made[QStringLiteral("width")].toDouble(), room);
    const std::vector<double> columns = ColumnWidths(made);
    ASSERT_EQ(columns.size(), 4u);
    // The long cell's column has what is left; the others about 1.5 cm at 8
    // points, as wide as " 0001,25", "12:00:01" and "12.12.26" need.
    EXPECT_GT(columns[0], room * 0.6);
    for (size_t c = 1; c < 4; ++c)
        EXPECT_NEAR(columns[c], columns[1], columns[1] * 0.15) << c;
    EXPECT_GT(columns[1], 1000);
}

TEST_F(TableOfficeExportTest, ExcelPastesTheCellsAtTheTemplatesCurrentCell)
{
    const QString xlt = ExcelTemplate();
    const Snapshot before = SnapshotOf(xlt);
    ASSERT_FALSE(before.sha.isEmpty());
    // A decimal comma and a decimal point, each with its locale's time and
    // date; the numbers as the table's format writes them (" 0001,25" in
    // both: its comma is its decimal separator everywhere).
    const struct {
        QLocale locale;
        QStringList time;
        QStringList date;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), {"12:00:01", "12:00:02"}, {"12.12.26", "13.12.26"}},
        {QLocale(QLocale::English, QLocale::UnitedStates), {"12:00:01 PM", "12:00:02 PM"}, {"12/12/26", "12/13/26"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        ScopedLanguage language(c.locale);
        Sprachen::SetLanguageIndex(0);
        m_finished.clear();
        TTabelleView table;
        Fill(table, {1.25, 3.5, -2, 1000});
        ASSERT_EQ(table.Cell(1, 1), QStringLiteral(" 1000,00"));
        TableRecord r = table.ToRecord();
        r.excelTemplate = xlt;
        table.ApplyRecord(r);
        Choose(table, QStringLiteral("Excel"));
        WaitForTheSuite(1);

        const QJsonArray documents = Documents();
        ASSERT_EQ(documents.size(), 1);
        const QJsonObject document = documents[0].toObject();
        ASSERT_EQ(document[QStringLiteral("kind")].toString(), QStringLiteral("calc"));
        ExpectUntitled(document);
        // Made from this test's template: its text (which no other run's
        // template holds); the document names it.
        EXPECT_EQ(CellAt(document, 0, 0)[QStringLiteral("string")].toString(), kCalcMarker);
        EXPECT_EQ(document[QStringLiteral("templateUrl")].toString(), QUrl::fromLocalFile(xlt).toString());
        // From the current cell B3 on: the headings as text, the numbers as
        // numbers, the time and the date as values shown as written (the
        // date with its dots where the locale writes them).
        const QStringList headings{"U", "I", "Zeit", "Datum"};
        for (int c2 = 0; c2 < 4; ++c2) {
            EXPECT_EQ(CellAt(document, 1 + c2, 2)[QStringLiteral("type")].toString(), QStringLiteral("TEXT"));
            EXPECT_EQ(CellAt(document, 1 + c2, 2)[QStringLiteral("string")].toString(), headings[c2]);
        }
        const double numbers[2][2] = {{1.25, 3.5}, {-2, 1000}};
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 2; ++col) {
                const QJsonObject cell = CellAt(document, 1 + col, 3 + row);
                EXPECT_EQ(cell[QStringLiteral("type")].toString(), QStringLiteral("VALUE"));
                EXPECT_DOUBLE_EQ(cell[QStringLiteral("value")].toDouble(), numbers[row][col]);
            }
            const QJsonObject time = CellAt(document, 3, 3 + row);
            EXPECT_EQ(time[QStringLiteral("type")].toString(), QStringLiteral("VALUE"));
            EXPECT_EQ(time[QStringLiteral("string")].toString(), c.time[row]);
            EXPECT_NEAR(time[QStringLiteral("value")].toDouble(), (43201 + row) / 86400.0, 1e-9);
            const QJsonObject date = CellAt(document, 4, 3 + row);
            EXPECT_EQ(date[QStringLiteral("type")].toString(), QStringLiteral("VALUE"));
            EXPECT_EQ(date[QStringLiteral("string")].toString(), c.date[row]);
            // Days since the spreadsheets' day 0, 30 December 1899.
            EXPECT_DOUBLE_EQ(date[QStringLiteral("value")].toDouble(), 46368.0 + row);
        }
        EXPECT_TRUE(CellAt(document, 5, 3).isEmpty()); // nothing beyond the table
        Inspect({QStringLiteral("close")});
    }
    EXPECT_TRUE(SnapshotOf(xlt) == before);
}

// Each cell as the table shows it, by its channel's format: hexadecimal,
// binary and text channels as texts, whatever their digits look like; the
// comma the fixed-point and floating formats write as the decimal
// separator; the exponential format in the locale's writing; times and
// dates as values shown as written.
TEST_F(TableOfficeExportTest, ExcelTakesEachChannelAsItsFormatShowsIt)
{
    ScopedLanguage language(QLocale(QLocale::English, QLocale::UnitedStates));
    Sprachen::SetLanguageIndex(1);
    auto format = [](uint8_t flags, int digits, int decimals = 0) {
        TFormat f = TableRecord::DefaultFormat();
        f.Flags = flags;
        f.Digits = digits;
        f.Decimals = decimals;
        return f;
    };
    const struct {
        TFormat format;
        double value;   // for the number kinds
        QString text;   // for the text kind
        QString shown;  // the table's cell
        bool number;
        double read;
    } channels[] = {
        {format(formats::fkHex, 4), 483, {}, QStringLiteral("01E3"), false, 0},
        {format(formats::fkHex, 4), 256, {}, QStringLiteral("0100"), false, 0},
        {format(formats::fkBinary, 4), 10, {}, QStringLiteral("1010"), false, 0},
        {format(formats::fkUnformatted, 0), 0, QStringLiteral("1,500"), QStringLiteral("1,500"), false, 0},
        {format(formats::fkFixed, 4, 2), 1.25, {}, QStringLiteral(" 0001,25"), true, 1.25},
        {format(formats::fkFloat, 3), 2.5, {}, QString(), true, 2.5},
        {format(formats::fkExponential, 3), 1500, {}, QStringLiteral(" 1.50E+03"), true, 1500},
    };
    const int count = int(std::size(channels));
    TTabelleView table;
    table.SetKanal(count);
    QStringList cells;
    for (int c = 0; c < count; ++c) {
        table.SetHeading(c, QStringLiteral("K%1").arg(c + 1));
        table.Format(c) = channels[c].format;
        const QString shown = channels[c].format.Flags & formats::fkUnformatted
                                  ? channels[c].format.FormatText(channels[c].text)
                                  : channels[c].format.FormatValue(channels[c].value);
        if (!channels[c].shown.isEmpty()) {
            ASSERT_EQ(shown, channels[c].shown) << c;
        }
        cells << shown;
    }
    const QLocale locale;
    table.AddRow(cells, locale.toString(QTime(13, 5, 9), TableText::TimeFormat(locale)),
                 locale.toString(QDate(2026, 12, 12), TableText::DateFormat(locale)));
    Choose(table, QStringLiteral("Excel"));
    WaitForTheSuite(1);

    const QJsonArray documents = Documents();
    ASSERT_EQ(documents.size(), 1);
    const QJsonObject document = documents[0].toObject();
    for (int c = 0; c < count; ++c) {
        SCOPED_TRACE(c);
        const QJsonObject cell = CellAt(document, c, 1);
        if (channels[c].number) {
            EXPECT_EQ(cell[QStringLiteral("type")].toString(), QStringLiteral("VALUE"));
            EXPECT_DOUBLE_EQ(cell[QStringLiteral("value")].toDouble(), channels[c].read);
        } else {
            EXPECT_EQ(cell[QStringLiteral("type")].toString(), QStringLiteral("TEXT"));
            EXPECT_EQ(cell[QStringLiteral("string")].toString(), cells[c]);
        }
    }
    const QJsonObject time = CellAt(document, count, 1);
    EXPECT_EQ(time[QStringLiteral("type")].toString(), QStringLiteral("VALUE"));
    EXPECT_EQ(time[QStringLiteral("string")].toString(), QStringLiteral("1:05:09 PM"));
    const QJsonObject date = CellAt(document, count + 1, 1);
    EXPECT_EQ(date[QStringLiteral("type")].toString(), QStringLiteral("VALUE"));
    EXPECT_EQ(date[QStringLiteral("string")].toString(), QStringLiteral("12/12/26"));
    EXPECT_DOUBLE_EQ(date[QStringLiteral("value")].toDouble(), 46368.0);
}

// A job given up while the suite holds the table (the script stops where
// the document's controllers are locked): the script is asked to end, the
// document shows its contents again and nothing is left in the temporary
// folder; the user is told, and the next export runs.
TEST_F(TableOfficeExportTest, AJobGivenUpLeavesTheDocumentUsableAndNothingBehind)
{
    ScopedLanguage language(QLocale(QLocale::English, QLocale::UnitedStates));
    Sprachen::SetLanguageIndex(1);
    const QString paused = QDir(s_suite->Home()).filePath(QStringLiteral("paused"));
    OfficeSuite::Setup setup = s_suite->Setup();
    setup.jobExtras.insert(QStringLiteral("pause"), paused);
    OfficeSuite::SetSetup(setup);
    TTabelleView table;
    Fill(table, {1, 2, 3, 4});
    Choose(table, QStringLiteral("Word"));
    s_suite->Restore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(paused); }, kBoundMs + kWorkMs));
    // Where it stopped: the table in, the controllers locked, its copy in
    // the temporary folder.
    QJsonArray documents = Documents();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_TRUE(documents[0][QStringLiteral("locked")].toBool());
    EXPECT_EQ(QDir(s_suite->TemporaryFolder()).entryList({QStringLiteral("zentrova-office-*")}).size(), 1);

    OfficeAutomation::Instance().GiveUp();
    ASSERT_TRUE(QTest::qWaitFor([] { return OfficeAutomation::Instance().Idle(); }, kBoundMs));
    ASSERT_EQ(m_finished.size(), 1);
    EXPECT_TRUE(m_finished[0].contains(QStringLiteral("it was given up"))) << m_finished[0].toStdString();
    EXPECT_EQ(m_told, QStringList{QStringLiteral("Word: ") + m_finished[0]});
    documents = Documents();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_FALSE(documents[0][QStringLiteral("locked")].toBool());
    TheOneTable(documents[0].toObject(), 3, QStringLiteral("Arial"), 8);
    EXPECT_EQ(QDir(s_suite->TemporaryFolder()).entryList({QStringLiteral("zentrova-office-*")}), QStringList());

    // The suite takes the next export.
    m_finished.clear();
    Choose(table, QStringLiteral("Excel"));
    WaitForTheSuite(1);
    EXPECT_EQ(Documents().size(), 2);
}

// LibreOffice runs once per user: an export from a desktop other than the
// one the user's suite shows on is done there, and the user is told where.
TEST_F(TableOfficeExportTest, ADocumentTheSuiteShowsOnAnotherDesktopIsTold)
{
    ScopedLanguage language(QLocale(QLocale::English, QLocale::UnitedStates));
    Sprachen::SetLanguageIndex(1);
    TTabelleView table;
    Fill(table, {1, 2, 3, 4});
    // The suite runs on the setup's display (its first export started it
    // there, or this one does).
    Choose(table, QStringLiteral("Excel"));
    WaitForTheSuite(1);
    EXPECT_EQ(m_told, QStringList());
    OfficeSuite::Setup setup = s_suite->Setup();
    setup.extraEnvironment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":92.0"));
    OfficeSuite::SetSetup(setup);
    Choose(table, QStringLiteral("Word"));
    s_suite->Restore();
    WaitForTheSuite(2);
    EXPECT_EQ(Documents().size(), 2);
    ASSERT_EQ(m_told.size(), 1);
    EXPECT_TRUE(m_told[0].startsWith(QStringLiteral("Word: LibreOffice shows the document on another desktop "
                                                     "(display %1)")
                                         .arg(s_suite->Setup().extraEnvironment.value(QStringLiteral("DISPLAY")))))
        << m_told[0].toStdString();
}

TEST_F(TableOfficeExportTest, TwoExportsInARowMakeTwoCompleteDocuments)
{
    ScopedLanguage language(QLocale(QLocale::English, QLocale::UnitedStates));
    Sprachen::SetLanguageIndex(1);
    TTabelleView first, second;
    Fill(first, {1, 2, 3, 4});
    Fill(second, {5, 6, 7, 8});
    for (int i = 0; i < 40; ++i)
        second.AddRow({QString::number(i), QString::number(-i)}, QStringLiteral("t"), QStringLiteral("d"));
    // The second is given while the first is still on its way.
    Choose(first, QStringLiteral("Word"));
    Choose(second, QStringLiteral("Word"));
    EXPECT_FALSE(OfficeAutomation::Instance().Idle());
    WaitForTheSuite(2);

    const QJsonArray documents = Documents();
    ASSERT_EQ(documents.size(), 2);
    QList<int> rowCounts;
    for (const QJsonValue &d : documents) {
        const QJsonArray tables = d[QStringLiteral("tables")].toArray();
        ASSERT_EQ(tables.size(), 1);
        const QJsonArray rows = tables[0][QStringLiteral("rows")].toArray();
        rowCounts << int(rows.size());
        EXPECT_EQ(RowTexts(rows[0]), (QStringList{"U", "I", "Time", "Date"}));
        const QString firstCell = rows[1][0][QStringLiteral("text")].toString();
        EXPECT_EQ(rows.size(), firstCell == QStringLiteral(" 0001,00") ? 3 : 43) << firstCell.toStdString();
    }
    std::sort(rowCounts.begin(), rowCounts.end());
    EXPECT_EQ(rowCounts, (QList<int>{3, 43}));
}

// The job reaches the script as UTF-8 whatever the locale of the program
// and the script: umlauts under LANG=C. A character no document may hold
// (a device's control character) shows as the replacement character.
TEST_F(TableOfficeExportTest, UmlautsReachTheSuiteWhateverTheLocale)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    OfficeSuite::Setup setup = s_suite->Setup();
    setup.extraEnvironment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    setup.extraEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    OfficeSuite::SetSetup(setup);
    TTabelleView table;
    Fill(table, {1, 2, 3, 4});
    table.SetHeading(0, QStringLiteral("Größe µ"));
    table.SetHeading(1, QStringLiteral("Wärme €"));
    table.AddRow({QStringLiteral("a\u0007b"), QStringLiteral("Öl")}, QStringLiteral("t"), QStringLiteral("d"));
    Choose(table, QStringLiteral("Word"));
    Choose(table, QStringLiteral("Excel"));
    WaitForTheSuite(2);
    s_suite->Restore();

    const QJsonArray documents = Documents();
    ASSERT_EQ(documents.size(), 2);
    for (const QJsonValue &d : documents) {
        const QJsonObject document = d.toObject();
        if (document[QStringLiteral("kind")] == QStringLiteral("writer")) {
            const QJsonArray rows = TheOneTable(document, 4, QStringLiteral("Arial"), 8)[QStringLiteral("rows")].toArray();
            EXPECT_EQ(RowTexts(rows[0]).mid(0, 2), (QStringList{QStringLiteral("Größe µ"), QStringLiteral("Wärme €")}));
            EXPECT_EQ(RowTexts(rows[3]).mid(0, 2), (QStringList{QStringLiteral("a\uFFFDb"), QStringLiteral("Öl")}));
        } else {
            EXPECT_EQ(CellAt(document, 0, 0)[QStringLiteral("string")].toString(), QStringLiteral("Größe µ"));
            EXPECT_EQ(CellAt(document, 1, 0)[QStringLiteral("string")].toString(), QStringLiteral("Wärme €"));
            EXPECT_EQ(CellAt(document, 1, 3)[QStringLiteral("string")].toString(), QStringLiteral("Öl"));
        }
    }
}

// A listening socket of the test in the pipe's place: which connections
// reached it.
class PipeSquatter {
public:
    explicit PipeSquatter(const QString &path) : m_path(path.toLocal8Bit())
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", m_path.constData());
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 4) == 0;
    }
    ~PipeSquatter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        ::unlink(m_path.constData());
    }
    bool Listening() const { return m_listening; }
    bool Reached() const
    {
        const int connection = ::accept(m_fd, nullptr, nullptr);
        if (connection < 0)
            return false;
        ::close(connection);
        return true;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_listening = false;
};

// Another local user may make the pipe's socket first (the folder is
// shared): the export connects only to a socket that belongs to the user,
// and says so on standard error where something else holds its place; it
// starts no suite either.
class TableOfficeExportTakenPipeTest : public TableOfficeExportTest {
protected:
    void SetUp() override
    {
        TableOfficeExportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OfficeSuite::Setup setup = s_suite->Setup();
        setup.pipeName += QStringLiteral("_taken");
        OfficeSuite::SetSetup(setup);
        m_path = testsupport::PrivateOfficeSuite::SocketPath(setup.pipeName);
        m_before = s_suite->Processes();
    }
    void TearDown() override
    {
        QFile::remove(m_path);
        TableOfficeExportTest::TearDown();
    }
    // The command's one result, which refused the pipe.
    QString Refusal(const QString &command)
    {
        ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
        Sprachen::SetLanguageIndex(0);
        TTabelleView table;
        Fill(table, {1, 2, 3, 4});
        Choose(table, command);
        EXPECT_TRUE(QTest::qWaitFor([] { return OfficeAutomation::Instance().Idle(); }, kBoundMs));
        // No suite was started for the refused pipe.
        for (const qint64 pid : s_suite->Processes())
            EXPECT_TRUE(m_before.contains(pid))
                << testsupport::PrivateOfficeSuite::CommandLine(pid).join(' ').toStdString();
        EXPECT_EQ(m_finished.size(), 1);
        return m_finished.value(0);
    }
    QString m_path;
    QList<qint64> m_before;
};

TEST_F(TableOfficeExportTakenPipeTest, WhereAFileHoldsItsPlace)
{
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString said = Refusal(QStringLiteral("Word"));
    EXPECT_TRUE(said.contains(QStringLiteral("refused")) && said.contains(QStringLiteral("not a socket")))
        << said.toStdString();
}

TEST_F(TableOfficeExportTakenPipeTest, WhereASocketOfAnotherUserHoldsItsPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a socket to another user here";
    PipeSquatter squatter(m_path);
    ASSERT_TRUE(squatter.Listening());
    ASSERT_EQ(::chown(m_path.toLocal8Bit().constData(), 54321, 54321), 0) << std::strerror(errno);
    const QString said = Refusal(QStringLiteral("Excel"));
    EXPECT_TRUE(said.contains(QStringLiteral("refused")) && said.contains(QStringLiteral("belongs to user 54321")))
        << said.toStdString();
    EXPECT_FALSE(squatter.Reached()) << "the export talked to another user's socket";
}

// Without the suite (or without its Python module) the exports stay as they
// were: a file for the desktop's handler, decided at once.
class TableOfficeExportWithoutTheSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = OfficeSuite::CurrentSetup();
        OfficeSuite::Setup setup;
        setup.systemRoot = m_empty.path();
        OfficeSuite::SetSetup(setup);
    }
    void TearDown() override
    {
        DocumentExport::SetOpener({});
        OfficeSuite::SetSetup(m_saved);
    }
    QTemporaryDir m_empty;
    OfficeSuite::Setup m_saved;
};

TEST_F(TableOfficeExportWithoutTheSuite, TakesTheDesktopsHandler)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    QStringList opened;
    DocumentExport::SetOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    TTabelleView table;
    table.SetKanal(1);
    table.AddRow({QStringLiteral("1.5")}, QStringLiteral("12:00:01"), QStringLiteral("12.12.26"));
    QElapsedTimer clock;
    clock.start();
    Choose(table, QStringLiteral("Word"));
    Choose(table, QStringLiteral("Excel"));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(OfficeAutomation::Instance().Idle());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".html")));
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral(".csv")));
    QFile csv(opened[1]);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains("1,5;12:00:01;12.12.26"));
}

// Where no program opens the file either, the box says first what the Word
// and Excel exports need, then that no program of the desktop takes the
// file in their place, in each language; the private folder the file is in
// is not named. The text editor's export needs no suite.
TEST_F(TableOfficeExportWithoutTheSuite, NoProgramForTheFileSaysWhatTheExportsNeed)
{
    DocumentExport::SetOpener([](const QString &) { return false; });
    const struct {
        QLocale locale;
        int index;
        const char *word;
        const char *excel;
    } languages[] = {
        {QLocale(QLocale::German, QLocale::Germany), 0,
         "Ohne sie erhält das Programm des Desktops für HTML-Dateien die Tabelle; es ist keins eingerichtet.",
         "Ohne sie erhält das Programm des Desktops für CSV-Dateien die Tabelle; es ist keins eingerichtet."},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1,
         "Without them the table goes to the desktop's program for HTML files, and none is set up.",
         "Without them the table goes to the desktop's program for CSV files, and none is set up."},
        {QLocale(QLocale::French, QLocale::France), 2,
         "Sans eux, le tableau est confié au programme du bureau pour les fichiers HTML, et aucun n'est configuré.",
         "Sans eux, le tableau est confié au programme du bureau pour les fichiers CSV, et aucun n'est configuré."},
    };
    for (const auto &l : languages) {
        SCOPED_TRACE(l.index);
        ScopedLanguage language(l.locale);
        Sprachen::SetLanguageIndex(l.index);
        TTabelleView table;
        QStringList captions, messages;
        table.ShowError = [&](const QString &caption, const QString &message) {
            captions << caption;
            messages << message;
        };
        Choose(table, QStringLiteral("Word"));
        Choose(table, QStringLiteral("Excel"));
        Choose(table, QStringLiteral("Notepad"));
        ASSERT_EQ(captions, (QStringList{"Word", "Excel", "Notepad"}));
        EXPECT_EQ(messages[0], OfficeSuite::NeededPackagesText() + QLatin1Char('\n') + QString::fromUtf8(l.word));
        EXPECT_EQ(messages[1], OfficeSuite::NeededPackagesText() + QLatin1Char('\n') + QString::fromUtf8(l.excel));
        for (const char *package : {"libreoffice-writer", "libreoffice-calc", "python3-uno"})
            EXPECT_TRUE(messages[0].contains(QLatin1String(package))) << messages[0].toStdString();
        const QString txt =
            Sprachen::Pick(QStringLiteral("Tabelle.txt"), QStringLiteral("Table.txt"), QStringLiteral("Table.txt"));
        EXPECT_EQ(messages[2], DocumentExport::NoProgramText(txt));
        for (const QString &message : messages)
            EXPECT_FALSE(message.contains(DocumentExport::Folder())) << message.toStdString();
    }
}

} // namespace
