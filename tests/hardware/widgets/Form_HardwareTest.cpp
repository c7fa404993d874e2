// The supported-hardware window offscreen over a table written like the
// build writes it: filters, "All filters OFF", the blank "all" entry in
// French, sort orders, the report as PDF, the maintainer mode's edits saved
// to the table, and screenshots per language.
#include "core/text/Sprachen.h"
#include "hardware/SupportedDevices.h"
#include "hardware/widgets/Form_Hardware.h"
#include "support/MessageBoxes.h"
#include "support/PrintIntoFile.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace SupportedDevices;

class FormHardwareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(1);
        path = dir.filePath(QStringLiteral("DEVICES.DBF"));
        // Five makers over three connections (USB, ISA, COM); only PC20, U12 and K8055 carry
        // digital inputs, U12 through programmable lines.
        const std::vector<Row> rows = {
            {"Velleman", "K8055", "USB", "5", "8", "", "2", "2", "", "2", "", "SIM", "", "SIM", "SIM"},
            {"LabJack", "U12", "USB", "", "", "20", "8", "2", "", "1", "", "NA", "", "#", ""},
            {"Quancom", "Relay box", "USB", "", "", "", "", "", "8", "", "", "", "", "SIM", ""},
            {"BMC", "PC20", "ISA", "16", "16", "", "", "", "", "", "", "SIM", "", "SIM", ""},
            {"Voltcraft", "Meter", "COM", "", "", "", "1", "", "", "", "", "", "#", "", ""},
        };
        // The QFile closes at the end of SetUp, so the table is complete on disk before a test
        // opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakeTable(rows).Write());
    }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }
    QTemporaryDir dir;
    QString path;
};

// The Device column of every grid row in display order, so filters and sorting can be compared as
// one list.
QStringList Devices(const TForm_Hardware &form)
{
    QStringList names;
    for (int r = 0; r < form.DBGrid1->rowCount(); ++r)
        names << form.DBGrid1->item(r, Device)->text();
    return names;
}

