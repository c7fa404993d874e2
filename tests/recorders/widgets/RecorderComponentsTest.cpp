/*
 * Tests the y(t) graph recorder, the x-y recorder and the table recorder through their front-panel
 * elements, which a FrontPanelLink creates for each component placed on the root sheet. Inputs are
 * driven by hand-set pins (Wire), and time advances only when a test calls Calculate for edges or
 * SampleTick for samples. Results are read from the elements, from files the recorder leaves in
 * the "Data" folder of a temporary program folder, from numbered PDF prints, and from stream round
 * trips. The fixture builds a fresh window, link and sheet for each test, and it restores the
 * global printer factory and front-panel services afterwards.
 */
#include "ChartTestSupport.h"
#include "components/panel_io/RunMessages.h"
#include "core/model/BauteilPin.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/BT_Tabelle.h"
#include "recorders/BT_XY_Schreiber.h"
#include "recorders/Bt_graf.h"
#include "recorders/DocumentExport.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include "recorders/widgets/SheetPrinting.h"
#include "support/FileSizeLimit.h"
#include "support/PanelTestSupport.h"
#include "support/SimHarness.h"
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using simharness::Place;

namespace {

// A driver pin the test sets by hand, wired to a component input.
struct Wire {
    // The component's input keeps a pointer to this pin, so the Wire must stay alive while the
    // component calculates; a test makes an edge by changing driver.Value and calling Calculate
    // again.
    TBauteilPin driver;
    // The default of 5 starts a control input HIGH, so that a later 0 gives the falling edge the
    // recorders react to; channel inputs are given 0 or a measured value instead.
    void To(TIOBauteil &c, int input, double value = 5)
    {
        driver.Value = value;
        c.Input(input).Driver = &driver;
        // Both the driver and the Connected flag are set; the graph test relies on channel inputs
        // left unwired adding no points.
        c.Input(input).Connected = true;
    }
};

class RecorderComponents : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        // The static initialiser runs the recorder registrations only in the first SetUp of the
        // process; later tests reuse the global registry, while the panel test classes are
        // registered on every SetUp.
        static const bool once = [] {
            RegisterRecorderClasses(ClassRegistry::Instance());
            RegisterRecorderElementClasses();
            return true;
        }();
        (void)once;
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        // The window and the link are recreated for each test, and the link is installed on this
        // fixture's root sheet so that EnsureElement can build elements for components placed
        // there.
        window = std::make_unique<TFrontplatte>();
        window->resize(900, 700);
        link = std::make_unique<FrontPanelLink>(*window);
        link->Install(root);
        // Exports are written into "Data" below the program folder, so the folder must exist
        // first; the program folder is given with a trailing slash.
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        Publics::SetProgramFolder(dir.path() + QLatin1Char('/'));
        // Each printer the code asks for writes the next numbered PDF (print1.pdf, print2.pdf,
        // ...), so a test can tell its prints apart by the order in which they were made.
        PrintTarget::SetFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(dir.filePath(QStringLiteral("print%1.pdf").arg(++prints)));
            return p;
        });
    }
    // The factory lambda captures this fixture, so it is cleared before the fixture goes.
    void TearDown() override
    {
        PrintTarget::SetFactory({});
        FrontPanelServices::Install(nullptr);
    }
    // dynamic_cast yields nullptr when the link builds an element of another type, which is why
    // every test asserts the result before using it.
    template <class Element, class Component>
    Element *ElementOf(Component *c)
    {
        return dynamic_cast<Element *>(link->EnsureElement(root, *c));
    }

    QTemporaryDir dir;
    TPlatine root;
    std::unique_ptr<TFrontplatte> window;
    std::unique_ptr<FrontPanelLink> link;
    int prints = 0;
};

