// The built-in switch pictures by number, their quarter turns and the
// gradient face's arithmetic.
#include "frontpanel/switches/GradientFace.h"
#include "frontpanel/switches/SwitchPictures.h"
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace SwitchPictures;

int Differing(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// How much of the picture is in the colour's hue family.
int Hued(const QImage &image, int hue)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.hsvSaturation() > 120 && c.value() > 60 && std::abs(c.hsvHue() - hue) < 25)
                ++n;
        }
    return n;
}

TEST(SwitchPictures, EveryNumberHasItsPictureInTheTypesSizeAndOnDiffersFromOff)
{
    const int hues[kColourCount] = {-1, 120, 55, 0, 220};
    for (int colour = 0; colour < kColourCount; ++colour)
        for (int typ = 0; typ < kTypeCount; ++typ) {
            const int off = NumberBase(colour) + 2 * typ;
            SCOPED_TRACE(off);
            const QImage a = Picture(off);
            const QImage b = Picture(off + 1);
            ASSERT_FALSE(a.isNull());
            ASSERT_FALSE(b.isNull());
            EXPECT_EQ(a.size(), QSize(Type(typ).Width, Type(typ).Height));
            EXPECT_EQ(b.size(), a.size());
            // The states differ in a visible part of the picture.
            EXPECT_GT(Differing(a, b), a.width() * a.height() / 50);
            if (hues[colour] >= 0) {
                EXPECT_GT(Hued(a, hues[colour]) + Hued(b, hues[colour]), 5);
            }
            // Transparent pictures have the key colour in the corner and
            // somewhere else than the switch itself.
            if (Type(typ).Transparent) {
                EXPECT_EQ(a.pixel(0, 0), b.pixel(a.width() - 1, a.height() - 1));
            }
        }
    EXPECT_EQ(NumberBase(3) + 2 * 2, 12404); // red type 2, off
}

TEST(SwitchPictures, LeverSwitchesAreUpWhenOnAndLitOnesLightUp)
{
    // Type 4: the lever's tip is at the top when on, at the bottom when off.
    const QImage off = Picture(12108);
    const QImage on = Picture(12109);
    EXPECT_NE(on.pixel(13, 4), on.pixel(0, 0));
    EXPECT_EQ(off.pixel(13, 4), off.pixel(0, 0));
    EXPECT_NE(off.pixel(13, 36), off.pixel(0, 0));
    // Type 7, green: the lamp window is lit green only when on.
    const QImage dark = Picture(12214);
    const QImage lit = Picture(12215);
    const QPoint window(51, 36);
    EXPECT_GT(lit.pixelColor(window).green(), 200);
    EXPECT_LT(dark.pixelColor(window).green(), 100);
}

TEST(SwitchPictures, NumbersThatAreNoPicturesGiveNone)
{
    for (int n : {0, 12099, 12122, 12199, 12600, -1})
        EXPECT_TRUE(Picture(n).isNull()) << n;
    EXPECT_EQ(NumberBase(5), 0);
    EXPECT_EQ(NumberBase(-1), 0);
}

TEST(SwitchPictures, QuarterTurnsMoveEveryPixelWhereTheyShould)
{
    QImage p(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            p.setPixel(x, y, qRgb(x * 50, y * 50, 7));
    const QImage ccw = Rotate90(p);
    ASSERT_EQ(ccw.size(), QSize(2, 3));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(ccw.pixel(y, 3 - 1 - x), p.pixel(x, y));
    const QImage half = Rotate180(p);
    EXPECT_EQ(half.pixel(0, 0), p.pixel(2, 1));
    const QImage cw = Rotate270(p);
    ASSERT_EQ(cw.size(), QSize(2, 3));
    EXPECT_EQ(cw.pixel(1, 0), p.pixel(0, 0)); // top-left goes to the top-right corner
    EXPECT_EQ(Turned(p, 1), cw);
    EXPECT_EQ(Turned(p, 2), half);
    EXPECT_EQ(Turned(p, 3), ccw);
    EXPECT_EQ(Turned(p, 0), p);
    // A 27 x 40 lever turned once lies 40 x 27.
    EXPECT_EQ(Turned(Picture(12108), 1).size(), QSize(40, 27));
    // Indexed pictures keep their colour table.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    const QImage turned = Rotate90(indexed);
    EXPECT_EQ(turned.format(), QImage::Format_Indexed8);
    EXPECT_EQ(turned.pixel(0, 0), qRgb(4, 5, 6));
}

TEST(GradientFace, StepsTruncateTowardZeroPerChannel)
{
    struct Case {
        TColor begin, end;
        int k, K;
        TColor expected;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0, 255, 0x000000},
        {0x000000, 0xFFFFFF, 255, 255, 0xFFFFFF},
        {0x0000FF, 0x000000, 1, 2, 0x000080},      // 255 + (-255) div 2 = 255 - 127
        {0x000010, 0x000000, 1, 3, 0x00000B},      // 16 + (-16) div 3 = 16 - 5
        {0x800000, 0xFFFF00, 128, 255, 0xBF8000},  // navy to aqua half-way
        {0x123456, 0x123456, 7, 0, 0x123456},      // zero steps: the begin colour
    };
    for (const Case &c : cases)
        EXPECT_EQ(GradientFace::Step(c.begin, c.end, c.k, c.K), c.expected) << std::hex << c.begin << " " << c.k;
}

TEST(GradientFace, VertCenterHasTheBeginColourAtTheEdgesAndTheEndColourInTheMiddle)
{
    QImage image(30, 25, QImage::Format_RGB32);
    QPainter p(&image);
    GradientFace::FillGradient(p, 30, 25, gsVertCenter, 0x0000FF, 0xFF0000);
    p.end();
    EXPECT_EQ(image.pixel(5, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 24), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 12), qRgb(0, 0, 255));
    // Horizontal: 256 strips from left to right.
    QImage h(256, 4, QImage::Format_RGB32);
    QPainter q(&h);
    GradientFace::FillGradient(q, 256, 4, gsHorizontal, 0x000000, 0xFFFFFF);
    q.end();
    EXPECT_EQ(h.pixel(0, 2), qRgb(0, 0, 0));
    EXPECT_EQ(h.pixel(100, 2), qRgb(100, 100, 100));
    EXPECT_EQ(h.pixel(255, 2), qRgb(255, 255, 255));
}

TEST(GradientFace, CaptionDropsAcceleratorMarks)
{
    int acc = -2;
    EXPECT_EQ(GradientFace::PlainCaption(QStringLiteral("&Start"), &acc), QStringLiteral("Start"));
    EXPECT_EQ(acc, 0);
    EXPECT_EQ(GradientFace::PlainCaption(QStringLiteral("A&&B"), &acc), QStringLiteral("A&B"));
    EXPECT_EQ(acc, -1);
    EXPECT_EQ(GradientFace::PlainCaption(QStringLiteral("x&"), &acc), QStringLiteral("x&"));
}

TEST(GradientFace, SwitchStateExchangesTheColoursOncePerChange)
{
    TGradBtnLook look;
    look.SwapColors = false;
    const TColor begin = look.BeginColor;
    look.SetSwitchState(true);
    EXPECT_NE(look.BeginColor, begin);
    EXPECT_TRUE(look.FaceIn);
    look.SetSwitchState(true);
    EXPECT_EQ(look.EndColor, begin); // twice on: exchanged once only
    look.SetSwitchState(false);
    EXPECT_EQ(look.BeginColor, begin);
    EXPECT_FALSE(look.FaceIn);
}

} // namespace
