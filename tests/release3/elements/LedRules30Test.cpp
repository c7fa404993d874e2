// The LED's and the plastic lamp's dialog rules.
#include "release3/elements/leds/LedRules30.h"
#include <gtest/gtest.h>

using namespace LedRules30;

TEST(LedRules30Test, ShapeAndSize)
{
    const struct {
        int figure;
        QSize element;
        Shape shape;
        QSize back;
    } cases[] = {
        {0, {15, 15}, {0, 15}, {15, 15}},
        {1, {30, 15}, {1, 30}, {30, 15}},
        {1, {15, 30}, {2, 30}, {15, 30}},
        {1, {31, 15}, {1, 31}, {31, 15}}, // odd sizes halve downwards
    };
    // ShapeOf turns a figure and an element size into a shape code and a size, and ElementSize
    // must give the element size back. With figure 1, a wider element gives shape 1 and a taller
    // one shape 2, each taking the longer side as its size.
    for (const auto &c : cases) {
        EXPECT_EQ(ShapeOf(c.figure, c.element), c.shape) << c.figure;
        EXPECT_EQ(ElementSize(c.shape.shape, c.shape.size), c.back) << c.figure;
    }
    // The element keeps only sizes 1 to 200.
    EXPECT_TRUE(ElementSize(0, 0).isEmpty());
    // 0 and 201 lie just outside the kept range 1 to 200, so both give an empty size.
    EXPECT_TRUE(ElementSize(0, 201).isEmpty());
    // Shape 2 at the largest kept size is half as wide as it is tall: 200 gives 100 x 200.
    EXPECT_EQ(ElementSize(2, 200), QSize(100, 200));
}

TEST(LedRules30Test, TheSliderAndThePreview)
{
    // The slider adds 10 to its position: 0 gives 10 and 90 gives 100, so size 15 sits at position
    // 5.
    EXPECT_EQ(SizeOfPosition(0), 10);
    EXPECT_EQ(SizeOfPosition(90), 100);
    EXPECT_EQ(PositionOfSize(15), 5);
    const struct {
        int shape, size;
        QRect rect;
    } cases[] = {
        {0, 10, {61, 65, 10, 10}},
        {1, 100, {16, 45, 100, 50}},
        {2, 25, {60, 58, 12, 25}},
    };
    // The three preview rects share a centre of about (66, 70): 61 + 10 / 2 = 66 and 65 + 10 / 2 =
    // 70. For shape 2 at 25, the 25 halves down to a width of 12.
    for (const auto &c : cases)
        EXPECT_EQ(PreviewRect(c.shape, c.size), c.rect) << c.shape << " " << c.size;
}

TEST(LedRules30Test, LampColoursShapesAndAngles)
{
    const TColor colours[] = {0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(LampColour(i), colours[i]);
        EXPECT_EQ(LampColourItem(colours[i]), i);
    }
    EXPECT_EQ(LampColourItem(0x123456), -1);
    // List order Rechteck, Kreis, Halbkreis, Dreieck, Trapez, Raute.
    const int classes[] = {0, 1, 3, 4, 5, 2};
    // The six list items map to lamp classes out of order, and the check runs both ways, so the
    // two functions stay inverse.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(LampClassOfItem(i), classes[i]);
        EXPECT_EQ(LampItemOfClass(classes[i]), i);
    }
    EXPECT_EQ(LampItemOfClass(9), -1);
    const struct {
        int degrees, tenths;
    } angles[] = {{0, 0}, {90, 900}, {180, 1800}, {270, -900}};
    // Angles are stored in tenths of a degree, with 270 stored as -900. 450 tenths matches no
    // button and gives -1.
    for (const auto &a : angles) {
        EXPECT_EQ(LampAngle(a.degrees), a.tenths);
        EXPECT_EQ(LampAngleButton(a.tenths), a.degrees);
    }
    EXPECT_EQ(LampAngleButton(450), -1);
}