TEST_F(RecorderComponents, RecordsZoomsPagesCommentsExportsAndPrints)
{
    TBTGraf *graf = Place<TBTGraf>(root, 2000, 2000);
    TFPGraf *element = ElementOf<TFPGraf>(graf);
    ASSERT_NE(element, nullptr);
    element->resize(640, 320);
    window->show();
    element->Panel().ExportPrefix = QStringLiteral("..\\run");
    element->Panel().Overwrite = true;
    // With timebase index 3 the sample period is 10 ms and the chart updates every 10 samples, as
    // checked below.
    element->Panel().TimebaseIndex = 3; // 10 ms
    Wire rec, stp, sine, ramp;
    rec.To(*graf, 0);
    stp.To(*graf, 1);
    sine.To(*graf, 2, 0);
    ramp.To(*graf, 3, 0);
    graf->SimStart();
    graf->Calculate();
    // REC was HIGH at the first Calculate, so dropping it to 0 is the falling edge that starts the
    // recording; STP still being HIGH keeps it running.
    rec.driver.Value = 0; // falling edge of |REC
    graf->Calculate();
    ASSERT_TRUE(graf->Running());
    EXPECT_EQ(double(graf->SamplePeriod()), 0.01);
    EXPECT_EQ(graf->SamplesPerUpdate(), 10);
    EXPECT_EQ(element->Panel().Controls()->StatusLabel->text(), QStringLiteral("REC"));
    // 4000 ticks at 10 ms put the last point at 3999 × 0.01 = 39.99 s; the ramp climbs 0.036 per
    // tick from -9 and wraps every 500 ticks, topping out at -9 + 499 × 0.036 = 8.964.
    for (int k = 0; k < 4000; ++k) {
        sine.driver.Value = 8 * std::sin(k * 0.01);
        ramp.driver.Value = -9 + (k % 500) * 0.036;
        graf->SampleTick();
    }
    EXPECT_EQ(element->PointCount(0), 4000);
    EXPECT_EQ(element->PointCount(1), 4000);
    EXPECT_EQ(element->PointCount(2), 0); // not connected
    EXPECT_DOUBLE_EQ(element->PointTime(0, 3999), 39.99);
    stp.driver.Value = 0;
    graf->Calculate();
    EXPECT_FALSE(graf->Running());
    EXPECT_EQ(element->Panel().Controls()->StatusLabel->text(), QStringLiteral("STOP"));
    // The export prefix names a file inside the data folder only.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Data/run.GRF"))));
    // The prefix "..\\run" tries to leave the data folder, but the file lands as Data/run.GRF and
    // nothing appears beside it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("run.GRF"))));

    TFPGrafView &view = element->Panel();
    view.ZoomAll();
    EXPECT_EQ(view.FirstVisibleSample(), 0);
    view.ButtonAction(11); // zoom Y+
    view.ButtonAction(16); // next page
    view.ButtonAction(15); // and back
    EXPECT_EQ(view.FirstVisibleSample(), 0);
    TRaster *grid = view.Graf()->Raster();
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(120, 60));
    ASSERT_EQ(grid->Comments().size(), 1u);

    // Printing the recorder at once and through the preview.
    element->HotkeyUp(0, 0); // no key: nothing
    // Hot key 5 prints at once and yields print1.pdf; the preview opened by button 6 is accepted
    // at once and yields print2.pdf, and the sheet print yields print3.pdf.
    view.HotkeyRelease(5);
    EXPECT_EQ(charttest::PdfPages(dir.filePath(QStringLiteral("print1.pdf"))), 1);
    view.Graf()->OnPreviewShown = [](TPreviewDlg &dlg) { dlg.OK->click(); };
    view.ButtonAction(6);
    // The preview prints on its own printer.
    EXPECT_EQ(charttest::PdfPages(dir.filePath(QStringLiteral("print2.pdf"))), 1);

    // And the sheet with the recorder on it.
    SheetPrinting::PrintDialog(root, nullptr, [](TPreviewDlg &dlg) { dlg.OK->click(); });
    EXPECT_EQ(charttest::PdfPages(dir.filePath(QStringLiteral("print3.pdf"))), 1);

    // The element's record reads back what it wrote.
    QByteArray record;
    ValueWriter w(record);
    element->SaveToStream(w);
    TFPGraf copy;
    ValueReader r(record);
    // Version 41 is passed as the stream version; the copy must consume the whole record and write
    // back identical bytes.
    copy.LoadFromStream(r, 41);
    EXPECT_TRUE(r.AtEnd());
    QByteArray again;
    ValueWriter w2(again);
    copy.SaveToStream(w2);
    EXPECT_EQ(again, record);
}

