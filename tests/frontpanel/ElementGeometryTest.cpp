/*
 * Checks the pure helpers that place, align, move, resize and snap front panel elements, and the
 * number-to-text conversions in ElementText. Each test calls the functions directly with fixed
 * rectangles, page sizes and handles, and compares the results with coordinates worked out by
 * hand. The placement test relies on the shared static cascade: Set must come first, because each
 * Take hands out the next slot.
 */
#include "frontpanel/ElementGeometry.h"
#include <gtest/gtest.h>

using namespace ElementGeometry;

TEST(ElementPlacementTest, TwentySixElementsCascadeOverTheGridAndStartAgain)
{
    // Set restarts the cascade, so the first Take gives (32, 32). The expected values show
    // 32-pixel steps, five slots per row and five rows.
    ElementPlacement::Set(QPoint(0, 5));
    std::vector<QPoint> got;
    for (int i = 0; i < 26; ++i)
        got.push_back(ElementPlacement::Take());
    EXPECT_EQ(got[0], QPoint(32, 32));
    EXPECT_EQ(got[4], QPoint(160, 32));
    EXPECT_EQ(got[5], QPoint(32, 64));
    EXPECT_EQ(got[24], QPoint(160, 160));
    // The 26th element finds the 5 x 5 grid used up and starts again at the first slot.
    EXPECT_EQ(got[25], QPoint(32, 32));
}

TEST(ElementGeometryTest, FrameInsetCountsBevelsThatAreNotNone)
{
    // A bevel of 0 adds nothing: border 2 plus bevel width 3 for the one raised bevel gives 5.
    // Making the other bevel 1 adds another 3, which gives 8.
    EXPECT_EQ(FrameInset(2, 3, 0, 2), 5);
    EXPECT_EQ(FrameInset(2, 3, 1, 2), 8);
    EXPECT_EQ(FrameInset(0, 3, 0, 0), 0);
}

TEST(ElementGeometryTest, AlignmentOnTheGridAndToAReference)
{
    // Width 25 at left 10, grid 16: centre 22.5 rounds to 16, left = 16 - 12.
    EXPECT_EQ(AlignToGrid(QRect(10, 0, 25, 10), 4, 16).left(), 4);
    // Left edge 10 lies 0.625 grid steps out and rounds to the line at 16. With mode 1 the right
    // edge 35 rounds to 32, so the left edge becomes 32 - 25 = 7.
    EXPECT_EQ(AlignToGrid(QRect(10, 0, 25, 10), 0, 16).left(), 16);
    EXPECT_EQ(AlignToGrid(QRect(10, 0, 25, 10), 1, 16).left(), 32 - 25);
    // Together with the next line this shows halves rounding to the even grid line: 1.5 goes up to
    // 2, but 0.5 goes down to 0.
    EXPECT_EQ(AlignToGrid(QRect(0, 24, 5, 10), 2, 16).top(), 32); // 1.5 -> 2
    EXPECT_EQ(AlignToGrid(QRect(0, 8, 5, 10), 2, 16).top(), 0);   // 0.5 -> 0
    const QRect ref(100, 50, 30, 21);
    // AlignValue picks the reference's left edge (100), right edge (130) or vertical centre (50 +
    // 21 / 2 = 60). AlignTo then lines up the matching edge or centre of the moved rectangle, so a
    // 10-wide box ends at 120 and a 10-high box starts at 55.
    EXPECT_EQ(AlignTo(QRect(0, 0, 10, 10), AlignValue(ref, 0), 0).left(), 100);
    EXPECT_EQ(AlignTo(QRect(0, 0, 10, 10), AlignValue(ref, 1), 1).left(), 120);
    EXPECT_EQ(AlignTo(QRect(0, 0, 10, 10), AlignValue(ref, 5), 5).top(), 60 - 5);
}

