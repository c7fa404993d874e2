// The gradient button under the mouse and the keys, and passive.
#include "frontpanel/widgets/OperatingTestSupport.h"
#include "frontpanel/widgets/switches/GradBtn.h"
#include <gtest/gtest.h>

using namespace operating;

namespace {

// While the left button is down the face shows out (FaceIn false) with another begin colour; a
// release inside clicks once and restores look and picture, and a release outside restores them
// without a click.
TEST(GradBtnTest, ALeftPressPushesInUntilTheReleaseInsideOrOutside)
{
    TGradBtn b;
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    const TColor begin = b.Look.BeginColor;
    const QImage rest = Painted(b);
    mouse::Press(&b, {10, 10});
    EXPECT_FALSE(b.Look.FaceIn);
    EXPECT_NE(b.Look.BeginColor, begin);
    EXPECT_NE(Painted(b), rest);
    mouse::Release(&b, {10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.Look.FaceIn);
    EXPECT_EQ(b.Look.BeginColor, begin);
    EXPECT_EQ(Painted(b), rest);
    mouse::Press(&b, {10, 10});
    mouse::Release(&b, {300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.Look.FaceIn);
    EXPECT_EQ(b.Look.BeginColor, begin);
}

// A right press leaves the face in; after the release the end colour holds the former begin
// colour.
TEST(GradBtnTest, ARightPressExchangesTheColoursForGood)
{
    TGradBtn b;
    const TColor begin = b.Look.BeginColor;
    mouse::Press(&b, {10, 10}, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(b.Look.FaceIn);
    // Sends a right-button release with no button still held.
    mouse::Send(&b, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(b.Look.EndColor, begin);
}

// With BisteKnopf set, press and release still reach OnMouseDown and OnMouseUp, but there is no
// click and the colours stay.
TEST(GradBtnTest, APassiveFaceChangesNothingButReportsTheMouse)
{
    TGradBtn b;
    b.Look.BisteKnopf = true;
    int downs = 0, ups = 0, clicks = 0;
    b.OnMouseDown = [&](Qt::MouseButton) { ++downs; };
    b.OnMouseUp = [&](Qt::MouseButton) { ++ups; };
    b.OnClick = [&] { ++clicks; };
    const TGradBtnLook before = b.Look;
    mouse::Press(&b, {10, 10});
    mouse::Release(&b, {10, 10});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.Look.BeginColor, before.BeginColor);
    EXPECT_TRUE(b.Look.FaceIn);
}

TEST(GradBtnTest, EnterAndTheAcceleratorClick)
{
    TGradBtn b;
    b.Look.Caption = QStringLiteral("&Start");
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    // Return clicks, Alt+S matches the & before S in the caption and clicks, and Alt+X matches
    // nothing: two clicks in all.
    Key(&b, Qt::Key_Return);
    QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    QApplication::sendEvent(&b, &s);
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    QApplication::sendEvent(&b, &x);
    EXPECT_EQ(clicks, 2);
}

} // namespace
