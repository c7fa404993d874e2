/*
 * Drives the pen-plotter panel element through its simulation component. The fixture places the
 * component on a board and links a front-panel window, so that the element for it exists. It then
 * wires fourteen hand-set pins to the inputs in the order of the enum. At sets X and Y and runs
 * one Calculate step. The tests check line geometry, deferred repainting during a run, reset and
 * range clearing with afterglow, saving pictures into the Data folder, refusal to write through a
 * link, the stream round trip, PDF printing, and screenshots in three languages.
 */
#include "ChartTestSupport.h"
#include "core/model/BauteilPin.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/Bt_graf.h"
#include "recorders/plotter/BT_Stiftplotter.h"
#include "recorders/plotter/PlotterPen.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/FP_Stiftplotter.h"
#include "recorders/widgets/PrintTarget.h"
#include "support/PanelTestSupport.h"
#include "support/ScreenPixels.h"
#include "support/SimHarness.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A plotter component on a panel; its fourteen inputs driven by hand.
class PlotterElement : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TPlatine root;
    std::unique_ptr<TFrontplatte> window;
    std::unique_ptr<FrontPanelLink> link;
    TBTStiftplotter *plot = nullptr;
    TStiftplotter *element = nullptr;
    // pins[i] drives component input i. The enum below names the indices in that order.
    std::array<TBauteilPin, 14> pins;
    QStringList errors;

    enum { X, Y, OX, OY, RX, RY, DU, PW, R, G, B, FAD, CRS, RST };

    void SetUp() override
    {
        RegisterPanelTestClasses();
        RegisterRecorderClasses(ClassRegistry::Instance());
        RegisterRecorderElementClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        // The program folder is the temporary one, so the element's "Data" folder is created
        // inside it. The trailing slash is part of the folder string.
        Publics::SetProgramFolder(dir.path() + QLatin1Char('/'));
        window = std::make_unique<TFrontplatte>();
        window->resize(900, 700);
        link = std::make_unique<FrontPanelLink>(*window);
        link->Install(root);
        plot = simharness::Place<TBTStiftplotter>(root, 2000, 2000);
        element = dynamic_cast<TStiftplotter *>(link->EnsureElement(root, *plot));
        ASSERT_NE(element, nullptr);
        element->ShowError = [this](const QString &m) { errors << m; };
        // The grid, centring and all four edge scales are off, so the colour counts see only what
        // the pen drew; black is counted too.
        element->Settings().gridMode = 0;
        element->Settings().centreX = element->Settings().centreY = false;
        TPlotterRecord &r = element->Settings();
        r.showTop = r.showBottom = r.showLeft = r.showRight = false;
        element->resize(202, 202);
        window->show();
        for (int i = 0; i < 14; ++i) {
            plot->Input(i).Driver = &pins[size_t(i)];
            plot->Input(i).Connected = true;
        }
        // The reset input starts high, because a falling "|RST" clears the picture. Starting low
        // would clear at the first step.
        pins[RST].Value = 5;
        plot->SimStart();
    }
    void TearDown() override { FrontPanelServices::Install(nullptr); }
    void At(double x, double y)
    {
        pins[X].Value = x;
        pins[Y].Value = y;
        plot->Calculate();
    }
    // Reads the element's picture, not the screen, so no repaint is needed before a check.
    QColor Pixel(QPoint p) const { return element->Picture().pixelColor(p); }
    int CountOf(const QColor &c) const
    {
        int n = 0;
        const QImage &img = element->Picture();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == c;
        return n;
    }
};

TEST_F(PlotterElement, PenDownFromTheCentreDrawsToThreeQuartersAcross)
{
    const QSize s = element->Picture().size();
    pins[R].Value = 5;
    At(0, 0);
    EXPECT_EQ(CountOf(Qt::red), 0); // pen up: nothing drawn
    pins[DU].Value = 5;
    At(0, 0);
    At(5, 5);
    // The centre is (0, 0), and x = 5 lands three quarters across, so the width spans -10 to 10. y
    // grows upward, which puts y = 5 a quarter down from the top. For a 200-pixel picture the end
    // is (150, 50).
    const QPoint end(qRound(s.width() * 0.75), qRound(s.height() * 0.25));
    EXPECT_EQ(element->LastPixel(), end);
    EXPECT_EQ(Pixel(QPoint(s.width() / 2, s.height() / 2)), QColor(Qt::red));
    // One pixel left of and below the end lies on the line back toward the centre.
    EXPECT_EQ(Pixel(end - QPoint(1, -1)), QColor(Qt::red));
    // Outside the range the line breaks: back inside, no line from the edge.
    const int before = CountOf(Qt::red);
    // x = 20 is outside the range. Coming back to (-5, -5) must draw nothing from the edge; only
    // the next in-range move to (-4, -5) draws.
    At(20, 0);
    At(-5, -5);
    EXPECT_EQ(CountOf(Qt::red), before);
    At(-4, -5);
    EXPECT_GT(CountOf(Qt::red), before);
}

