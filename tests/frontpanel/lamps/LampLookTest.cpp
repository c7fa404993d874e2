/*
 * Checks how a lamp's colour follows its voltage, and the size, outlines and border shading of the
 * rectangular and turned LED shapes. The colour cases always pass the voltage through ClampVoltage
 * before ColourAt, which is the order the tests rely on.
 */
#include "frontpanel/lamps/LampLook.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(LampLookTest, ColourPerVoltage)
{
    struct Case {
        TColor base;
        long double volts;
        TColor colour;
    } const cases[] = {
        {Colors::RGB(200, 0, 0), 0, Colors::RGB(60, 0, 0)},    {Colors::RGB(200, 0, 0), 2, Colors::RGB(60, 0, 0)},
        {Colors::RGB(200, 0, 0), 2.5, Colors::RGB(100, 0, 0)}, {Colors::RGB(200, 0, 0), 5, Colors::RGB(200, 0, 0)},
        {Colors::RGB(200, 0, 0), 7.5, Colors::RGB(228, 28, 28)},
        {Colors::RGB(200, 0, 0), 10, Colors::RGB(255, 55, 55)},
        {Colors::RGB(255, 0, 0), 2.5, Colors::RGB(128, 0, 0)}, {Colors::RGB(255, 0, 0), 0, Colors::RGB(76, 0, 0)},
        {Colors::RGB(255, 0, 0), 10, Colors::RGB(255, 0, 0)},
    };
    for (const Case &c : cases) {
        const long double v = LampLook::ClampVoltage(c.volts, 5);
        // Up to the rated 5 V the colour scales with the voltage, with a floor of 30%: 200 gives
        // 60 and 255 gives 76. Above 5 V every channel rises by the same amount, up to 255 - 200 =
        // 55 at twice the rated voltage. A red already at 255 therefore stays put.
        EXPECT_EQ(LampLook::ColourAt(c.base, v, 5), c.colour) << double(c.volts);
    }
    // The absolute value is used, capped at twice the rated voltage, and NaN reads as 0.
    EXPECT_EQ(LampLook::ClampVoltage(-5, 5), 5);
    EXPECT_EQ(LampLook::ClampVoltage(40, 5), 10);
    EXPECT_EQ(LampLook::ClampVoltage(std::nanl(""), 5), 0);
    // A rated voltage of 0 returns the base colour unchanged.
    EXPECT_EQ(LampLook::ColourAt(Colors::RGB(1, 2, 3), 3, 0), Colors::RGB(1, 2, 3)); // rated 0
}

TEST(AgaloGeometryTest, SizesOutlinesAndBorderShading)
{
    using namespace AgaloGeometry;
    Look l; // rectangle, outer border down 2
    l.ledWidth = 36;
    l.ledHeight = 26;
    // The default outer border of 2 adds 4 to each side's length. The inner outline is inset by 2,
    // and the outer one covers the full 40 x 30.
    EXPECT_EQ(TurnedSize(l), QSize(40, 30));
    const auto o = Outlines(l, QSize(40, 30));
    EXPECT_EQ(o[0][0], QPointF(2, 2));
    EXPECT_EQ(o[0][2], QPointF(38, 28));
    EXPECT_EQ(o[3][0], QPointF(0, 0));
    EXPECT_EQ(o[3][2], QPointF(40, 30));
    // Sunken: dark on top and left, light right and below.
    EXPECT_TRUE(DarkEdge(o[3][0], o[3][1], iablsDown));  // top
    EXPECT_FALSE(DarkEdge(o[3][1], o[3][2], iablsDown)); // right
    EXPECT_FALSE(DarkEdge(o[3][2], o[3][3], iablsDown)); // bottom
    EXPECT_TRUE(DarkEdge(o[3][3], o[3][0], iablsDown));  // left
    EXPECT_FALSE(DarkEdge(o[3][0], o[3][1], iablsUp));

    Look turned;
    turned.ledWidth = 91;
    turned.ledHeight = 57;
    turned.angle = 900;
    // An angle of 900 swaps width and height before the border is added: 57 + 4 by 91 + 4.
    EXPECT_EQ(TurnedSize(turned), QSize(61, 95));
    // 2700 is brought into range as -900.
    EXPECT_EQ(NormaliseAngle(2700), -900);
    EXPECT_TRUE(Upright(900));
    EXPECT_FALSE(Upright(450));
    EXPECT_EQ(Brightness(20, 15, 40, 30, 2, 5), 255);
}
