/*
 * Maps scale turns to sizes, and frame buttons to bevel shapes through a table indexed by tag. Tag
 * 3 gives shape 4, and shape 4 gives back tag 3.
 */
#include "release3/elements/decorations/DecorationRules30.h"
#include <array>

namespace DecorationRules30 {

namespace {
// Index: tag - 1.
constexpr std::array<int, 6> kShapeOfTag{1, 0, 4, 5, 2, 3};
bool Lying(int orientation)
{
    return orientation <= 1;
}
} // namespace

QSize ScaleSizeAfterTurn(QSize size, int oldOrientation, int newOrientation)
{
    return Lying(oldOrientation) == Lying(newOrientation) ? size : size.transposed();
}

int FrameShapeOfTag(int tag)
{
    return tag >= 1 && tag <= 6 ? kShapeOfTag[size_t(tag - 1)] : 0;
}

int FrameTagOfShape(int shape)
{
    for (size_t i = 0; i < kShapeOfTag.size(); ++i)
        if (kShapeOfTag[i] == shape)
            return int(i) + 1;
    // A shape outside the table gives tag 2, the box button.
    return 2;
}

} // namespace DecorationRules30