// During a run the pen draws every step into the picture at once; the
// element repaints what it drew at the panel's refresh, and then shows what
// repainting after every step would have shown, the marker where the pen is.
TEST_F(PlotterElement, DuringARunThePenDrawsEveryStepAndTheRefreshShowsIt)
{
    using screenpixels::Rendered;
    using screenpixels::Screen;
    pins[R].Value = 5;
    pins[DU].Value = 5;
    pins[CRS].Value = 5;
    At(0, 0);
    ASSERT_EQ(Screen(*element), Rendered(*element));
    const screenpixels::ScopedDeferredPictures run;
    for (int i = 1; i <= 40; ++i) {
        const QImage before = element->Picture().copy();
        At(4 * std::sin(i * 0.4), 4 * std::cos(i * 0.3));
        EXPECT_NE(element->Picture(), before) << "every step's line is in the picture at once, " << i;
        // A partial repaint of the top-left quarter alone must not make the screen match the
        // picture.
        if (i == 12)
            element->update(QRect(0, 0, element->width() / 2, element->height() / 2));
        // Refreshes fall at steps 8, 17, 26 and 35, so the lines of steps 36 to 40 are still
        // waiting at the end.
        if (i % 9 == 8)
            PanelRefresh::RefreshAll();
        screenpixels::Sync(*element);
    }
    EXPECT_NE(Screen(*element), Rendered(*element)) << "the lines since the last refresh wait for the next";
    PanelRefresh::RefreshAll();
    EXPECT_EQ(Screen(*element), Rendered(*element));
}

TEST_F(PlotterElement, ResetOnAFallingEdgeOnceAndRangeChangesClearWithoutAfterglow)
{
    pins[DU].Value = 5;
    At(0, 0);
    At(5, 5);
    ASSERT_GT(CountOf(Qt::black), 0);
    pins[RST].Value = 0;
    plot->Calculate();
    EXPECT_EQ(CountOf(Qt::black), 0);
    At(0, 0);
    At(5, 0);
    const int drawn = CountOf(Qt::black);
    // A second step with reset still low leaves the picture as it is; only the falling edge
    // clears.
    plot->Calculate(); // "|RST" stays LOW: no second clearing
    EXPECT_EQ(CountOf(Qt::black), drawn);
    // Changing the x range clears the picture even with the reset high.
    pins[RX].Value = 2; // a new range starts a new picture
    plot->Calculate();
    EXPECT_EQ(CountOf(Qt::black), 0);

    // With afterglow the lines stay and fade.
    pins[FAD].Value = 2.5;
    At(0, 0);
    At(8, 8);
    const int faded = CountOf(Qt::black);
    pins[DU].Value = 0; // the pen up, so the new range draws no line
    pins[RX].Value = 3;
    plot->Calculate();
    EXPECT_EQ(CountOf(Qt::black), faded);
    // With afterglow on, the range change keeps the lines. The next display refresh turns every
    // black pixel into grey 128, about half of white's 255.
    plot->RefreshDisplay();
    EXPECT_EQ(CountOf(Qt::black), 0);
    EXPECT_EQ(CountOf(QColor(128, 128, 128)), faded); // half way to the white background
}