// A graph file the disk refuses at the end of a recording leaves the file
// of the last recording as it was and is told once, in the current language.
TEST_F(RecorderComponents, RefusedExportKeepsTheOldFileAndIsTold)
{
    TBTGraf *graf = Place<TBTGraf>(root, 2000, 2000);
    TFPGraf *element = ElementOf<TFPGraf>(graf);
    ASSERT_NE(element, nullptr);
    element->Panel().ExportPrefix = QStringLiteral("run");
    element->Panel().Overwrite = true;
    // The old file is written before the run so the test can prove that a refused export leaves
    // its bytes untouched.
    const QString path = dir.filePath(QStringLiteral("Data/run.GRF"));
    const QByteArray old("the last recording\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    Wire in;
    in.To(*graf, 2, 0);
    const auto record = [&] {
        graf->StartRecording();
        for (int k = 0; k < 4000; ++k) {
            in.driver.Value = k;
            graf->SampleTick();
        }
        graf->StopRecording();
    };
    // The recording is started and stopped directly with StartRecording and StopRecording, without
    // REC and STP edges.
    graf->PrepareSim();
    graf->SimStart();
    QStringList reports;
    RunMessages::SetReporter([&](const QString &m) { reports << m; });
    // The 16 KiB limit makes the export of 4000 samples fail; the check runs inside the limited
    // run, so a second failing export in the same run must not add a second report.
    const auto run = testsupport::RunWithFileSizeLimit(16 * 1024, [&] {
        record();
        record(); // a second refused export in the same run
        return reports.size() == 1 &&
               reports[0].startsWith(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden").arg(path));
    });
    RunMessages::SetReporter({});
    EXPECT_EQ(run, testsupport::LimitedRun::Succeeded);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

// The graph file a recording leaves in "Data" goes to a name from the
// project: a symbolic link there (to a file outside, or to one not there
// yet) is not written through, the link stays, and the refusal is told
// once.
TEST_F(RecorderComponents, AnExportIntoALinkWritesNothingThroughIt)
{
    TBTGraf *graf = Place<TBTGraf>(root, 2000, 2000);
    TFPGraf *element = ElementOf<TFPGraf>(graf);
    ASSERT_NE(element, nullptr);
    element->Panel().ExportPrefix = QStringLiteral("run");
    element->Panel().Overwrite = true;
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString link = dir.filePath(QStringLiteral("Data/run.GRF"));
    Wire in;
    in.To(*graf, 2, 0);
    graf->PrepareSim();
    graf->SimStart();
    QStringList reports;
    RunMessages::SetReporter([&](const QString &m) { reports << m; });
    // The first pass links to an existing file outside, the second to a file that does not exist
    // yet; only one report is expected across both passes.
    for (const QString &target : {victim, outside.filePath(QStringLiteral("later.txt"))}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        graf->StartRecording();
        for (int k = 0; k < 100; ++k) {
            in.driver.Value = k;
            graf->SampleTick();
        }
        graf->StopRecording();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    RunMessages::SetReporter({});
    ASSERT_EQ(reports.size(), 1) << reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reports[0].contains(QStringLiteral("symbolischer Verweis"))) << reports[0].toStdString();
    // Only the original file may remain outside, so the dangling link must not have created
    // later.txt.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("victim.txt")});
    QFile after(victim);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("keep me"));
}

TEST_F(RecorderComponents, EdgesUnconnectedInputsAndTheDisplayRate)
{
    TBTGraf *graf = Place<TBTGraf>(root, 2000, 2000);
    TFPGraf *element = ElementOf<TFPGraf>(graf);
    ASSERT_NE(element, nullptr);
    element->resize(400, 250);
    Wire rec;
    // REC is held LOW from the start, so the two Calculates see no falling edge and do not start;
    // it must go HIGH and then LOW again.
    rec.To(*graf, 0, 0); // held LOW from the start
    graf->SimStart();
    graf->Calculate();
    graf->Calculate();
    EXPECT_FALSE(graf->Running());
    rec.driver.Value = 5;
    graf->Calculate();
    rec.driver.Value = 0;
    graf->Calculate();
    ASSERT_TRUE(graf->Running());
    // A new element samples every 1 ms: the chart follows every 100 samples.
    EXPECT_EQ(double(graf->SamplePeriod()), 0.001);
    // The default 1 ms period with 100 samples per update gives one chart update for every 0.1 s
    // of simulated time.
    EXPECT_EQ(graf->SamplesPerUpdate(), 100);
    // No channel input connected: the time advances, no point is added.
    for (int k = 0; k < 250; ++k)
        graf->SampleTick();
    EXPECT_EQ(graf->SampleCounter(), 250);
    EXPECT_EQ(element->PointCount(0), 0);
    // Stopping with an empty export prefix writes no file.
    graf->StopRecording();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files).isEmpty());
}

