// The table's "Word" and "Excel" commands against the real LibreOffice: the
// suite runs with a profile of its own (a temporary home) and without a
// screen; the tests look into the documents it made through the same pipe
// (office_inspect.py). The first export starts the suite as a user's would;
// the suite is ended when the suite of tests ends. Where LibreOffice or its
// Python module is not installed, these tests are skipped, saying so.
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "platform/OfficeAutomation.h"
#include "platform/OfficeSuite.h"
#include "recorders/DocumentExport.h"
#include "recorders/TableText.h"
#include "recorders/widgets/FP_Tabelle.h"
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
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

const QString kWriterMarker = QStringLiteral("Zentrova Word template marker");
const QString kCalcMarker = QStringLiteral("Zentrova Excel template marker");

// A cold start on a busy two-core machine takes its time.
constexpr int kBoundMs = 180000;
constexpr int kWorkMs = 120000;

// The suite's processes of this run: those whose home is the tests' own.
QList<qint64> SuiteProcesses(const QString &home)
{
    QList<qint64> found;
    const QByteArray mark = "HOME=" + home.toLocal8Bit();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(mark))
            found << pid;
    }
    return found;
}

bool Alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) != "Z";
}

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

class TableOfficeExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_home = std::make_unique<QTemporaryDir>();
        s_templates = std::make_unique<QTemporaryDir>();
        s_saved = OfficeSuite::CurrentSetup();
    }

    static void TearDownTestSuite()
    {
        if (s_used) {
            Inspect({QStringLiteral("quit")});
            // The suite ends on its own once asked; what is left after a
            // while is ended here, by its process id.
            QList<qint64> left = SuiteProcesses(s_home->path());
            for (int i = 0; i < 300 && !left.isEmpty(); ++i) {
                QThread::msleep(100);
                left.erase(std::remove_if(left.begin(), left.end(), [](qint64 pid) { return !Alive(pid); }),
                           left.end());
            }
            for (const qint64 pid : left)
                ::kill(pid_t(pid), SIGKILL);
            EXPECT_TRUE(left.isEmpty()) << "LibreOffice did not end when asked";
        }
        OfficeSuite::SetSetup(s_saved);
        s_templates.reset();
        s_home.reset();
    }

    void SetUp() override
    {
        OfficeSuite::Setup setup;
        setup.script = QStringLiteral(ZEN_OFFICE_SCRIPT);
        setup.pipeName = QStringLiteral("zentrova_office_test_%1").arg(::getpid());
        setup.boundMs = kBoundMs;
        setup.workMs = kWorkMs;
        const QString home = s_home->path();
        setup.extraEnvironment.insert(QStringLiteral("HOME"), home);
        setup.extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        setup.extraEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        setup.extraEnvironment.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
        OfficeSuite::SetSetup(setup);
        m_suite = OfficeSuite::Find();
        if (!m_suite.Usable())
            GTEST_SKIP() << "LibreOffice (libreoffice-writer, libreoffice-calc) or its Python module "
                            "(python3-uno) is not installed";
        s_used = true;
        m_results = QObject::connect(&OfficeAutomation::Instance(), &OfficeAutomation::Finished,
                                     [this](bool ok, const QString &message) {
                                         m_finished << (ok ? QStringLiteral("ok") : message);
                                     });
    }

    void TearDown() override
    {
        QObject::disconnect(m_results);
        if (s_used)
            Inspect({QStringLiteral("close")});
    }

    // The helper's answer (its standard output), run with the system's
    // Python and the suite's environment.
    static QByteArray Inspect(const QStringList &command)
    {
        const OfficeSuite suite = OfficeSuite::Find();
        QProcess helper;
        helper.setProcessEnvironment(OfficeSuite::Environment());
        helper.start(suite.python, QStringList{QStringLiteral("-I"), QStringLiteral(ZEN_OFFICE_INSPECT),
                                               OfficeSuite::PipeName(), suite.soffice} +
                                       command);
        const bool done = helper.waitForFinished(kBoundMs + kWorkMs);
        EXPECT_TRUE(done && helper.exitCode() == 0)
            << command.join(QLatin1Char(' ')).toStdString() << ": " << helper.readAllStandardError().toStdString();
        return helper.readAllStandardOutput();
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

    // Two channels, a time and a date in the locale's formats.
    static void Fill(TTabelleView &table, const QStringList &values)
    {
        const QLocale locale;
        table.SetKanal(2);
        table.SetHeading(0, QStringLiteral("U"));
        table.SetHeading(1, QStringLiteral("I"));
        table.AddRow({values.value(0), values.value(1)},
                     locale.toString(QTime(12, 0, 1), TableText::TimeFormat(locale)),
                     locale.toString(QDate(2026, 12, 12), TableText::DateFormat(locale)));
        table.AddRow({values.value(2), values.value(3)},
                     locale.toString(QTime(12, 0, 2), TableText::TimeFormat(locale)),
                     locale.toString(QDate(2026, 12, 13), TableText::DateFormat(locale)));
    }

    void WaitForTheSuite(int jobs)
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return OfficeAutomation::Instance().Idle(); }, kBoundMs + 2 * kWorkMs));
        EXPECT_EQ(m_finished, QStringList(jobs, QStringLiteral("ok")));
    }

    static QStringList RowTexts(const QJsonArray &row)
    {
        QStringList out;
        for (const QJsonValue &cell : row)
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

    static void ExpectUntitled(const QJsonObject &document)
    {
        EXPECT_EQ(document[QStringLiteral("url")].toString(), QString());
        EXPECT_FALSE(document[QStringLiteral("hasLocation")].toBool());
    }

    static inline std::unique_ptr<QTemporaryDir> s_home, s_templates;
    static inline OfficeSuite::Setup s_saved;
    static inline bool s_used = false;
    OfficeSuite m_suite;
    QMetaObject::Connection m_results;
    QStringList m_finished;
};

