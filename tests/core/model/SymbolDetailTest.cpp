#include "core/PainterState.h"
#include "core/SheetPicture.h"
#include "core/paint/CanvasText.h"
#include "core/model/GrundBT.h"
#include <QFontMetrics>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Pixels per sheet unit at a sheet zoom: round(zoom * 16) / 254.
double ScaleAt(double zoom)
{
    return double(Num::Round(zoom * 16)) / 254.0;
}

// Two named inputs (E1 connected, E2 open), one output, designator AND12;
// body 300..400 x 300..420.
std::unique_ptr<TGrundBT> NamedSymbol()
{
    auto bt = MakeBauteil<TGrundBT>();
    bt->SetInputCount(2);
    bt->SetOutputCount(1);
    bt->Input(0).Connected = true;
    bt->SetPraefix(QStringLiteral("AND"));
    bt->SetNumber(12);
    return bt;
}

QImage PaintAt(TBauteil &bt, double zoom)
{
    SheetPicture picture(zoom, QPoint(200, 250), QSize(300, 220));
    picture.Paint(bt);
    return picture.Image();
}

// Pixels inside a sheet rectangle that satisfy `test`. Small texts and
// thin lines come out blended, so colours are checked by their kind.
template <class Test>
int CountWhere(const SheetPicture &picture, const QRectF &sheetRect, Test test)
{
    const QRect d = picture.Transform().mapRect(sheetRect).toAlignedRect().intersected(picture.Image().rect());
    int n = 0;
    for (int y = d.top(); y <= d.bottom(); ++y)
        for (int x = d.left(); x <= d.right(); ++x)
            n += test(picture.Image().pixelColor(x, y));
    return n;
}

bool Reddish(const QColor &c)
{
    return c.red() - c.green() > 40;
}

bool Greyish(const QColor &c)
{
    return c.red() < 235 && std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8;
}

bool Dark(const QColor &c)
{
    return c.red() < 200 && c.green() < 200;
}

bool Painted(const QColor &c)
{
    return c != QColor(Qt::white);
}

struct FontCase {
    int height;
    bool italic;
};

} // namespace

// The prepared font must write exactly what the painter writes with the same
// font set, or symbols would change their look with the cache.
TEST(CanvasFont, WritesAndMeasuresLikeThePainterFont)
{
    const QStringList texts = {QStringLiteral("E1"), QStringLiteral("RST"), QStringLiteral("CLK"),
                               QStringLiteral("AND12"), QStringLiteral("Wave"), QStringLiteral("&")};
    for (const FontCase fc : {FontCase{26, true}, FontCase{60, false}, FontCase{40, false}}) {
        const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), fc.height, false, fc.italic);
        const QFontMetrics fm(font.Font());
        EXPECT_EQ(font.Height(), fm.ascent() + fm.descent());
        EXPECT_EQ(font.Ascent(), fm.ascent());
        for (const QString &text : texts) {
            EXPECT_EQ(font.Width(text), fm.horizontalAdvance(text)) << text.toStdString();
            for (const double zoom : {5.0, 10.0, 20.0}) {
                QImage viaPainter(160, 80, QImage::Format_RGB32);
                QImage viaCache(160, 80, QImage::Format_RGB32);
                viaPainter.fill(Qt::white);
                viaCache.fill(Qt::white);
                const QTransform transform = QTransform::fromScale(ScaleAt(zoom), ScaleAt(zoom));
                {
                    QPainter p(&viaPainter);
                    p.setTransform(transform);
                    p.setPen(QColor(128, 0, 0));
                    p.setFont(font.Font());
                    CanvasText::Out(p, 7, 5, text);
                }
                {
                    QPainter p(&viaCache);
                    p.setTransform(transform);
                    p.setPen(QColor(128, 0, 0));
                    const QFont before = p.font();
                    font.Out(p, 7, 5, text);
                    EXPECT_EQ(p.font(), before);
                }
                EXPECT_EQ(viaCache, viaPainter) << text.toStdString() << " at zoom " << zoom;
            }
        }
    }
}

TEST(CanvasFont, OneSharedFontPerFamilyHeightAndStyle)
{
    const CanvasFont &a = CanvasFont::Get(QStringLiteral("ARIAL"), 26, false, true);
    EXPECT_EQ(&a, &CanvasFont::Get(QStringLiteral("ARIAL"), 26, false, true));
    EXPECT_NE(&a, &CanvasFont::Get(QStringLiteral("ARIAL"), 26, false, false));
    EXPECT_NE(&a, &CanvasFont::Get(QStringLiteral("ARIAL"), 27, false, true));
    EXPECT_NE(&a, &CanvasFont::Get(QStringLiteral("ARIAL"), 26, true, true));
    EXPECT_TRUE(a.Font().italic());
}

