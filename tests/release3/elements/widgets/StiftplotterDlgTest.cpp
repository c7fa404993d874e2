// The pen plotter's dialog on a real plotter.
#include "DialogDriver30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/recorders/StiftplotterDlg.h"
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

using namespace driver30;

namespace {

// The pixels of the pen's red line.
int RedPixels(const QImage &picture)
{
    // Counts only pixels exactly pure red; the tests use it to tell whether the pen's line is
    // still in the picture.
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += picture.pixelColor(x, y) == QColor(0xFF, 0, 0);
    return n;
}

// Each test starts from a cleared 200 by 200 plotter carrying a short red line drawn with the pen
// down.
class StiftplotterDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        plotter.userEdit = true;
        plotter.resize(200, 200);
        plotter.ClearDrawing();
        TPlotterPen pen;
        pen.down = true;
        pen.width = 3;
        pen.red = 255;
        // The pen is set and moved at each point; the first two points are the same, so the line
        // runs from -5 through 0 to 5 on both axes.
        for (const double at : {-5.0, -5.0, 0.0, 5.0}) {
            pen.x = pen.y = at;
            plotter.SetPen(pen);
            plotter.MovePen();
        }
        // ASSERT in SetUp ends the test early unless at least 11 red pixels came out, since the
        // zero count expected after OK would prove nothing without a line.
        ASSERT_GT(RedPixels(plotter.Picture()), 10);
    }
    TStiftplotter plotter;
};

TEST_F(StiftplotterDlgTest, OkWritesEveryFieldAndStartsANewDrawing)
{
    pickedColour = 0x404040;
    WhenShown<TStiftplotterDlg>([&](TStiftplotterDlg &d) {
        // The defaults this dialog opens with: no help button, grid choice 1, and a print size of
        // 100 with a minimum of 10.
        EXPECT_FALSE(d.HasHelpButton());
        EXPECT_EQ(d.cbRaster->currentIndex(), 1);
        EXPECT_EQ(d.se_Druckgroesse->value(), 100);
        EXPECT_EQ(d.se_Druckgroesse->minimum(), 10);
        d.cbRaster->setCurrentIndex(2);
        d.cbMitteX->click();
        d.cbRasterImVordergrund->click();
        QTest::mouseClick(d.RasterPanel, Qt::LeftButton);
        // pickedColour is changed before each panel click, so grid, background and text each take
        // a different colour, checked below.
        pickedColour = 0xFFFFF0;
        QTest::mouseClick(d.HintergrundPanel, Qt::LeftButton);
        pickedColour = 0x800000;
        QTest::mouseClick(d.TextPanel, Qt::LeftButton);
        d.EinheitXEdit->setText(QStringLiteral("mm"));
        // Typed after the unit the field shows (it shows it from the start).
        QTest::keyClick(d.EinheitYEdit, Qt::Key_End);
        // Twelve digits are typed, but the stored unit is V123456789: the field keeps ten
        // characters.
        QTest::keyClicks(d.EinheitYEdit, QStringLiteral("123456789012"));
        d.cbOben->click();
        d.cbRechts->click();
        d.cbExportFormat->setCurrentIndex(1);
        // 5 is below the minimum and is raised to 10.
        d.se_Druckgroesse->setValue(5);
        EXPECT_EQ(d.se_Druckgroesse->value(), 10);
        d.se_Druckgroesse->setValue(250);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(plotter), 1);
    // Settings hold everything but the background, which is read through HintergrundFarbe.
    const TPlotterRecord &s = plotter.Settings();
    EXPECT_EQ(s.gridMode, 2);
    EXPECT_FALSE(s.centreX);
    EXPECT_TRUE(s.centreY);
    EXPECT_TRUE(s.gridInFront);
    EXPECT_EQ(s.gridColour, 0x404040u);
    EXPECT_EQ(plotter.HintergrundFarbe(), 0xFFFFF0u);
    EXPECT_EQ(s.textColour, 0x800000u);
    EXPECT_EQ(s.unitX, QStringLiteral("mm"));
    EXPECT_EQ(s.unitY, QStringLiteral("V123456789"));
    EXPECT_FALSE(s.showTop);
    EXPECT_TRUE(s.showBottom);
    EXPECT_TRUE(s.showLeft);
    EXPECT_FALSE(s.showRight);
    EXPECT_EQ(s.exportFormat, 1);
    EXPECT_EQ(s.printSizePercent, 250);
    // Pixel (6,6) now shows the new background: the stored 0xFFFFF0 is drawn with red F0 and green
    // and blue FF.
    EXPECT_EQ(plotter.Picture().pixelColor(6, 6), QColor(0xF0, 0xFF, 0xFF));
}

// Leaving without OK keeps both the record and the drawing; OK, even with nothing changed, keeps
// the record byte for byte but clears the drawing to 0 red pixels.
TEST_F(StiftplotterDlgTest, OkClearsTheDrawingEvenUnchangedCancelKeepsIt)
{
    const int red = RedPixels(plotter.Picture());
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(plotter);
        pickedColour = 0x00FF00;
        WhenShown<TStiftplotterDlg>([&](TStiftplotterDlg &d) {
            d.cbRaster->setCurrentIndex(0);
            QTest::mouseClick(d.HintergrundPanel, Qt::LeftButton);
            d.EinheitXEdit->setText(QStringLiteral("x"));
            d.se_Druckgroesse->setValue(20);
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(plotter), 2);
        EXPECT_EQ(RecordOf(plotter), before) << int(how);
        EXPECT_EQ(RedPixels(plotter.Picture()), red) << int(how);
    }
    const QByteArray before = RecordOf(plotter);
    WhenShown<TStiftplotterDlg>([&](TStiftplotterDlg &d) { ClickOk(d); });
    EXPECT_EQ(EditElementProperties(plotter), 1);
    EXPECT_EQ(RecordOf(plotter), before);
    EXPECT_EQ(RedPixels(plotter.Picture()), 0);
}

TEST_F(StiftplotterDlgTest, FrenchShowsTheGermanTexts)
{
    // Language index 2 shows the German texts in this dialog, and index 1 the English ones.
    Sprachen::SetLanguageIndex(2);
    WhenShown<TStiftplotterDlg>([&](TStiftplotterDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Stiftplotter"));
        EXPECT_EQ(d.cbRaster->itemText(1), QStringLiteral("Kartesisches Raster"));
        EXPECT_EQ(d.cbOben->text(), QStringLiteral("&Oben"));
        EXPECT_EQ(d.Button2->text(), QStringLiteral("&Abbrechen"));
        LeaveWithout(d, Leave::Escape);
    });
    EditElementProperties(plotter);
    Sprachen::SetLanguageIndex(1);
    WhenShown<TStiftplotterDlg>([&](TStiftplotterDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pan plotter"));
        EXPECT_EQ(d.cbRaster->itemText(2), QStringLiteral("Polar"));
        EXPECT_EQ(d.cbRechts->text(), QStringLiteral("&Right"));
        LeaveWithout(d, Leave::Escape);
    });
    EditElementProperties(plotter);
}

TEST_F(StiftplotterDlgTest, Screenshots)
{
    ShootInEachLanguage<TStiftplotterDlg>(QStringLiteral("pen-plotter"), [&] { EditElementProperties(plotter); });
}

} // namespace
