/*
 * Tests the y(t) chart TGraf: how it paints a curve into its grid, the range rules and zoom of the
 * axes, dragging and rubber-band zoom, comments placed on the grid, soft scrolling, the comment
 * dialog, printing directly and through the preview, the rendered print page, and the picture for
 * the clipboard. ChartFixture builds a shown 400×250 chart with one sine curve spanning 0..10 on
 * both axes before each test. The tests drive it with QTest mouse events and hooks such as
 * OnZoomChanged and OnPreviewShown, then check its ranges or grab images and count pixels of one
 * colour with CountColour. Deletions and dialogs run on later event-loop passes, so those tests
 * wait with QTRY_COMPARE or queue their actions with QTimer::singleShot.
 */
#include "ChartTestSupport.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/DLG_Schreiber_Kommentar.h"
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "recorders/widgets/Schreiber_Raster.h"
#include "recorders/widgets/Schreiber_Scales.h"
#include <QCheckBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using charttest::CountColour;

namespace {

class ChartFixture : public ::testing::Test {
protected:
    // 101 points with x from 0 to 10 in steps of 0.1; y = 5 + 4·sin(0.2·i) stays between 1 and 9,
    // so the whole curve falls inside the 0..10 range set below.
    void SetUp() override
    {
        chart.resize(400, 250);
        chart.SetPanelColour(0xFFFFFF);
        TKurve *k = chart.AddCurve();
        k->Colour = 0x0000FF; // red
        for (int i = 0; i <= 100; ++i)
            k->Points.push_back({i * 0.1, 5 + 4 * std::sin(i * 0.2)});
        chart.SetRange(10, 0, 10, 0);
        chart.show();
        // Lets the show and layout happen, so the grid and scales have their final geometry before
        // any test grabs or measures them.
        QCoreApplication::processEvents();
    }
    QImage Grab() { return chart.grab().toImage(); }
    TGraf chart;
};

TEST_F(ChartFixture, PaintsTheCurveInsideTheGrid)
{
    const QImage shot = Grab();
    // The grid sits inside the inner panel, so its rectangle in chart coordinates is the sum of
    // both positions.
    const QRect grid(chart.InnerPanel()->pos() + chart.Raster()->pos(), chart.Raster()->size());
    EXPECT_GT(CountColour(shot, Qt::red, grid), 300);
    // Grid lines in silver, the zero lines in black.
    EXPECT_GT(CountColour(shot, QColor(192, 192, 192), grid), 500);
    // Nothing of the curve on the value axis.
    EXPECT_EQ(CountColour(shot, Qt::red, chart.YScale()->geometry()), 0);
}

TEST_F(ChartFixture, RangeRuleAndZoomOfTheValueAxis)
{
    int fired = 0;
    chart.OnZoomChanged = [&] { ++fired; };
    // The first two arguments are equal, so the range has no span; SetRange returns false and must
    // not fire OnZoomChanged.
    EXPECT_FALSE(chart.SetRange(1, 1, 10, 0)); // no span: ignored
    EXPECT_EQ(fired, 0);
    // Zooming in halves the value span around its centre: 0..10 becomes 2.5..7.5, and the new
    // range must reach the grid, the value scale and every curve, with one zoom notification.
    chart.ZoomInY();
    EXPECT_EQ(chart.Range().yMin, 2.5);
    EXPECT_EQ(chart.Range().yMax, 7.5);
    EXPECT_EQ(chart.Raster()->Range, chart.Range());
    EXPECT_EQ(chart.YScale()->Range, chart.Range());
    EXPECT_EQ(chart.Curves()[0]->Range, chart.Range());
    EXPECT_EQ(fired, 1);
}

TEST_F(ChartFixture, DraggingAndStretchingTheAxes)
{
    TYScale *axis = chart.YScale();
    const int H = chart.Raster()->height();
    QTest::mousePress(axis, Qt::LeftButton, {}, QPoint(10, 50));
    QTest::mouseMove(axis, QPoint(10, 50 + H / 10));
    QTest::mouseRelease(axis, Qt::LeftButton, {}, QPoint(10, 50 + H / 10));
    // The drag is H/10 whole pixels, so the expected shift is that pixel count times 10 value
    // units over H pixels; e.g. H = 200 gives 20 px and f = 1.0. Dragging the value axis down
    // raises the range by f.
    const double f = double(H / 10) * 10 / H;
    EXPECT_NEAR(double(chart.Range().yMin), f, 1e-9);
    EXPECT_NEAR(double(chart.Range().yMax), 10 + f, 1e-9);

    TXScale *time = chart.XScale();
    const int W = chart.Raster()->width();
    QTest::mousePress(time, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseMove(time, QPoint(100 + W / 10, 5));
    QTest::mouseRelease(time, Qt::LeftButton, {}, QPoint(100 + W / 10, 5));
    // Dragging the time axis right by W/10 pixels moves the time range left by the same
    // pixel-derived amount g.
    const double g = double(W / 10) * 10 / W;
    EXPECT_NEAR(double(chart.Range().xMin), -g, 1e-9);
    EXPECT_NEAR(double(chart.Range().xMax), 10 - g, 1e-9);

    // While running the time axis does not move.
    chart.RunningLock = true;
    QTest::mousePress(time, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseMove(time, QPoint(150, 5));
    QTest::mouseRelease(time, Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_NEAR(double(chart.Range().xMin), -g, 1e-9);
}

TEST_F(ChartFixture, RubberBandZoomAndComments)
{
    TRaster *grid = chart.Raster();
    // A band released where it started changes nothing.
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(50, 50));
    // A band that starts and ends at one point must leave the 0..10 range on both axes untouched.
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(chart.Range(), (ChartRange{0, 10, 0, 10}));
    // (QTest takes the point (0, 0) for the widget's centre.)
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(0, 1));
    QTest::mouseMove(grid, QPoint(grid->width() / 2, grid->height() / 2));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(grid->width() / 2, grid->height() / 2));
    EXPECT_NEAR(double(chart.Range().xMax), 5, 0.1);
    EXPECT_NEAR(double(chart.Range().yMin), 5, 0.1);
    EXPECT_NEAR(double(chart.Range().yMax), 10, 0.1);

    // A double click places a comment that names the point.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(100, 60));
    ASSERT_EQ(grid->Comments().size(), 1u);
    const TKommentar *c = grid->Comments()[0];
    EXPECT_TRUE(c->text().startsWith(QStringLiteral("x=")));
    EXPECT_TRUE(c->text().contains(QStringLiteral(" ; y=")));
    // The label is placed at the pixel of its label point, offset by the grid's own position, so
    // its position is in the coordinates of the grid's parent.
    EXPECT_EQ(c->pos(), QPoint(grid->XToPixel(c->LabelX), grid->YToPixel(c->LabelY)) + grid->pos());
    // Locked while running: no comments.
    grid->Locked = true;
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(grid->Comments().size(), 1u);
}

TEST_F(ChartFixture, DeletingACommentWaitsForTheTimer)
{
    TRaster *grid = chart.Raster();
    TKommentar *c = grid->AddComment(QStringLiteral("note"), 2, 8, 1, 5);
    c->DeleteMark = true;
    // The marked comment is not removed at once; the count only drops when the event loop runs,
    // which QTRY_COMPARE waits for.
    grid->DeleteMarkedComment();
    EXPECT_EQ(grid->Comments().size(), 1u); // not inside its own event
    QTRY_COMPARE(grid->Comments().size(), 0u);
}

TEST_F(ChartFixture, SoftScrollingMovesThePicture)
{
    const QImage before = Grab();
    chart.SoftScrolling = false;
    // With soft scrolling off, ScrollBy leaves the range alone, so the grabbed picture must match
    // the earlier one exactly.
    chart.ScrollBy(10); // only repaints
    QCoreApplication::processEvents();
    EXPECT_EQ(Grab(), before);

    // With soft scrolling the range moves by ten pixels' worth and the
    // picture of the grid moves with it: a column of the curve reappears ten
    // pixels further left.
    chart.SoftScrolling = true;
    TRaster *grid = chart.Raster();
    const QImage gridBefore = grid->grab().toImage();
    // Value units per pixel across the grid; the next call shifts the time range by ten of them so
    // range and picture move together.
    const Extended perPixel = chart.Range().XSpan() / (grid->width() - 1);
    chart.SetRange(10, 0, 10 + 10 * perPixel, 10 * perPixel);
    chart.ScrollBy(10);
    QCoreApplication::processEvents();
    const QImage gridAfter = grid->grab().toImage();
    int same = 0, red = 0;
    // Columns from 60 on keep x − 10 inside the image; at least 90% of the red pixels before must
    // be red ten pixels to the left afterwards, and the ASSERT ensures there were enough red
    // pixels to compare.
    for (int y = 0; y < gridBefore.height(); ++y)
        for (int x = 60; x < 200; ++x)
            if (gridBefore.pixelColor(x, y) == QColor(Qt::red)) {
                ++red;
                same += gridAfter.pixelColor(x - 10, y) == QColor(Qt::red);
            }
    ASSERT_GT(red, 50);
    EXPECT_GT(same, red * 9 / 10);
}

TEST_F(ChartFixture, CommentDialogEditsAndDeletes)
{
    TRaster *grid = chart.Raster();
    TKommentar *c = grid->AddComment(QStringLiteral("note"), 2, 8, 1, 5);
    // The double clicks below open the comment dialog and return only once it is closed, so each
    // action is queued with singleShot(0) and then runs on the next event-loop pass, while the
    // dialog is open, finding it among the visible top-level widgets.
    auto answer = [](std::function<void(TKommentarDlg &)> act) {
        QTimer::singleShot(0, [act] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dlg = qobject_cast<TKommentarDlg *>(w); dlg && dlg->isVisible())
                    act(*dlg);
        });
    };
    answer([](TKommentarDlg &dlg) {
        EXPECT_EQ(dlg.KommentarEdit->text(), QStringLiteral("note"));
        // The point is entered with a decimal comma; after OK the comment holds 3.5 and its text
        // starts with the new x.
        dlg.xEdit->setText(QStringLiteral("3,5"));
        dlg.defaultBtn->click();
        dlg.Button1->click();
    });
    QTest::mouseDClick(c, Qt::LeftButton);
    EXPECT_EQ(double(c->PointX), 3.5);
    EXPECT_TRUE(c->text().startsWith(QStringLiteral("x=3")));
    // A point that is no number leaves the comment as it was.
    answer([](TKommentarDlg &dlg) {
        // A y that cannot be read as a number must leave PointY at 5.
        dlg.yEdit->setText(QStringLiteral("abc"));
        dlg.Button1->click();
    });
    QTest::mouseDClick(c, Qt::LeftButton);
    EXPECT_EQ(double(c->PointY), 5.0);
    // The delete button frees the label on the next timer tick.
    answer([](TKommentarDlg &dlg) { dlg.BitBtn1->click(); });
    QTest::mouseDClick(c, Qt::LeftButton);
    // Deletion from the dialog is deferred too: the comment is still there right after the double
    // click.
    EXPECT_EQ(grid->Comments().size(), 1u);
    QTRY_COMPARE(grid->Comments().size(), 0u);
}