// Far more texts than the cache keeps: it starts over and stays right.
TEST(CanvasFont, StaysRightWhenTheCacheStartsOver)
{
    const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), 26, false, false);
    const QFontMetrics fm(font.Font());
    for (int i = 0; i < 9000; ++i) {
        const QString text = QStringLiteral("N%1").arg(i);
        ASSERT_EQ(font.Width(text), fm.horizontalAdvance(text)) << i;
    }
    EXPECT_EQ(font.Width(QStringLiteral("N17")), fm.horizontalAdvance(QStringLiteral("N17")));
    EXPECT_EQ(font.Width(QString()), 0);
}

TEST(CanvasFont, LegibleFromFourDevicePixels)
{
    const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), 26, false, true);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    const double pixels = font.Height() * 1.0;
    p.setTransform(QTransform::fromScale(4.0 / pixels, 4.0 / pixels));
    EXPECT_TRUE(font.Legible(p));
    p.setTransform(QTransform::fromScale(3.9 / pixels, 3.9 / pixels));
    EXPECT_FALSE(font.Legible(p));
    // Mirrored or rotated canvases count by their scale, not their sign.
    p.setTransform(QTransform(0, -5.0 / pixels, 5.0 / pixels, 0, 0, 0));
    EXPECT_TRUE(font.Legible(p));
}

// Pin names and the designator are there at every zoom a user works at; only
// far out, where they would be a few pixels high, the picture leaves them out
// and keeps body and pin lines.
class SymbolTextsAtZoom : public ::testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(NormalZooms, SymbolTextsAtZoom, ::testing::Values(2.6, 3.6, 5.0, 7.0, 10.0, 14.0, 20.0));

TEST_P(SymbolTextsAtZoom, PinNamesAndDesignatorAreDrawn)
{
    auto bt = NamedSymbol();
    SheetPicture p(GetParam(), QPoint(200, 250), QSize(300, 220));
    p.Paint(*bt);
    // Name cells end at the pin's y; the pin lines lie below them.
    EXPECT_GT(CountWhere(p, QRectF(200, 312, 94, 25), Reddish), 0);  // E0, connected: maroon
    EXPECT_GT(CountWhere(p, QRectF(200, 352, 94, 25), Greyish), 0);  // E1, open: silver
    EXPECT_GT(CountWhere(p, QRectF(406, 332, 80, 25), Greyish), 0);  // A0, open: silver
    EXPECT_GT(CountWhere(p, QRectF(310, 392, 80, 22), Dark), 0);     // AND12 in grey on the body

    // Every text changes the picture: with names and prefix gone it differs.
    auto bare = NamedSymbol();
    bare->Input(0).SetName(QString());
    bare->Input(1).SetName(QString());
    bare->Output(0).SetName(QString());
    const QImage withTexts = PaintAt(*bt, GetParam());
    EXPECT_NE(PaintAt(*bare, GetParam()), withTexts);
    bare = NamedSymbol();
    bare->SetPraefix(QString());
    EXPECT_NE(PaintAt(*bare, GetParam()), withTexts);
}

TEST(SymbolTexts, LeftOutFarOutButBodyAndPinsStay)
{
    for (const double zoom : {0.5, 1.0, 1.4}) {
        auto bt = NamedSymbol();
        auto bare = NamedSymbol();
        bare->Input(0).SetName(QString());
        bare->Input(1).SetName(QString());
        bare->Output(0).SetName(QString());
        bare->SetPraefix(QString());
        EXPECT_EQ(PaintAt(*bt, zoom), PaintAt(*bare, zoom)) << zoom;

        SheetPicture p(zoom, QPoint(200, 250), QSize(300, 220));
        p.Paint(*bt);
        EXPECT_GT(CountWhere(p, QRectF(255, 335, 40, 10), Painted), 0) << zoom;  // pin line of E0
        EXPECT_GT(CountWhere(p, QRectF(290, 295, 120, 10), Painted), 0) << zoom; // body top
    }
}

// Components draw on after the standard box and the clock wedge, so both
// hand the painter back with the pen, brush and font it came with.
TEST(SymbolTexts, DrawingKeepsThePaintersPenBrushAndFont)
{
    class Clocked : public TGrundBT {
    public:
        QString ClassName() const override { return QStringLiteral("Clocked"); }
    };
    auto bt = MakeBauteil<Clocked>();
    bt->SetInputCount(2);
    bt->SetOutputCount(1);
    bt->Input(0).SetName(QStringLiteral("|C"));
    bt->Input(1).SetName(QStringLiteral("/R"));
    bt->Input(1).Inverted = true;
    bt->SetPraefix(QStringLiteral("FF"));
    bt->ShowLiveLevels = true;
    bt->ShowPinMarkers = true;

    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setTransform(QTransform::fromScale(ScaleAt(10), ScaleAt(10)).translate(-200, -250));
    const PainterState state(p);
    bt->Draw(p);
    bt->DrawClockMark(p, 0);
    state.ExpectKeptBy(p);
}