TEST_F(RecorderComponents, PlaybackAndLongPeriods)
{
    TBTGraf *graf = Place<TBTGraf>(root, 2000, 2000);
    // Allowing playback adds the |PLY input and the O1 output, raising the counts to 7 inputs and
    // 6 outputs.
    graf->SetAllowPlayback(true);
    EXPECT_EQ(graf->InputCount, 7);
    EXPECT_EQ(graf->OutputCount, 6);
    EXPECT_EQ(graf->Input(6).Name, QStringLiteral("|PLY"));
    EXPECT_EQ(graf->Output(5).Name, QStringLiteral("O1"));
    TFPGraf *element = ElementOf<TFPGraf>(graf);
    ASSERT_NE(element, nullptr);
    element->resize(400, 250);
    Wire in;
    in.To(*graf, 2, 1.5);
    graf->SimStart();
    // With timebase index 16 one sample is taken every fifth tick, so 10 ticks give 2 points.
    element->Panel().TimebaseIndex = 16; // 5 min: a sample every fifth minute tick
    graf->StartRecording();
    for (int tick = 0; tick < 10; ++tick)
        graf->SampleTick();
    EXPECT_EQ(element->PointCount(0), 2);
    graf->StopRecording();

    element->Panel().ZoomAll();
    graf->StartPlayback();
    EXPECT_TRUE(element->PlayingBack());
    // Five minute ticks a sample, as while recording; past the end of the
    // data the playback stops.
    for (int tick = 0; tick < 15 && graf->Running(); ++tick) {
        graf->SampleTick();
        graf->Calculate();
    }
    EXPECT_FALSE(graf->Running());
    EXPECT_EQ(double(graf->Output(5).Value), 1.5);
    // Stopping a playback writes no file.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files).isEmpty());

    // The record keeps the playback option.
    QByteArray bytes;
    ValueWriter w(bytes);
    graf->SaveToStream(w);
    auto copy = MakeBauteil<TBTGraf>();
    ValueReader r(bytes);
    // Loading the record must bring back the playback option together with the seventh input it
    // adds.
    copy->LoadFromStream(r, 41);
    EXPECT_TRUE(copy->AllowPlayback());
    EXPECT_EQ(copy->InputCount, 7);
}

TEST_F(RecorderComponents, XYRecorderAddsAndResetsOnFallingEdges)
{
    TBTXY *xy = Place<TBTXY>(root, 2000, 2000);
    TFPXY *element = ElementOf<TFPXY>(xy);
    ASSERT_NE(element, nullptr);
    element->resize(400, 250);
    Wire x, y, add, rst;
    x.To(*xy, 0, 2);
    y.To(*xy, 1, 3);
    add.To(*xy, 2);
    rst.To(*xy, 3);
    xy->SimStart();
    // ADD and RST start HIGH, so this Calculate only sets the levels; the next one, with ADD at 0,
    // adds the point (2, 3).
    xy->Calculate();
    add.driver.Value = 0;
    xy->Calculate();
    ASSERT_EQ(element->Panel().Plot().Curve().size(), 1u);
    EXPECT_EQ(element->Panel().Plot().Curve()[0], (GrafPoint{2, 3}));
    // Reset and add falling in one step: emptied, then the new point.
    add.driver.Value = 5;
    xy->Calculate();
    x.driver.Value = 4;
    add.driver.Value = 0;
    rst.driver.Value = 0;
    // With RST and ADD falling in the same Calculate, the curve is emptied first and then gets the
    // new point, so one point with x = 4 remains.
    xy->Calculate();
    ASSERT_EQ(element->Panel().Plot().Curve().size(), 1u);
    EXPECT_EQ(element->Panel().Plot().Curve()[0].x, 4);
    // The ADD hotkey adds the input point once started.
    x.driver.Value = -4;
    // The hot key adds the current inputs (-4, 3) without an edge, once the recorder has been
    // started.
    element->Panel().HotkeyAction(2);
    EXPECT_EQ(element->Panel().Plot().Curve().size(), 2u);
    xy->RefreshDisplay();
    EXPECT_EQ(element->Panel().Marker()->x(),
              element->Panel().Graf()->Raster()->XToPixel(-4) - 4 + 2);
}

TEST_F(RecorderComponents, ThreeInputXYRecorderLoadsWithFour)
{
    // A stream written with three inputs still loads with four, the fourth named |RST.
    auto xy = MakeBauteil<TBTXY>();
    xy->SetInputCount(3);
    QByteArray bytes;
    ValueWriter w(bytes);
    xy->SaveToStream(w);
    auto copy = MakeBauteil<TBTXY>();
    ValueReader r(bytes);
    copy->LoadFromStream(r, 41);
    EXPECT_EQ(copy->InputCount, 4);
    EXPECT_EQ(copy->Input(3).Name, QStringLiteral("|RST"));
}