TEST_F(PlotterElement, SavesIntoTheDataFolderAndReportsAFailureOncePerRun)
{
    // The hint holds a parent-folder part and a colon, yet the file must still land directly in
    // Data.
    element->Hint = QStringLiteral("..\\Plot:1");
    pins[DU].Value = 5;
    At(0, 0);
    At(5, 5);
    const QString path = element->SaveToDataFolder();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).absolutePath() == QDir(dir.filePath(QStringLiteral("Data"))).absolutePath()) << path.toStdString();
    EXPECT_EQ(QImageReader(path).format(), QByteArray("jpeg"));
    // Export format 0, the default, gives JPEG and 1 gives BMP. BMP keeps exact colours, so a line
    // pixel can be checked as pure black.
    element->Settings().exportFormat = 1;
    const QString bmp = element->SaveToDataFolder();
    EXPECT_EQ(QImageReader(bmp).format(), QByteArray("bmp"));
    EXPECT_EQ(QImage(bmp).pixelColor(element->LastPixel() - QPoint(1, -1)), QColor(Qt::black));

    // The data folder cannot be written: one message per run.
    QDir(dir.filePath(QStringLiteral("Data"))).removeRecursively();
    // A plain file named "Data" keeps the folder from being created, so every save fails.
    QFile blocker(dir.filePath(QStringLiteral("Data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(element->SaveToDataFolder().isEmpty());
    EXPECT_TRUE(element->SaveToDataFolder().isEmpty());
    // Two failed saves in one run give a single message. SimStart starts a new run, so the next
    // failure is reported again.
    EXPECT_EQ(errors.size(), 1);
    plot->SimStart();
    element->SaveToDataFolder();
    EXPECT_EQ(errors.size(), 2);
}

// The picture goes into "Data" under a name from the project's hint: a
// symbolic link there is not written through, and the refusal is told.
TEST_F(PlotterElement, APictureIntoALinkWritesNothingThroughIt)
{
    Sprachen::SetLanguageIndex(0);
    element->Hint = QStringLiteral("Plot");
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    QDir().mkpath(dir.filePath(QStringLiteral("Data")));
    // The name holds the minute: a link under the names of this minute and
    // the next, so that the save meets one whenever it runs.
    const QDateTime now = QDateTime::currentDateTime();
    // The file name holds the minute, so links under this minute's name and the next one's catch
    // the save whenever it runs.
    for (const QDateTime &at : {now, now.addSecs(60)}) {
        const QString name = PlotterPen::DataFileName(element->Hint, at, element->Settings().exportFormat);
        QFile::link(victim, dir.filePath(QStringLiteral("Data/") + name));
    }
    EXPECT_TRUE(element->SaveToDataFolder().isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("symbolischer Verweis"))) << errors[0].toStdString();
    QFile after(victim);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("keep me"));
    // Nothing new may appear beside the target, such as a temporary file written through the link.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("victim.txt")});
}

TEST_F(PlotterElement, RecordRoundTripAndPrintToPdf)
{
    element->Settings().unitY = QStringLiteral("mA");
    element->Settings().gridMode = 2;
    QByteArray bytes;
    ValueWriter w(bytes);
    element->SaveToStream(w);
    TStiftplotter copy;
    ValueReader r(bytes);
    // Reads with stream version 41. Remaining must be 0, so the load consumes every byte the save
    // wrote.
    copy.LoadFromStream(r, 41);
    EXPECT_EQ(copy.size(), element->size());
    EXPECT_EQ(copy.Settings().unitY, QStringLiteral("mA"));
    EXPECT_EQ(copy.Settings().gridMode, 2);
    EXPECT_EQ(r.Remaining(), 0);

    const QString pdf = dir.filePath(QStringLiteral("plot.pdf"));
    PrintTarget::SetFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    element->PrintDirect();
    PrintTarget::SetFactory({});
    EXPECT_EQ(charttest::PdfPages(pdf), 1);
}

} // namespace

namespace {

TEST(PlotterScreenshots, ALissajousFigureInThreeLanguages)
{
    Translator::BuildTranslations();
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    const char *languages[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TStiftplotter e;
        // English gets grid mode 2 and German and French mode 1, so the screenshots show both
        // grids.
        e.Settings().gridMode = lang == 1 ? 2 : 1;
        e.resize(260, 260);
        e.show();
        TPlotterPen pen;
        pen.down = true;
        pen.blue = 200;
        pen.width = 2;
        pen.marker = true;
        // 401 pen positions with different x and y frequencies trace a Lissajous figure. The
        // marker is on and the pen is 2 pixels wide.
        for (int k = 0; k <= 400; ++k) {
            pen.x = 8 * std::sin(k * 0.0471);
            pen.y = 8 * std::sin(k * 0.0314 + 0.5);
            e.SetPen(pen);
            e.MovePen();
        }
        int drawn = 0;
        for (int y = 0; y < e.Picture().height(); ++y)
            for (int x = 0; x < e.Picture().width(); ++x)
                drawn += e.Picture().pixelColor(x, y) == QColor(0, 0, 200);
        EXPECT_GT(drawn, 500);
        const QImage shot = e.grab().toImage();
        // Counting again after grab shows that painting the widget leaves the picture's pixels
        // unchanged.
        int after = 0;
        for (int y = 0; y < e.Picture().height(); ++y)
            for (int x = 0; x < e.Picture().width(); ++x)
                after += e.Picture().pixelColor(x, y) == QColor(0, 0, 200);
        EXPECT_EQ(after, drawn); // painting keeps the drawing
        EXPECT_TRUE(e.grab().toImage().save(folder + QStringLiteral("/plotter-%1.png").arg(QLatin1String(languages[lang]))));
        // The default hint comes from the current language.
        EXPECT_EQ(e.Hint, lang == 0 ? QStringLiteral("Stiftplotter") : lang == 1 ? QStringLiteral("Pen plotter") : QStringLiteral("Plotteur"));
    }
    // Sets German back, because the language index is process-wide and later tests expect it.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
