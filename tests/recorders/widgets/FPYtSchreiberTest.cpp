/*
 * Exercises the y-t recorder view as its component drives it. Record feeds a sine and a ramp tick
 * by tick, and the tests then check following, zooming and paging, the time-base hotkeys and the
 * lock while running, saving and loading graph files, record and ini-state round trips, and
 * printing to PDF. YtFixture gives each test a shown 600 by 300 view. Tests that swap the
 * process-wide printer factory set it back to empty before they end.
 */
#include "ChartTestSupport.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "recorders/TimeBases.h"
#include "recorders/widgets/FP_Yt_Schreiber.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using charttest::CountColour;

namespace {

// Records a sine on channel 1 and a ramp on channel 2 as the component
// does: a sample per channel per tick, the chart following every tick.
void Record(TFPGrafView &view, int steps)
{
    // The time base is applied before running starts, so SamplePeriod below already returns its
    // period (0.01 s). With that, sample k = 2999 lies at 29.99 s, which the first test expects as
    // xMax.
    view.TimebaseIndex = 3; // 10 ms
    view.ApplyTimebase();
    view.SetRunning(true);
    const double period = view.SamplePeriod();
    for (int k = 0; k < steps; ++k) {
        view.AddPoint(0, k * period, 8 * std::sin(k * 0.01));
        // The ramp repeats every 1000 samples and stays inside the value range: k % 1000 = 999
        // gives -9 + 17.982 = 8.982.
        view.AddPoint(1, k * period, -9 + (k % 1000) * 0.018);
        // Called once per tick, after both channels have their sample, as the component would
        // follow the data.
        view.FollowData(1);
    }
    view.SetRunning(false);
}

class YtFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(600, 300);
        // Shown, with pending events handled, so the raster has its real width before the tests
        // read pixel widths and grab pictures.
        view.show();
        QCoreApplication::processEvents();
    }
    TFPGrafView view;
};

TEST_F(YtFixture, RecordsFollowsZoomsAndPages)
{
    Record(view, 3000);
    EXPECT_EQ(view.Recording().Samples(0).size(), 3000u);
    // Following: one sample per pixel, the newest at the right edge.
    const ChartRange &r = view.Graf()->Range();
    // The 3000th sample (k = 2999) at 10 ms per sample lies at 29.99 s, the right edge while
    // following.
    EXPECT_NEAR(double(r.xMax), 29.99, 1e-9);
    EXPECT_EQ(view.LastVisibleSample(), 2999);
    QCoreApplication::processEvents();
    QImage shot = view.grab().toImage();
    EXPECT_GT(CountColour(shot, Qt::red, shot.rect()), 200);
    EXPECT_GT(CountColour(shot, Qt::blue, shot.rect()), 200);
    EXPECT_GT(CountColour(shot, QColor(192, 192, 192), shot.rect()), 500); // the grid

    // Zoom all shows every sample; the curves stay near one point per column.
    view.ZoomAll();
    EXPECT_EQ(view.FirstVisibleSample(), 0);
    EXPECT_EQ(view.LastVisibleSample(), 2999);
    // Zoom all squeezes 3000 samples into the raster width. The point count must stay between half
    // the width and the width plus 3, near one point per pixel column.
    EXPECT_LE(view.Graf()->Curves()[0]->Points.size(), size_t(view.Graf()->Raster()->width() + 3));
    EXPECT_GE(view.Graf()->Curves()[0]->Points.size(), size_t(view.Graf()->Raster()->width() / 2));

    // Paging keeps the span and resets the value range.
    const Extended span = view.Graf()->Range().XSpan();
    view.ButtonAction(16);
    EXPECT_NEAR(double(view.Graf()->Range().XSpan()), double(span), 1e-9);
    EXPECT_EQ(view.Graf()->Range().yMin, view.Low);
    view.ButtonAction(15);
    EXPECT_EQ(view.FirstVisibleSample(), 0);

    // Zoom +/- on the value axis.
    view.ButtonAction(11);
    EXPECT_EQ(view.Graf()->Range().yMax, 5);
}

TEST_F(YtFixture, FullChannelStopsTheRecording)
{
    int stops = 0;
    view.OnStop = [&] { ++stops; };
    // Exactly kMaxSamples points on one channel fill it. The stop hook must fire once, not once
    // per further sample.
    for (int k = 0; k < YtRecording::kMaxSamples; ++k)
        view.AddPoint(0, k * 0.001, 0);
    EXPECT_EQ(stops, 1);
}

TEST_F(YtFixture, TimeBaseHotkeysAndLock)
{
    QComboBox *tb = view.Controls()->TB_Combo;
    tb->setCurrentIndex(19);
    view.HotkeyAction(12); // TB+ on 30 min keeps it
    EXPECT_EQ(view.TimebaseIndex, 19);
    tb->setCurrentIndex(0);
    // At the lowest index TB- keeps 0, just as TB+ keeps index 19 at the top.
    view.HotkeyAction(13);
    EXPECT_EQ(view.TimebaseIndex, 0);
    view.HotkeyAction(12);
    EXPECT_EQ(view.TimebaseIndex, 1);
    view.SetRunning(true);
    view.HotkeyAction(12); // nothing while running
    EXPECT_EQ(view.TimebaseIndex, 1);
    // While running, the raster is locked as well as the time base.
    EXPECT_TRUE(view.Graf()->Raster()->Locked);
    view.SetRunning(false);
    // A new view's first recording samples every 1 ms.
    TFPGrafView fresh;
    fresh.ApplyTimebase();
    EXPECT_EQ(fresh.SamplePeriod(), 0.001);
}

