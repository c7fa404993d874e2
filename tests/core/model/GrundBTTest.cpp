/*
 * Pixel tests for the standard component drawing: a two-input, one-output TGrundBT is painted into
 * a SheetPicture, and the colours are sampled at sheet coordinates with At or counted over sheet
 * rectangles with Count. The painted result depends on pin state, selection, black-and-white mode,
 * live levels, the simulation-running flag and the gradient switches. Program-wide state, namely
 * MainState::SimulationRunning through a scoped flag, the Gradient_Fill switches and the installed
 * FrontPanelServices, is set inside a test and set back before it ends. Further tests cover
 * gradient filling, colour scaling, the body brush and the hint of front-panel components.
 */
#include "core/SheetPicture.h"
#include "core/model/Bt_Front.h"
#include "core/model/FrontPanelServices.h"
#include "core/model/GrundBT.h"
#include "core/paint/Gradient_Fill.h"
#include "core/program/MainState.h"
#include <gtest/gtest.h>

namespace {

// Exact colours the drawing is expected to leave on sampled pixels; QColor equality means the RGB
// values must match precisely.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);

// A clocked component: the standard box plus the wedge at input 0.
class ClockedSymbol : public TGrundBT {
public:
    QString ClassName() const override { return QStringLiteral("ClockedSymbol"); }
    void Draw(QPainter &canvas) override
    {
        TGrundBT::Draw(canvas);
        DrawClockMark(canvas, 0);
    }
};

// Two inputs at y 340 and 380 (x 260), one output at y 360 (x 440); body
// 300..400 x 300..420.
template <class T = TGrundBT>
std::unique_ptr<T> TwoInOneOut()
{
    auto bt = MakeBauteil<T>();
    bt->SetInputCount(2);
    bt->SetOutputCount(1);
    return bt;
}

struct Running {
    // Holds MainState::SimulationRunning at the given value for the object's lifetime; inputs show
    // live levels only while it is set.
    explicit Running(bool on) : flag(MainState::SimulationRunning, on) {}
    MainState::ScopedFlag flag;
};

class GrundBTDraw : public ::testing::TestWithParam<double> {
protected:
    SheetPicture Paint(TBauteil &bt)
    {
        // The window starts at sheet point (200, 250) and spans 300 by 220, so both pin columns (x
        // 260 and 440) and the body fall inside it.
        SheetPicture picture(GetParam(), QPoint(200, 250), QSize(300, 220));
        picture.Paint(bt);
        return picture;
    }
};

// Each parameterised test runs at zoom 10 and 20; the checks use sheet coordinates, so the same
// expectations must hold at both zooms.
INSTANTIATE_TEST_SUITE_P(Zooms, GrundBTDraw, ::testing::Values(10.0, 20.0));

TEST_P(GrundBTDraw, PinLinesFollowConnectionAndSelection)
{
    auto bt = TwoInOneOut();
    bt->Input(0).Connected = true;
    {
        const SheetPicture p = Paint(*bt);
        EXPECT_EQ(p.At(280, 340), kBlack);  // connected
        EXPECT_EQ(p.At(280, 380), kSilver); // open
        EXPECT_EQ(p.At(420, 360), kSilver);
        EXPECT_EQ(p.At(350, 300), kGrey);   // body outline
        // The strip x 200..294, y 300..340 holds input 0's name above its line; the strip y
        // 340..380 holds the name of input 1, which is open and so drawn silver instead of maroon.
        EXPECT_GT(p.Count(QRectF(200, 300, 94, 40), kMaroon), 0);  // name of the connected pin
        EXPECT_EQ(p.Count(QRectF(200, 340, 94, 40), kMaroon), 0);
        EXPECT_GT(p.Count(QRectF(200, 340, 94, 40), kSilver), 0);
    }
    bt->SetSelected(true);
    {
        const SheetPicture p = Paint(*bt);
        EXPECT_EQ(p.At(280, 340), kRed);
        EXPECT_EQ(p.At(280, 380), kSilver); // open stays silver when selected
        EXPECT_EQ(p.At(350, 300), kRed);
        EXPECT_GT(p.Count(QRectF(200, 340, 94, 40), kRed), 0); // names red
    }
    bt->SetSelected(false);
    bt->BlackAndWhite = true;
    {
        const SheetPicture p = Paint(*bt);
        EXPECT_EQ(p.At(280, 380), kBlack);
        const QRectF names(200, 300, 94, 80);
        // In black-and-white mode the names turn black; the ratio requires black to dominate
        // rather than demanding every silver pixel be gone.
        EXPECT_GT(p.Count(names, kBlack), 4 * p.Count(names, kSilver));
    }
}

TEST_P(GrundBTDraw, LiveLevelsShowHighPinsRed)
{
    auto bt = TwoInOneOut();
    TBauteilPin driver;
    driver.Value = 5.0L;
    bt->Input(0).Driver = &driver;
    bt->Output(0).Value = 5.0L;
    bt->ShowLiveLevels = true;
    {
        Running running(true);
        const SheetPicture p = Paint(*bt);
        // Even an open input reads HIGH.
        EXPECT_EQ(p.At(280, 340), kRed); // driven HIGH
        EXPECT_EQ(p.At(280, 380), kRed); // open input reads HIGH
        EXPECT_EQ(p.At(420, 360), kRed); // output HIGH
        driver.Value = 2.49L;
        bt->Output(0).Value = 2.5L;
        const SheetPicture q = Paint(*bt);
        // 2.49 reads LOW while 2.5 reads HIGH, so the threshold is 2.5 inclusive.
        EXPECT_EQ(q.At(280, 340), kBlack);
        EXPECT_EQ(q.At(420, 360), kRed); // 2.5 is HIGH
    }
    {
        Running stopped(false);
        driver.Value = 5.0L;
        const SheetPicture p = Paint(*bt);
        // With the simulation stopped, inputs lose their level colour even when driven HIGH, but
        // outputs keep it.
        EXPECT_EQ(p.At(280, 340), kBlack); // inputs show levels only while running
        EXPECT_EQ(p.At(420, 360), kRed);   // outputs always
    }
}

// The macro pin component reads its live level from MacroPinDriver alone, so
// an open input shows LOW.
class MacroPinLike : public TGrundBT {
public:
    // The class name "TBTPin" alone is what makes the drawing read MacroPinDriver instead of each
    // input's own Driver.
    QString ClassName() const override { return QStringLiteral("TBTPin"); }
};

TEST_P(GrundBTDraw, MacroPinReadsItsMacroPinDriver)
{
    auto bt = TwoInOneOut<MacroPinLike>();
    bt->ShowLiveLevels = true;
    TBauteilPin wire;
    wire.Value = 5.0L;
    bt->Input(0).Driver = &wire;
    Running running(true);
    SheetPicture p = Paint(*bt);
    EXPECT_EQ(p.At(280, 340), kBlack); // the ordinary driver does not count
    EXPECT_EQ(p.At(280, 380), kBlack); // open input: LOW
    bt->MacroPinDriver = &wire;
    p = Paint(*bt);
    // Both inputs turn red, including input 1 with no driver, because each input reads the one
    // MacroPinDriver.
    EXPECT_EQ(p.At(280, 340), kRed);
    EXPECT_EQ(p.At(280, 380), kRed);
}

TEST_P(GrundBTDraw, PinMarkersShowWireLevel)
{
    auto bt = TwoInOneOut();
    bt->ShowPinMarkers = true;
    bt->Output(0).Value = 5.0L;
    bt->Input(1).Inverted = true; // the marker ignores inversion
    {
        Running running(true);
        const SheetPicture p = Paint(*bt);
        // Markers sit just inside the body edge (x 296 and 396); open inputs read HIGH, so both
        // show green.
        EXPECT_EQ(p.At(296, 340), kGreen);
        EXPECT_EQ(p.At(296, 380), kGreen);
        EXPECT_EQ(p.At(396, 360), kGreen);
    }
    Running stopped(false);
    const SheetPicture p = Paint(*bt);
    // Once the simulation stops, inputs and outputs both fall back to silver markers.
    EXPECT_EQ(p.At(296, 340), kSilver);
    EXPECT_EQ(p.At(396, 360), kSilver); // outputs only while running
}

TEST_P(GrundBTDraw, InversionCircleSitsOnTheBodyEdge)
{
    auto bt = TwoInOneOut();
    bt->Input(1).Inverted = true;
    bt->Output(0).Inverted = true;
    SheetPicture p = Paint(*bt);
    // The circle has radius 10 and is centred on the body edge (x 300) at the pin's y, so it spans
    // y 370..390 for input 1.
    EXPECT_EQ(p.At(300, 380 - 10), kRed);  // top of the circle
    EXPECT_EQ(p.At(300, 380 + 10), kRed);  // bottom
    EXPECT_EQ(p.At(300, 380), kWhite);     // white inside, over the outline
    EXPECT_EQ(p.At(400, 360 - 10), kRed);
    EXPECT_EQ(p.At(300, 340), kGrey);      // plain pin: outline only
    EXPECT_EQ(p.Count(QRectF(290, 330, 20, 20), kRed), 0);

    // Mirrored: inputs on the right edge.
    bt->SetMirrored(true);
    p = Paint(*bt);
    const int y1 = bt->Input(1).Y;
    // Mirroring moves the inputs to x 440, so their circles sit on the right edge x 400 and the
    // output's circle sits on the left edge.
    EXPECT_EQ(bt->Input(1).X, 440);
    EXPECT_EQ(p.At(400, y1), kWhite);
    EXPECT_EQ(p.At(400, y1 - 10), kRed);
    EXPECT_EQ(p.At(300, bt->Output(0).Y - 10), kRed);
}

TEST_P(GrundBTDraw, ClockWedgePointsIntoTheBody)
{
    auto bt = TwoInOneOut<ClockedSymbol>();
    SheetPicture p = Paint(*bt);
    // The wedge for input 0 (y 340) has its flanks 5 above and below the pin at x 310, i.e. inside
    // the body.
    EXPECT_EQ(p.At(310, 335), kBlack); // on the upper flank
    EXPECT_EQ(p.At(310, 345), kBlack); // on the lower flank
    EXPECT_NE(p.At(310, 380), kBlack); // nothing at the other input

    bt->SetMirrored(true);
    const int y = bt->Input(0).Y;
    p = Paint(*bt);
    // When mirrored the wedge sits at x 390, inside the right edge, and nothing remains on the
    // left side.
    EXPECT_EQ(p.At(390, y - 5), kBlack);
    EXPECT_EQ(p.At(390, y + 5), kBlack);
    EXPECT_NE(p.At(310, y - 5), kBlack);

    bt->SetSelected(true);
    p = Paint(*bt);
    EXPECT_EQ(p.At(390, y - 5), kRed);
}

TEST_P(GrundBTDraw, DesignatorOnlyWithPrefix)
{
    auto bt = TwoInOneOut();
    // Area near the bottom of the body (y 393..413) where the prefix and number are written; with
    // no prefix nothing is drawn there.
    const QRectF designatorArea(305, 393, 90, 20);
    EXPECT_EQ(Paint(*bt).Count(designatorArea, kGrey), 0);
    EXPECT_EQ(Paint(*bt).Count(designatorArea, kBlack), 0);
    bt->SetPraefix(QStringLiteral("AND"));
    bt->SetNumber(12);
    EXPECT_GT(Paint(*bt).Count(designatorArea, kGrey), 0);
    bt->BlackAndWhite = true;
    const SheetPicture p = Paint(*bt);
    EXPECT_GT(p.Count(designatorArea, kBlack), 4 * p.Count(designatorArea, kGrey));
}

TEST_P(GrundBTDraw, BodyGradientAndSolidFallback)
{
    auto bt = TwoInOneOut();
    // The default body is a horizontal gradient: the left edge is almost white (red ≥ 245), the
    // right edge darker (≤ 230).
    const QColor left = Paint(*bt).At(306, 320);
    const QColor right = Paint(*bt).At(394, 320);
    EXPECT_GE(left.red(), 245);
    EXPECT_LE(right.red(), 230);
    EXPECT_GT(left.red(), right.red());

    // Without the gradient function, and with the switch down for black and
    // white printing, the body is solid BodyColor1.
    Gradient_Fill::SetGradientUnavailable(true);
    // With the gradient unavailable, both edges show the solid (250, 250, 250).
    SheetPicture p = Paint(*bt);
    EXPECT_EQ(p.At(306, 320), QColor(250, 250, 250));
    EXPECT_EQ(p.At(394, 320), QColor(250, 250, 250));
    Gradient_Fill::SetGradientUnavailable(false);

    // Turning the switch off also gives solid fill; turning it back on restores the gradient, as
    // the last check shows.
    Gradient_Fill::SetGradientSwitch(false);
    p = Paint(*bt);
    EXPECT_EQ(p.At(394, 320), QColor(250, 250, 250));
    Gradient_Fill::SetGradientSwitch(true);
    EXPECT_LE(Paint(*bt).At(394, 320).red(), 230);
}

TEST(Gradient_Fill, FillReportsSuccessAndLoadsOnDemand)
{
    QImage image(100, 10, QImage::Format_RGB32);
    QPainter p(&image);
    // Unloads first so the test can see FillGradient load the library on demand.
    Gradient_Fill::FreeGradientLibrary();
    EXPECT_FALSE(Gradient_Fill::GradientLibraryLoaded());
    const TRect r{0, 0, 100, 10};
    EXPECT_TRUE(Gradient_Fill::FillGradient(p, r, Colors::clBlack, Colors::clWhite, true, true));
    EXPECT_TRUE(Gradient_Fill::GradientLibraryLoaded());
    EXPECT_LT(image.pixelColor(2, 5).red(), 20);
    EXPECT_GT(image.pixelColor(97, 5).red(), 235);

    // Vertical: the colour changes from top to bottom only.
    EXPECT_TRUE(Gradient_Fill::FillGradient(p, r, Colors::clBlack, Colors::clWhite, false, true));
    EXPECT_EQ(image.pixelColor(2, 1), image.pixelColor(97, 1));
    EXPECT_LT(image.pixelColor(50, 0).red(), image.pixelColor(50, 9).red());

    Gradient_Fill::SetGradientUnavailable(true);
    // While unavailable, FillGradient still reports success but fills solid with the first colour
    // (red), and nothing is loaded.
    EXPECT_TRUE(Gradient_Fill::FillGradient(p, r, Colors::clRed, Colors::clWhite, true, true));
    EXPECT_FALSE(Gradient_Fill::GradientLibraryLoaded());
    EXPECT_EQ(image.pixelColor(97, 5), QColor(255, 0, 0));
    Gradient_Fill::SetGradientUnavailable(false);
}

TEST(Gradient_Fill, ScaleColorRoundsHalfToEvenAndCaps)
{
    // Halves round to even: 5 × 0.5 = 2.5 gives 2, 7 × 0.5 = 3.5 gives 4. With factor 2.0, 200 × 2
    // = 400 and 255 × 2 = 510 both cap at 255.
    EXPECT_EQ(Gradient_Fill::ScaleColor(Colors::RGB(5, 7, 200), 0.5), Colors::RGB(2, 4, 100));
    EXPECT_EQ(Gradient_Fill::ScaleColor(Colors::RGB(100, 200, 255), 2.0), Colors::RGB(200, 255, 255));
    EXPECT_EQ(Gradient_Fill::ScaleColor(Colors::RGB(10, 20, 30), 0.0), Colors::RGB(0, 0, 0));
}

TEST(TGrundBT, BodyBrushFollowsFrontElement)
{
    auto bt = MakeBauteil<TGrundBT>();
    // The plain body is grey (230, 230, 230); with any front element attached it turns bluish
    // (220, 220, 250).
    EXPECT_EQ(bt->CreateBodyBrush().color(), QColor(230, 230, 230));
    bt->SetFrontElement(reinterpret_cast<TFP_Element *>(bt.get())); // any non-null handle
    EXPECT_EQ(bt->CreateBodyBrush().color(), QColor(220, 220, 250));
    bt->SetFrontElement(nullptr);
}

// A front panel that knows one element's hint.
class FakePanel : public FrontPanelServices {
public:
    // Returns the same hint for any element, so the handle passed below is never looked at by this
    // fake.
    QString ElementHint(const TFP_Element &) const override { return hint; }
    bool IsElementSelected(const TFP_Element &) const override { return false; }
    QString ElementName(const TFP_Element &) const override { return QStringLiteral("LED1"); }
    QString hint;
};

class LedLike : public TBTFront {
public:
    LedLike() { SetPraefix(QStringLiteral("LED")); }
    QString ClassName() const override { return QStringLiteral("LedLike"); }
    QString BiboName() const override { return QStringLiteral("LED"); }
};

TEST(TBTFront, HintAddsTheElementHintInQuotes)
{
    auto bt = MakeBauteil<LedLike>();
    bt->SetNumber(1);
    EXPECT_EQ(bt->BodyColor1, Colors::RGB(234, 234, 234));
    EXPECT_EQ(bt->BodyColor2, Colors::RGB(160, 160, 202));
    EXPECT_EQ(bt->HelpId, 17900);

    FakePanel panel;
    panel.hint = QStringLiteral("Motor an");
    auto *element = reinterpret_cast<TFP_Element *>(&panel); // opaque handle only
    bt->SetFrontElement(element);
    // No front panel installed: no element hint.
    EXPECT_EQ(bt->GetHint(), QStringLiteral("LED 1\rLED"));

    FrontPanelServices::Install(&panel);
    // The element hint is appended after another CR, in double quotes, only while a panel is
    // installed, an element is set and the hint is non-empty; the next three checks drop one
    // condition each.
    EXPECT_EQ(bt->GetHint(), QStringLiteral("LED 1\rLED\r\"Motor an\""));
    panel.hint.clear();
    EXPECT_EQ(bt->GetHint(), QStringLiteral("LED 1\rLED"));
    bt->SetFrontElement(nullptr);
    panel.hint = QStringLiteral("x");
    EXPECT_EQ(bt->GetHint(), QStringLiteral("LED 1\rLED"));
    // Removes the program-wide panel so later tests run with none installed.
    FrontPanelServices::Install(nullptr);
}

} // namespace