TEST_F(RecorderComponents, TableAddsRowsOnTheClockAndClearsOnReset)
{
    TBTTabelle *tab = Place<TBTTabelle>(root, 2000, 2000);
    TTabelle *element = ElementOf<TTabelle>(tab);
    ASSERT_NE(element, nullptr);
    // With two channels and four inputs the pins are E1, E2, |Add and /RST.
    element->SetKanal(2);
    tab->SetInputCount(4);
    EXPECT_EQ(tab->Input(0).Name, QStringLiteral("E1"));
    EXPECT_EQ(tab->Input(2).Name, QStringLiteral("|Add"));
    EXPECT_EQ(tab->Input(3).Name, QStringLiteral("/RST"));
    Wire e1, e2, add;
    e1.To(*tab, 0, 1.25);
    e2.To(*tab, 1, 3.5);
    add.To(*tab, 2, 0);
    tab->SimStart();
    tab->Calculate();
    // |Add starts LOW, so raising it adds nothing; only the following fall writes a row, with E1
    // in column 0 and a time in column 2.
    add.driver.Value = 5; // rising: nothing
    tab->Calculate();
    EXPECT_TRUE(element->Panel().Cell(0, 0).isEmpty());
    add.driver.Value = 0;
    tab->Calculate();
    EXPECT_EQ(element->Panel().Cell(0, 0), TableRecord::DefaultFormat().FormatValue(1.25));
    EXPECT_FALSE(element->Panel().Cell(0, 2).isEmpty()); // time
    add.driver.Value = 5;
    tab->Calculate();
    add.driver.Value = 0;
    tab->Calculate();
    EXPECT_EQ(element->RowCount(), 2);

    // Exports go to files the desktop opens.
    QStringList opened;
    DocumentExport::SetOpener([&](const QString &p) {
        opened.append(p);
        return true;
    });
    element->Panel().ShowMenuCommand(3);
    DocumentExport::SetOpener({});
    ASSERT_EQ(opened.size(), 1);
    QFile csv(opened[0]);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // After two rows the exported CSV holds three CRLF line ends.
    EXPECT_EQ(csv.readAll().count("\r\n"), 3);

    // "/RST" LOW with a falling "|Add": cleared, no row.
    Wire rst;
    // /RST held LOW during the falling |Add clears the table instead of adding a row; a cleared
    // table reports one row whose first cell is empty.
    rst.To(*tab, 3, 0);
    add.driver.Value = 5;
    tab->Calculate();
    add.driver.Value = 0;
    tab->Calculate();
    EXPECT_EQ(element->RowCount(), 1);
    EXPECT_TRUE(element->Panel().Cell(0, 0).isEmpty());
}

// The table holds 30 000 rows with its heading row: the 29 999th row a
// clock edge adds is the last; the next edge adds none and changes none.
TEST_F(RecorderComponents, TheTwentyNineThousandNineHundredNinetyNinthRowIsTheLastOneAdded)
{
    TBTTabelle *tab = Place<TBTTabelle>(root, 2000, 2000);
    TTabelle *element = ElementOf<TTabelle>(tab);
    ASSERT_NE(element, nullptr);
    element->SetKanal(1);
    tab->SetInputCount(3);
    Wire e1, add;
    e1.To(*tab, 0, 1);
    add.To(*tab, 1, 0);
    tab->SimStart();
    // |Add is LOW between calls, so each call of edge makes exactly one rise and one fall, and E1
    // is set to the value the row should carry.
    const auto edge = [&](double value) {
        e1.driver.Value = value;
        add.driver.Value = 5;
        tab->Calculate();
        add.driver.Value = 0;
        tab->Calculate();
    };
    // 29998 rows are added through the hook so that the next clock edge adds the 29999th row, the
    // last the table takes.
    for (int row = 1; row <= 29998; ++row)
        element->Panel().AddRowHook();
    ASSERT_EQ(element->RowCount(), 29998);
    edge(2);
    EXPECT_EQ(element->RowCount(), 29999);
    const QString last = TableRecord::DefaultFormat().FormatValue(2);
    EXPECT_EQ(element->Panel().Cell(29998, 0), last);
    edge(3);
    EXPECT_EQ(element->RowCount(), 29999);
    EXPECT_EQ(element->Panel().Cell(29998, 0), last);
    EXPECT_EQ(element->Panel().Cell(29999, 0), QString());
    // "= ADD" adds none either.
    element->Panel().HotkeyAction(1);
    EXPECT_EQ(element->RowCount(), 29999);
}

} // namespace
