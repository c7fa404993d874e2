// The circuit print preview's arithmetic: zoom from the slider, the page
// picture in the window, dragging limits, and the page used without a
// printer (no division by a zero page size).
#include "release3/elements/printing/PrintPreview30.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace PrintPreview30;

TEST(PrintPreview30Test, ZoomFromTheSlider)
{
    EXPECT_NEAR(ZoomOf(30), 45.04, 0.01);
    EXPECT_NEAR(ZoomOf(10), 97.2, 0.05);
    EXPECT_NEAR(ZoomOf(120), 1.41, 0.01);
    // 30 -> 40 shrinks the zoom by exp(10/26).
    EXPECT_NEAR(ZoomOf(30) / ZoomOf(40), std::exp(10.0 / 26.0), 1e-12);
}

TEST(PrintPreview30Test, ThePageFitsTheWindow)
{
    const struct {
        QSizeF paper;
        int cw, ch;
        QRect box;
    } cases[] = {
        // A4 upright in a wide window: the height decides (s = 297 / 480).
        {{210, 297}, 800, 500, QRect(231, 10, 339, 480)},
        // A4 landscape in a narrow window: the width decides (s = 297 / 280).
        {{297, 210}, 300, 500, QRect(10, 152, 280, 197)},
    };
    for (const auto &c : cases) {
        const Page page = PageIn(c.paper, c.cw, c.ch, 45.0);
        EXPECT_EQ(page.box, c.box) << c.cw << "x" << c.ch;
        EXPECT_DOUBLE_EQ(page.dragFactor.x(), c.paper.width() / (c.box.width() / 45.0));
        EXPECT_DOUBLE_EQ(page.dragFactor.y(), c.paper.height() / (c.box.height() / 45.0));
    }
}

TEST(PrintPreview30Test, NoPageWhereItCannotBeComputed)
{
    EXPECT_FALSE(PageIn({0, 0}, 800, 500, 45).valid());
    EXPECT_FALSE(PageIn({210, 297}, 800, 20, 45).valid());
    EXPECT_FALSE(PageIn({210, 297}, 20, 500, 45).valid());
    EXPECT_FALSE(PageIn({210, 297}, 800, 500, 0).valid());
}

TEST(PrintPreview30Test, WithoutAPrinterTheDefaultPage)
{
    EXPECT_FALSE(HasPrinter({}));
    EXPECT_TRUE(HasPrinter({QStringLiteral("lp")})); // a short queue name is a printer
    EXPECT_EQ(PaperOrDefault(false, {0, 0}), QSizeF(210, 297));
    EXPECT_EQ(PaperOrDefault(true, {0, 0}), QSizeF(210, 297));
    EXPECT_EQ(PaperOrDefault(true, {297, 420}), QSizeF(297, 420));
    EXPECT_TRUE(PageIn(PaperOrDefault(false, {}), 800, 500, ZoomOf(kSliderStart)).valid());
}

TEST(PrintPreview30Test, DraggingMovesTheOffsetWithinItsLimits)
{
    const QPointF f(2.0, 3.0);
    // Dragging right and down moves the printed area's origin left and up.
    EXPECT_EQ(Dragged({0, 0}, {100, 100}, {110, 105}, f), QPoint(-20, -15));
    EXPECT_EQ(Dragged({5, 5}, {100, 100}, {90, 100}, f), QPoint(25, 5));
    // Far beyond the page it stops at 31000 each way.
    EXPECT_EQ(Dragged({30990, -30990}, {0, 0}, {-100, 100}, f), QPoint(31000, -31000));
    EXPECT_EQ(Dragged({0, 0}, {0, 0}, {-2000000000, 2000000000}, {1e6, 1e6}), QPoint(31000, -31000));
}