TEST(ElementGeometryTest, MovesStopAtTheLeftEdgeAndAreCancelledPastTheRightEdge)
{
    const QSize page(400, 300);
    // The element at x 10 asks for -50 and gets only -16.
    EXPECT_EQ(ClampMove(QPoint(-50, 0), {QRect(10, 10, 50, 50)}, page), QPoint(-16, 0));
    // Moving 20 to the right would push the right edge from 400 to 420, past the 400-wide page.
    // The whole move is dropped, including its y part.
    EXPECT_EQ(ClampMove(QPoint(20, 0), {QRect(340, 10, 60, 50)}, page), QPoint(0, 0));
    EXPECT_EQ(ClampMove(QPoint(6, 16), {QRect(340, 10, 60, 50)}, page), QPoint(6, 16));
    // With several elements each axis is limited separately: x keeps -16, while the element at top
    // 0 cuts y to -6.
    EXPECT_EQ(ClampMove(QPoint(-16, -16), {QRect(10, 100, 5, 5), QRect(100, 0, 5, 5)}, page), QPoint(-16, -6));
}

TEST(ElementGeometryTest, HandlesAndWhichOfThemAreUsable)
{
    // Handle 8 is the 6 x 6 square in the bottom-right corner (94..99, 54..59). Handle 2 sits at
    // the left edge, half way down (27..32).
    EXPECT_EQ(HandleRect(8, 100, 60), QRect(QPoint(94, 54), QPoint(99, 59)));
    EXPECT_EQ(HandleRect(2, 100, 60), QRect(QPoint(0, 27), QPoint(5, 32)));
    EXPECT_EQ(HandleAt(QPoint(97, 57), 100, 60, true, true), 8);
    // Handle 8 needs vertical scaling too, so when only horizontal scaling is allowed the hit
    // gives 0. The left-edge handle 2 still works.
    EXPECT_EQ(HandleAt(QPoint(97, 57), 100, 60, true, false), 0); // only horizontally scalable
    EXPECT_EQ(HandleAt(QPoint(2, 30), 100, 60, true, false), 2);
    // A point in the middle hits no handle and returns 0.
    EXPECT_EQ(HandleAt(QPoint(50, 30), 100, 60, true, true), 0);
}

TEST(ElementGeometryTest, ResizeBandsFreeAndWithAFixedRatio)
{
    // Handle 8 of a square element (frame 52 x 52), ratio 1, 20 down and 5 right.
    const Band b = ResizeBand(8, 52, 52, 5, 20, 1.0L, 0);
    EXPECT_EQ(b.Height(), 42 + 20);
    EXPECT_EQ(b.Width(), 42 + 20);
    // Free: handle 6 follows dx only.
    EXPECT_EQ(ResizeBand(6, 100, 60, 7, 30, 0, 0), (Band{5, 5, 102, 55}));
    // A band of 100 x 50 gives an element of 98 x 48.
    EXPECT_EQ(ElementSizeFromBand(Band{5, 5, 105, 55}), QSize(98, 48));
    // Reversed bands are normalised.
    EXPECT_EQ(ElementSizeFromBand(Band{105, 55, 5, 5}), QSize(98, 48));
}

TEST(ElementGeometryTest, SnappedEdgesPutTheElementOnGridLines)
{
    const Band b = SnapBandEdges(Band{5, 5, 70, 41}, 8, 16, 0, 3, 3);
    EXPECT_EQ(b.right, 65);
    EXPECT_EQ(b.bottom, 33);
    EXPECT_EQ(b.left, 5);
}

TEST(ElementTextTest, NumbersWithAPointAndLenientReading)
{
    // FloatToText always writes a point, never a comma. Large values get an exponent with a sign
    // and four digits, and the mantissa is cut to eight significant digits.
    EXPECT_EQ(ElementText::FloatToText(0.5L), QStringLiteral("0.5"));
    EXPECT_EQ(ElementText::FloatToText(1e20L), QStringLiteral("1E+0020"));
    EXPECT_EQ(ElementText::FloatToText(123456789.0L), QStringLiteral("1.2345679E+0008"));
    EXPECT_EQ(double(ElementText::TextToFloat(QStringLiteral("1,25"))), 1.25);
    // Empty or non-numeric text reads as 0. A comma works as the decimal point, and a trailing
    // unit after the number is ignored.
    EXPECT_EQ(double(ElementText::TextToFloat(QString())), 0.0);
    EXPECT_EQ(double(ElementText::TextToFloat(QStringLiteral("abc"))), 0.0);
    EXPECT_EQ(double(ElementText::TextToFloat(QStringLiteral("-3.5V"))), -3.5);
}
