// The decoration dialogs' rules: turning a scale, the frame's shape buttons.
#include "release3/elements/decorations/DecorationRules30.h"
#include <gtest/gtest.h>

using namespace DecorationRules30;

// As the cases expect, orientation codes 0 and 1 sit on one side and 2 and 3 on the other: a turn
// across the sides swaps the 20 x 200 scale to 200 x 20, and a turn within a side or onto itself
// keeps it.
TEST(DecorationRules30Test, AScaleTurnedBetweenLyingAndStandingExchangesItsSides)
{
    const struct {
        int from, to;
        QSize after;
    } cases[] = {
        {0, 2, {200, 20}}, {0, 3, {200, 20}}, {2, 1, {200, 20}}, // turned
        {0, 1, {20, 200}}, {2, 3, {20, 200}}, {3, 3, {20, 200}}, // kept
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScaleSizeAfterTurn({20, 200}, c.from, c.to), c.after) << c.from << "->" << c.to;
}

TEST(DecorationRules30Test, FrameButtonsAndShapes)
{
    const struct {
        int tag, shape;
    } cases[] = {{1, 1}, {2, 0}, {3, 4}, {4, 5}, {5, 2}, {6, 3}};
    // Each tag and shape pair is checked both ways, so the two mappings must stay each other's
    // inverse over tags 1 to 6.
    for (const auto &c : cases) {
        EXPECT_EQ(FrameShapeOfTag(c.tag), c.shape);
        EXPECT_EQ(FrameTagOfShape(c.shape), c.tag);
    }
}