TEST_F(FormHardwareTest, FiltersSortAndReset)
{
    TForm_Hardware form;
    ASSERT_TRUE(form.OpenTable(path));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hardware supported by Tarvex software products"));
    EXPECT_EQ(form.ManuCombo->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(form.ManuCombo->itemText(1), QStringLiteral("BMC")); // sorted
    // "All" plus the three distinct connections makes 4 entries.
    EXPECT_EQ(form.AtCombo->count(), 4);
    // By default rows follow the makers' order: BMC, LabJack, Quancom, Velleman, Voltcraft.
    EXPECT_EQ(Devices(form), (QStringList{"PC20", "U12", "Relay box", "K8055", "Meter"}));
    // The reset button is only enabled while some filter is active.
    EXPECT_FALSE(form.Rst_Btn->isEnabled());
    EXPECT_EQ(form.DBGrid1->horizontalHeaderItem(AI)->text(), QStringLiteral("AD"));

    form.cb_DI->setChecked(true); // programmable lines count as inputs
    // Relay box and Meter drop out, having no digital inputs of either kind.
    EXPECT_EQ(Devices(form), (QStringList{"PC20", "U12", "K8055"}));
    EXPECT_TRUE(form.Rst_Btn->isEnabled());
    form.ManuCombo->setCurrentText(QStringLiteral("LabJack"));
    form.AtCombo->setCurrentText(QStringLiteral("USB"));
    EXPECT_EQ(Devices(form), QStringList{"U12"});
    // The reset clears the combos and the check box alike, giving back all five rows.
    QTest::mouseClick(form.Rst_Btn, Qt::LeftButton);
    EXPECT_EQ(Devices(form).size(), 5);
    EXPECT_FALSE(form.Rst_Btn->isEnabled());
    EXPECT_FALSE(form.cb_DI->isChecked());

    // Sorting by connection puts COM first and USB last, in alphabetical order.
    form.SortCombo->setCurrentIndex(1);
    EXPECT_EQ(form.DBGrid1->item(0, Connection)->text(), QStringLiteral("COM"));
    EXPECT_EQ(form.DBGrid1->item(4, Connection)->text(), QStringLiteral("USB"));

    // The report of what the window shows, as PDF.
    form.cb_Studio->setChecked(true);
    const QString pdf = QStringLiteral(ZEN_SCREENSHOT_DIR "/supported_hardware_report.pdf");
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    {
        // The writer lives in its own block so it is destroyed and the file finished before it is
        // read below.
        QPdfWriter writer(pdf);
        form.PrintReport(writer);
    }
    // Page 1 as a picture, to look at: groups by connection, the keys, rows.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    int pages = 1;
    {
        QPainter painter(&page);
        // The callback runs whenever the report needs another page and counts it; pages staying 1
        // shows the filtered rows fit on one page.
        form.PaintReport(painter, QRect(40, 40, 714, 1043), [&] { return ++pages > 0; });
    }
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(page.save(QStringLiteral(ZEN_SCREENSHOT_DIR "/supported_hardware_report.png")));
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // Every PDF starts with the "%PDF-" marker.
    EXPECT_TRUE(report.read(5) == "%PDF-");
    EXPECT_GT(report.size(), 1000);
}

TEST_F(FormHardwareTest, FrenchAllEntryIsABlankAndAMissingTableIsReported)
{
    Sprachen::SetLanguageIndex(2);
    TForm_Hardware form;
    ASSERT_TRUE(form.OpenTable(path));
    // In French the "all" entry is a single blank.
    EXPECT_EQ(form.AtCombo->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(Devices(form).size(), 5);
    QString error;
    // A missing file makes OpenTable return false, name the file in the error and leave the grid
    // empty.
    EXPECT_FALSE(form.OpenTable(dir.filePath(QStringLiteral("none.dbf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.dbf")));
    EXPECT_EQ(form.DBGrid1->rowCount(), 0);
}

// Headings in the user's language, none of them cut; a cell that its
// column cuts shows its whole text as a tool tip, one that fits shows none.
TEST_F(FormHardwareTest, HeadingsAreWholeAndCutCellsShowTheirText)
{
    const struct {
        int language;
        const char *maker, *connection, *other, *digitalIn;
    } cases[] = {
        {0, "Hersteller", "Anschluss", "Weitere Funktionen", "Digital EIN"},
        {1, "Manufacturer", "Connection", "Other functions", "Digital IN"},
        {2, "Fabricant", "Raccordement", "Autres fonctions", "Entrée digitale"},
    };
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(uint8_t(c.language));
        TForm_Hardware form;
        ASSERT_TRUE(form.OpenTable(path));
        form.show();
        // Processing events lets the shown window lay out its columns before widths are measured.
        QApplication::processEvents();
        QTableWidget *grid = form.DBGrid1;
        EXPECT_EQ(grid->horizontalHeaderItem(Manufact)->text(), QString::fromUtf8(c.maker));
        EXPECT_EQ(grid->horizontalHeaderItem(Connection)->text(), QString::fromUtf8(c.connection));
        EXPECT_EQ(grid->horizontalHeaderItem(OTHER)->text(), QString::fromUtf8(c.other));
        EXPECT_EQ(grid->horizontalHeaderItem(DI)->toolTip(), QString::fromUtf8(c.digitalIn));
        const QFontMetrics heading(grid->horizontalHeader()->font());
        // Every column but the last must be wider than its heading text, so no heading is cut.
        for (int col = 0; col + 1 < kColumns; ++col) {
            const QString title = grid->horizontalHeaderItem(col)->text();
            EXPECT_GT(grid->columnWidth(col), heading.horizontalAdvance(title)) << title.toStdString();
        }
    }
    Sprachen::SetLanguageIndex(1);

    // A device name longer than any column may grow.
    const QString longName = QStringLiteral("MULTIFUNCTION DATA ACQUISITION CARD PCI4"); // the field's 40 characters
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two BMC rows, one with a name longer than any column may grow.
    file.write(MakeTable({{"BMC", longName, "PCI", "16", "16", "", "8", "2", "8", "", "", "SIM", "", "SIM", ""},
                          {"BMC", "PC20", "ISA", "16", "", "", "", "", "", "", "", "", "", "SIM", ""}})
                   .Write());
    file.close();
    TForm_Hardware form;
    ASSERT_TRUE(form.OpenTable(path));
    form.show();
    QApplication::processEvents();
    QTableWidget *grid = form.DBGrid1;
    // The long name's row is looked up, so the checks do not depend on which of the two rows sorts
    // first.
    const int longRow = grid->item(0, Device)->text() == longName ? 0 : 1;
    EXPECT_LT(grid->columnWidth(Device), QFontMetrics(grid->font()).horizontalAdvance(longName));
    // CellToolTip gives a cell's whole text only when its column cuts it, and an empty string
    // otherwise.
    EXPECT_EQ(form.CellToolTip(longRow, Device), longName);
    EXPECT_EQ(form.CellToolTip(1 - longRow, Device), QString());
    EXPECT_EQ(form.CellToolTip(longRow, Manufact), QString());
    // The pointer resting on the cut cell shows it.
    const QRect cell = grid->visualRect(grid->model()->index(longRow, Device));
    // The tool tip event is sent to the viewport at the cell's centre, as the platform would send
    // it.
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    // qWaitFor polls for up to 2000 ms until the tool tip shows the name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == longName; }, 2000));
    QToolTip::hideText();
    // A column the user narrows cuts its cells: they get their tool tip.
    grid->setColumnWidth(Manufact, 10);
    EXPECT_EQ(form.CellToolTip(longRow, Manufact), QStringLiteral("BMC"));
}

TEST_F(FormHardwareTest, ScreenshotsInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *const suffix[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TForm_Hardware form;
        ASSERT_TRUE(form.OpenTable(path));
        // The Studio check box is set before showing so the screenshots include that filter state.
        form.cb_Studio->setChecked(true);
        form.show();
        EXPECT_TRUE(form.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/supported_hardware_%1.png").arg(QLatin1String(suffix[lang]))));
    }
}

// A paint device that keeps the texts drawn on it, to read what a report
// says.
class TextRecorder : public QPaintDevice {
public:
    // Texts in the order the painter draws them.
    QStringList Texts;

    // The engine is mutable because QPaintDevice::paintEngine is const.
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // A fixed 714 × 1043 page at 96 dpi, the same size as the rectangle handed to PaintReport, so
    // the report lays out here as on the page; other metrics report 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 714;
        case PdmHeight: return 1043;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Keeps only drawn text; begin returning true is what lets a QPainter become active on the
    // recorder, and pixmaps are ignored.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder &owner) : m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { m_owner.Texts << item.text(); }
        Type type() const override { return User; }

    private:
        TextRecorder &m_owner;
    };
    // Built with a reference to its owner, where each drawn text is appended.
    mutable Engine m_engine{*this};
};

TEST_F(FormHardwareTest, ReportClosesWithTheMakersOfTheWholeTable)
{
    TForm_Hardware form;
    ASSERT_TRUE(form.OpenTable(path));
    // The filter narrows the rows, but the closing list still names all five makers.
    form.ManuCombo->setCurrentText(QStringLiteral("LabJack")); // the list still names every maker
    const QString pdf = QStringLiteral(ZEN_SCREENSHOT_DIR "/supported_hardware_makers.pdf");
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    {
        QPdfWriter writer(pdf);
        form.PrintReport(writer);
    }
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.read(5) == "%PDF-");

    TextRecorder recorder;
    {
        QPainter painter(&recorder);
        // Returning true lets the report start every new page it asks for.
        form.PaintReport(painter, QRect(0, 0, 714, 1043), [] { return true; });
    }
    const qsizetype heading = recorder.Texts.indexOf(QStringLiteral("Hardware manufacturers:"));
    ASSERT_GE(heading, 0) << recorder.Texts.join(QLatin1Char('|')).toStdString();
    // The makers' heading comes after the legend line.
    EXPECT_GT(heading, recorder.Texts.indexOf(QStringLiteral("Empty = Not available or not supported")));
    // Everything after the heading is the makers of the whole table, sorted.
    EXPECT_EQ(recorder.Texts.mid(heading + 1),
              (QStringList{"BMC", "LabJack", "Quancom", "Velleman", "Voltcraft"}));
}

TEST_F(FormHardwareTest, OnlyTheMaintainerModeEditsAndSavesTheTable)
{
    {
        TForm_Hardware form;
        ASSERT_TRUE(form.OpenTable(path));
        form.show();
        // Outside maintainer mode the grid is read-only and selects whole rows.
        EXPECT_EQ(form.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(form.DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
        QTableWidgetItem *cell = form.DBGrid1->item(1, DI);
        form.DBGrid1->setCurrentItem(cell);
        // A typed key opens no editor and leaves the cell empty.
        QTest::keyClick(form.DBGrid1, Qt::Key_7);
        EXPECT_EQ(form.DBGrid1->findChild<QLineEdit *>(), nullptr);
        EXPECT_EQ(form.DBGrid1->item(1, DI)->text(), QString());
    }
    // The original bytes, to compare the table's field layout after the save.
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    // The second argument turns maintainer mode on, as Maintainer() confirms.
    TForm_Hardware form(nullptr, true);
    ASSERT_TRUE(form.Maintainer());
    ASSERT_TRUE(form.OpenTable(path));
    // Sorted by connection, so a grid row no longer equals the record number and the save must map
    // back to the record.
    form.SortCombo->setCurrentIndex(1); // rows no longer in table order
    form.show();
    EXPECT_EQ(form.DBGrid1->selectionBehavior(), QAbstractItemView::SelectItems);
    // The row is looked up, since sorting moved U12.
    int u12 = -1;
    for (int r = 0; r < form.DBGrid1->rowCount(); ++r)
        if (form.DBGrid1->item(r, Device)->text() == QStringLiteral("U12"))
            u12 = r;
    ASSERT_GE(u12, 0);
    form.DBGrid1->setCurrentItem(form.DBGrid1->item(u12, DI));
    QTest::keyClick(form.DBGrid1, Qt::Key_F2); // opens the cell's editor
    auto *editor = form.DBGrid1->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("12"));
    form.DBGrid1->setCurrentItem(form.DBGrid1->item(u12, DO)); // leaving the cell commits it
    EXPECT_EQ(form.DBGrid1->item(u12, DI)->text(), QStringLiteral("12"));
    // An empty SaveError shows the commit wrote the table without error.
    EXPECT_TRUE(form.SaveError().isEmpty()) << form.SaveError().toStdString();

    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    DbfTable table;
    // The saved file is read back as a table.
    ASSERT_TRUE(table.Read(after.readAll()));
    const std::vector<Row> rows = FromTable(table);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].value(Device), QStringLiteral("U12")); // record order kept
    EXPECT_EQ(rows[1].value(DI), QStringLiteral("12"));
    EXPECT_EQ(rows[0].value(DI), QStringLiteral("5"));
    DbfTable old;
    ASSERT_TRUE(old.Read(original));
    // The save keeps the number of fields and each field's length.
    EXPECT_EQ(table.Fields.size(), old.Fields.size());
    for (size_t f = 0; f < old.Fields.size() && f < table.Fields.size(); ++f)
        EXPECT_EQ(table.Fields[f].Length, old.Fields[f].Length);

    // A new window reads the edit back.
    TForm_Hardware reader;
    ASSERT_TRUE(reader.OpenTable(path));
    reader.cb_DI->setChecked(true);
    reader.ManuCombo->setCurrentText(QStringLiteral("LabJack"));
    // The DI filter plus LabJack leaves the one edited row.
    ASSERT_EQ(reader.DBGrid1->rowCount(), 1);
    EXPECT_EQ(reader.DBGrid1->item(0, DI)->text(), QStringLiteral("12"));
}

// The report printed into a file (the print button, the print set-up set
// to print into a file) replaces it as a save does: refused with the reason in
// the current language in the window's warning when it may not be written,
// the old file's mode kept, and root's print keeps another user's owner and
// group.
TEST_F(FormHardwareTest, APrintIntoAFileReplacesItAsASaveDoes)
{
    TForm_Hardware form;
    ASSERT_TRUE(form.OpenTable(path));
    // The printer-free scope and the shared check decide how the print is answered and what the
    // refusal must read.
    const testsupport::ScopedNoPrinters noPrinters;
    testsupport::ExpectReadOnlySavesNameTheirReason({
        testsupport::PrintIntoFileKind("supported hardware report", QStringLiteral("hardware.pdf"),
                                       [&form](const QString &pdf) {
                                           // The next print set-up is answered with the given
                                           // file, then Button1 is clicked; the messages shown
                                           // during the click come back one per line for the check
                                           // to find the reason in.
                                           testsupport::AnswerNextPrintSetup(&form, pdf);
                                           return testsupport::MessagesShownDuring([&form] { form.Button1->click(); })
                                               .join(QLatin1Char('\n'));
                                       }),
    });
}

} // namespace