TEST_F(ChartFixture, PrintsToPdfAndThroughThePreview)
{
    QTemporaryDir dir;
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(direct);
    // Prints straight to the given printer without any dialog; the PDF must hold exactly one page.
    chart.Print(printer);
    EXPECT_EQ(charttest::PdfPages(direct), 1);

    const QString viaPreview = dir.filePath(QStringLiteral("preview.pdf"));
    // Printing from the preview takes its printer from this factory, so the preview's output goes
    // to a PDF here; the empty factory at the end removes it.
    PrintTarget::SetFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(viaPreview);
        return p;
    });
    QImage previewShot;
    // Called with the open preview: sets the zoom scroller to 100, ticks black and white as a user
    // would, grabs the preview picture and confirms with OK.
    chart.OnPreviewShown = [&](TPreviewDlg &dlg) {
        dlg.ZoomScroller->setValue(100);
        ASSERT_FALSE(dlg.CB_SW->isChecked());
        dlg.CB_SW->click(); // as the user ticks it
        previewShot = dlg.pvPaintBox->grab().toImage();
        dlg.OK->click();
    };
    EXPECT_EQ(chart.PrintDialog(), int(TPreviewDlg::PrintIt));
    EXPECT_EQ(charttest::PdfPages(viaPreview), 1);
    // After OK the zoom position and the black-and-white choice are kept in the chart's print
    // settings.
    EXPECT_EQ(chart.PrintSettings.PrintSizePosition, 100);
    EXPECT_TRUE(chart.PrintSettings.PrintBlackWhite);
    // The preview showed the chart in black on white.
    EXPECT_GT(CountColour(previewShot, Qt::black, previewShot.rect()), 100);
    EXPECT_EQ(CountColour(previewShot, Qt::red, previewShot.rect()), 0);

    // Cancel keeps the settings as they were.
    chart.OnPreviewShown = [](TPreviewDlg &dlg) {
        dlg.ZoomScroller->setValue(10);
        dlg.CancelBtn->click();
    };
    EXPECT_EQ(chart.PrintDialog(), int(TPreviewDlg::Cancelled));
    EXPECT_EQ(chart.PrintSettings.PrintSizePosition, 100);
    PrintTarget::SetFactory({});
}

