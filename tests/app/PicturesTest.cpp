// The pictures of the tool bar, button bar and library menu and the screen cursors,
// drawn in code: each one present, visible and distinct.
#include "app/ScreenCursors.h"
#include "app/ToolbarPictures.h"
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Counts the pixels whose alpha is above 128; a blank or barely visible picture counts near zero.
int OpaquePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

// Requires exactly `count` icons, each drawn kPictureSize wide with more than 10 opaque pixels and
// differing from every earlier one in at least one byte.
void ExpectVisibleAndDistinct(const std::vector<QIcon> &icons, size_t count)
{
    ASSERT_EQ(icons.size(), count);
    QSet<QByteArray> seen;
    for (size_t i = 0; i < icons.size(); ++i) {
        // Converting to ARGB32 gives every picture the same byte layout, so the byte comparison
        // below does not depend on the pixmap's native format.
        const QImage image = icons[i].pixmap(ImageLists::kPictureSize).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.width(), ImageLists::kPictureSize) << i;
        EXPECT_GT(OpaquePixels(image), 10) << i;
        const QByteArray bits(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
        EXPECT_FALSE(seen.contains(bits)) << "picture " << i << " repeats an earlier one";
        seen.insert(bits);
    }
}

TEST(Pictures, ToolbarAndLibraryPictures)
{
    const ImageLists lists = ImageLists::LoadImageLists();
    ExpectVisibleAndDistinct(lists.IL_Toolbar, ImageLists::ToolbarCount);
    ExpectVisibleAndDistinct(lists.IL_Bibo, ImageLists::BiboCount);
    ExpectVisibleAndDistinct(lists.IL_Buttons, ImageLists::ButtonBarCount);
}

TEST(Pictures, ScreenCursorsByNumber)
{
    ScreenCursors::Load();
    // Each listed number must give a bitmap cursor whose picture has more than 20 opaque pixels.
    for (int id : {1, 2, 3, 4, 14, 15, 16}) {
        EXPECT_EQ(ScreenCursors::Get(id).shape(), Qt::BitmapCursor) << id;
        EXPECT_GT(OpaquePixels(ScreenCursors::Picture(id).toImage().convertToFormat(QImage::Format_ARGB32)), 20) << id;
    }
    // Default, None and number 5 map to standard Qt shapes instead of drawn pictures.
    EXPECT_EQ(ScreenCursors::Get(ScreenCursors::Default).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ScreenCursors::Get(ScreenCursors::None).shape(), Qt::BlankCursor);
    EXPECT_EQ(ScreenCursors::Get(5).shape(), Qt::ArrowCursor);
}

} // namespace