// First of all: the suite does not run yet, the export starts it.
TEST_F(TableOfficeExportTest, MissingTemplatesGiveEmptyNewDocuments)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    TTabelleView table;
    Fill(table, {QStringLiteral("1.25"), QStringLiteral("3.5"), QStringLiteral("2"), QStringLiteral("4")});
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

    const QJsonArray documents = Documents();
    ASSERT_EQ(documents.size(), 2);
    for (const QJsonValue &d : documents) {
        const QJsonObject document = d.toObject();
        ExpectUntitled(document);
        if (document[QStringLiteral("kind")] == QStringLiteral("writer")) {
            const QJsonArray body = document[QStringLiteral("body")].toArray();
            ASSERT_FALSE(body.isEmpty());
            EXPECT_EQ(body[0].toObject(), (QJsonObject{{QStringLiteral("table"), 0}}));
            ASSERT_EQ(document[QStringLiteral("tables")].toArray().size(), 1);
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
    Fill(table, {QStringLiteral("1.25"), QStringLiteral("3.5"), QStringLiteral("2"), QStringLiteral("4")});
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
    // The template's text first, then the table.
    const QJsonArray body = document[QStringLiteral("body")].toArray();
    ASSERT_GE(body.size(), 2);
    EXPECT_EQ(body[0][QStringLiteral("paragraph")].toString(), kWriterMarker);
    EXPECT_EQ(body[1].toObject(), (QJsonObject{{QStringLiteral("table"), 0}}));
    const QJsonArray tables = document[QStringLiteral("tables")].toArray();
    ASSERT_EQ(tables.size(), 1);
    const QJsonArray rows = tables[0][QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(RowTexts(rows[0].toArray()), (QStringList{"U", "I", "Zeit", "Datum"}));
    EXPECT_EQ(RowTexts(rows[1].toArray()), (QStringList{"1,25", "3,5", "12:00:01", "12.12.26"}));
    EXPECT_EQ(RowTexts(rows[2].toArray()), (QStringList{"2", "4", "12:00:02", "13.12.26"}));
    for (const QJsonValue &row : rows)
        for (const QJsonValue &cell : row.toArray()) {
            EXPECT_EQ(cell[QStringLiteral("font")].toString(), QStringLiteral("Courier New"));
            EXPECT_DOUBLE_EQ(cell[QStringLiteral("size")].toDouble(), 12.0);
        }
    // Fitted to its contents: on the left, its columns as wide as their
    // texts need (not the even split a new table has); the selection
    // collapsed in the table.
    EXPECT_TRUE(tables[0][QStringLiteral("left")].toBool());
    EXPECT_NE(tables[0][QStringLiteral("separators")].toArray(), (QJsonArray{2500, 5000, 7500}));
    EXPECT_NE(tables[0][QStringLiteral("separators")].toArray(), (QJsonArray{2499, 4999, 7499}));
    EXPECT_TRUE(document[QStringLiteral("collapsed")].toBool());
    EXPECT_TRUE(document[QStringLiteral("inTable")].toBool());
    // The template itself was neither opened for editing nor changed.
    EXPECT_TRUE(SnapshotOf(dot) == before);
}

TEST_F(TableOfficeExportTest, ExcelPastesTheCellsAtTheTemplatesCurrentCell)
{
    const QString xlt = ExcelTemplate();
    const Snapshot before = SnapshotOf(xlt);
    ASSERT_FALSE(before.sha.isEmpty());
    // A decimal comma and a decimal point, each with its locale's time and
    // date.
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
        Fill(table, {QStringLiteral("1.25"), QStringLiteral("3.5"), QStringLiteral("-2"), QStringLiteral("1e3")});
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
        EXPECT_EQ(CellAt(document, 0, 0)[QStringLiteral("string")].toString(), kCalcMarker);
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

TEST_F(TableOfficeExportTest, TwoExportsInARowMakeTwoCompleteDocuments)
{
    ScopedLanguage language(QLocale(QLocale::English, QLocale::UnitedStates));
    Sprachen::SetLanguageIndex(1);
    TTabelleView first, second;
    Fill(first, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Fill(second, {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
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
        EXPECT_EQ(RowTexts(rows[0].toArray()), (QStringList{"U", "I", "Time", "Date"}));
        const QString firstCell = rows[1][0][QStringLiteral("text")].toString();
        EXPECT_EQ(rows.size(), firstCell == QStringLiteral("1") ? 3 : 43) << firstCell.toStdString();
    }
    std::sort(rowCounts.begin(), rowCounts.end());
    EXPECT_EQ(rowCounts, (QList<int>{3, 43}));
}

// Without the suite (or without its Python module) the exports stay as they
// were: a file for the desktop's handler, decided at once.
TEST(TableOfficeExportWithoutTheSuite, TakesTheDesktopsHandler)
{
    ScopedLanguage language(QLocale(QLocale::German, QLocale::Germany));
    Sprachen::SetLanguageIndex(0);
    const OfficeSuite::Setup saved = OfficeSuite::CurrentSetup();
    QTemporaryDir empty;
    OfficeSuite::Setup setup;
    setup.systemRoot = empty.path();
    OfficeSuite::SetSetup(setup);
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
    DocumentExport::SetOpener({});
    OfficeSuite::SetSetup(saved);
    EXPECT_TRUE(OfficeAutomation::Instance().Idle());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".html")));
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral(".csv")));
    QFile csv(opened[1]);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains("1,5;12:00:01;12.12.26"));
}

} // namespace