TEST_F(YtFixture, SavesAndLoadsGraphFilesAndKeepsDataOnABrokenOne)
{
    Record(view, 500);
    view.ZoomAll();
    view.Graf()->Raster()->AddComment(100, 40);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.GRF"));
    // Stands in for the file dialog. The bool the view passes is ignored, so save and load get the
    // same path.
    view.AskFileName = [&](bool) { return path; };
    view.ButtonAction(7);
    ASSERT_TRUE(QFile::exists(path));

    TFPGrafView other;
    other.resize(600, 300);
    QString error;
    ASSERT_TRUE(other.LoadFromFile(path, &error)) << error.toStdString();
    EXPECT_EQ(other.TimebaseIndex, 3);
    EXPECT_EQ(other.Recording().Samples(1).size(), 500u);
    ASSERT_EQ(other.Graf()->Raster()->Comments().size(), 1u);
    EXPECT_EQ(other.Graf()->Raster()->Comments()[0]->text(), view.Graf()->Raster()->Comments()[0]->text());
    EXPECT_NEAR(double(other.Graf()->Range().xMax), double(view.Graf()->Range().xMax), 1e-12);

    // A broken file: an error, and the recording stays.
    QFile broken(dir.filePath(QStringLiteral("broken.GRF")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Starts like a graph file but breaks off with text where more data should follow, so loading
    // must fail.
    broken.write("3\r\nt\r\nmV\r\nkaputt\r\n");
    broken.close();
    QString shown;
    other.ShowError = [&](const QString &m) { shown = m; };
    other.AskFileName = [&](bool) { return broken.fileName(); };
    other.ButtonAction(8);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(other.Recording().Samples(1).size(), 500u);
}

TEST_F(YtFixture, RecordAndStateRoundTrip)
{
    view.Low = -5;
    view.High = 5;
    view.Unit = QStringLiteral("V");
    view.TimeWindow = 2;
    view.ExportPrefix = QStringLiteral("run");
    view.Graf()->PrintSettings.PrintHeadline = QStringLiteral("Kopf");
    // The period follows the time base when a record is read.
    view.TimebaseIndex = 6;
    view.ApplyTimebase();
    const YtRecorderRecord r = view.ToRecord();
    TFPGrafView other;
    other.ApplyRecord(r);
    EXPECT_EQ(other.ToRecord(), r);
    // The time window of 2 becomes the visible x span when the record is applied.
    EXPECT_EQ(other.Graf()->Range().xMax, 2);
    EXPECT_EQ(other.Graf()->Range().yMin, -5);
}

TEST_F(YtFixture, PrintsTheRecorderToPdf)
{
    Record(view, 2000);
    view.ZoomAll();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recorder.pdf"));
    // Every printer the view asks for writes a PDF into the temporary folder. The factory is
    // emptied again at once, so no later test prints into a folder that is gone.
    PrintTarget::SetFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    view.HotkeyRelease(5); // PRT prints at once
    PrintTarget::SetFactory({});
    EXPECT_EQ(charttest::PdfPages(pdf), 1);
    EXPECT_GT(QFileInfo(pdf).size(), 2000);
}

} // namespace

namespace {

TEST_F(YtFixture, RunTimeStateAndTheSkipAfterAnImport)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("state.set")), false);
    const QString section = QStringLiteral("P.YT1");
    // An empty ini has no section yet, so loading reports false.
    EXPECT_FALSE(view.LoadState(ini, section, true));
    view.Low = -2;
    view.High = 2;
    view.Unit = QStringLiteral("bar");
    view.TimebaseIndex = 9;
    view.SaveState(ini, section);
    EXPECT_TRUE(view.LoadState(ini, section, true));
    TFPGrafView other;
    // The first load after an import keeps the defaults (Low stays -10), still returns true and
    // clears the flag. Only the second load takes the saved values.
    other.SkipNextStateLoad = true; // an import was loaded for this run
    EXPECT_TRUE(other.LoadState(ini, section, false));
    EXPECT_EQ(other.Low, -10);
    EXPECT_FALSE(other.SkipNextStateLoad);
    EXPECT_TRUE(other.LoadState(ini, section, false));
    EXPECT_EQ(other.Low, -2);
    EXPECT_EQ(other.Unit, QStringLiteral("bar"));
    EXPECT_EQ(other.TimebaseIndex, 9);
    // Time-base index 9, read from the ini, gives a period of 1 s.
    EXPECT_EQ(other.SamplePeriod(), 1.0);
}

} // namespace
