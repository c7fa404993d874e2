#include "recorders/Schreiber_Kurve.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

int Red(const QImage &image, int fromX = 0, int toX = -1)
{
    int n = 0;
    if (toX < 0)
        toX = image.width() - 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x <= toX; ++x)
            n += image.pixelColor(x, y) == QColor(Qt::red);
    return n;
}

TKurve Ramp()
{
    TKurve k;
    k.Colour = 0x0000FF;
    k.SetRange(10, 0, 10, 0);
    for (int i = 0; i <= 10; ++i)
        k.Points.push_back({double(i), double(i)});
    return k;
}

QImage Blank()
{
    QImage image(101, 101, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(TKurve, PaintDrawLastAndPrint)
{
    const TKurve k = Ramp();
    QImage all = Blank();
    {
        QPainter p(&all);
        k.Paint(p, 101, 101);
    }
    EXPECT_GT(Red(all), 90);
    // The last two segments only: nothing left of x = 8.
    QImage last = Blank();
    {
        QPainter p(&last);
        k.DrawLast(p, 101, 101, 2);
    }
    EXPECT_EQ(Red(last, 0, 75), 0);
    EXPECT_GT(Red(last, 78), 15);
    // Fewer points than asked for: nothing.
    QImage none = Blank();
    {
        QPainter p(&none);
        k.DrawLast(p, 101, 101, 20);
    }
    EXPECT_EQ(Red(none), 0);
    // Printed at twice the size, in black and white.
    QImage page(220, 220, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        k.PrintTo(p, 101, 101, 0, true, 0, 2.0);
    }
    EXPECT_EQ(Red(page), 0);
    EXPECT_EQ(page.pixelColor(100, 101), QColor(Qt::black));
}

TEST(TKurve, FarSamplesKeepTheirDirection)
{
    TKurve k;
    k.Colour = 0x0000FF;
    k.SetRange(10, 0, 10, 0);
    // One sample a billion screens away: the line towards it still shows,
    // cut at the border, instead of an overflow or nothing.
    k.Points = {{0, 5}, {1e12, 5}};
    QImage image = Blank();
    {
        QPainter p(&image);
        k.Paint(p, 101, 101);
    }
    EXPECT_GT(Red(image), 90);

    double ax = -1e9, ay = 50, bx = 1e9, by = 50;
    ASSERT_TRUE(ChartGeometry::ClipSegment(ax, ay, bx, by, 0, 0, 100, 100));
    EXPECT_EQ(ax, 0);
    EXPECT_EQ(bx, 100);
    double cx = -10, cy = -10, dx = -5, dy = -20;
    EXPECT_FALSE(ChartGeometry::ClipSegment(cx, cy, dx, dy, 0, 0, 100, 100));
}

} // namespace