TEST_F(ChartFixture, ThePrintedPageCarriesHeadlineAndComments)
{
    // Fixed scale, no offset and colour printing, so the two renders below differ only by the
    // headline and the text lines.
    chart.PrintSettings.PrintScale = 1.0;
    chart.PrintSettings.PrintOffset = QPoint();
    chart.PrintSettings.PrintBlackWhite = false;
    QImage page(2000, 1400, QImage::Format_RGB32);
    auto print = [&] {
        page.fill(Qt::white);
        QPainter p(&page);
        chart.Render(p, TGraf::Target::Printer, page.size(), false, false);
    };
    print();
    const QImage plain = page;
    chart.PrintSettings.PrintHeadline = QStringLiteral("Kesseltemperatur");
    chart.PrintSettings.PrintLines = QStringList{QStringLiteral("erste Zeile"), QStringLiteral("zweite Zeile")};
    print();
    // The curve is printed in its colour, and the texts add black ink.
    EXPECT_GT(CountColour(page, Qt::red, page.rect()), 1000);
    // The headline and two lines must add more than 200 black pixels to the page printed without
    // them.
    EXPECT_GT(CountColour(page, Qt::black, page.rect()), CountColour(plain, Qt::black, plain.rect()) + 200);
    // In black and white nothing red is left.
    page.fill(Qt::white);
    {
        QPainter p(&page);
        // The first flag set to true renders in black and white, which must leave no red pixel on
        // the page.
        chart.Render(p, TGraf::Target::Printer, page.size(), true, false);
    }
    EXPECT_EQ(CountColour(page, Qt::red, page.rect()), 0);
}

TEST_F(ChartFixture, PictureForTheClipboard)
{
    const QImage pic = chart.Picture();
    // The clipboard picture has the widget's own size and shows the red curve.
    EXPECT_EQ(pic.size(), chart.size());
    EXPECT_GT(CountColour(pic, Qt::red, pic.rect()), 200);
}

} // namespace
