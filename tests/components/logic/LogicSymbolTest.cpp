#include "LogicTestSupport.h"
#include "core/SheetPicture.h"
#include <gtest/gtest.h>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

constexpr double kZoom = 20.0; // about 1.26 pixels per sheet unit

// The body interior, well inside the grey outline.
QRectF Interior(const TIOBauteil &bt)
{
    return QRectF(bt.Body.Left + 4, bt.Body.Top + 4, bt.Body.Width() - 8, bt.Body.Height() - 8);
}

template <class T>
SheetPicture Paint(T &bt)
{
    SheetPicture picture(kZoom, QPoint(200, 250), QSize(340, 250));
    picture.Paint(bt);
    return picture;
}

// The smallest sheet rectangle holding every pixel of `colour` inside `area`.
QRectF Extent(const SheetPicture &picture, const QRectF &area, const QColor &colour)
{
    QRectF box;
    for (double y = area.top(); y < area.bottom(); y += 0.5)
        for (double x = area.left(); x < area.right(); x += 0.5)
            if (picture.At(x, y) == colour)
                box |= QRectF(x, y, 0.5, 0.5);
    return box;
}

TEST(LogicSymbols, SignsSitAtTheirPlaceInTheBody)
{
    // Gates with two inputs: body 300..400 x 300..420, centre (350, 360).
    auto andGate = MakeBauteil<TBTAnd>();
    const QPoint m = andGate->BodyCentre();
    ASSERT_EQ(m, QPoint(350, 360));
    const SheetPicture pic = Paint(*andGate);
    const QRectF sign = Extent(pic, Interior(*andGate), kBlack);
    ASSERT_FALSE(sign.isEmpty()) << "no & drawn";
    // "&" of height 60 with its cell's top-left at (xm - 20, ym - 30).
    EXPECT_GE(sign.left(), m.x() - 20);
    EXPECT_LE(sign.left(), m.x() - 10);
    EXPECT_GE(sign.top(), m.y() - 30);
    EXPECT_LE(sign.bottom(), m.y() + 30);
    EXPECT_GT(sign.height(), 30);
    EXPECT_LT(sign.right(), m.x() + 25);

    // NAND draws the same sign; OR and EXOR draw others, each its own.
    auto nand = MakeBauteil<TBTNand>();
    auto orGate = MakeBauteil<TBTOr>();
    auto exor = MakeBauteil<TBTExor>();
    const QRectF area = Interior(*andGate);
    const SheetPicture nandPic = Paint(*nand);
    const SheetPicture orPic = Paint(*orGate);
    const SheetPicture exorPic = Paint(*exor);
    EXPECT_EQ(nandPic.Count(area, kBlack), pic.Count(area, kBlack));
    EXPECT_EQ(Extent(nandPic, area, kBlack), sign);
    // ">=" of OR and "=" of EXOR left of the "1" at (xm - 5).
    const QRectF orSign = Extent(orPic, area, kBlack);
    EXPECT_LE(orSign.left(), m.x() - 20);
    EXPECT_GE(orSign.left(), m.x() - 28);
    EXPECT_GT(Extent(orPic, QRectF(m.x() - 28, m.y() - 28, 20, 20), kBlack).height(), 5) << "no >";
    EXPECT_TRUE(Extent(exorPic, QRectF(m.x() - 28, m.y() - 28, 20, 10), kBlack).isEmpty())
        << "EXOR draws no >";
    EXPECT_FALSE(Extent(exorPic, QRectF(m.x() - 28, m.y() - 15, 20, 20), kBlack).isEmpty()) << "no =";
    // The "1" right of the centre in both.
    EXPECT_FALSE(Extent(orPic, QRectF(m.x(), m.y() - 25, 20, 50), kBlack).isEmpty());
    EXPECT_FALSE(Extent(exorPic, QRectF(m.x(), m.y() - 25, 20, 50), kBlack).isEmpty());
}

struct StrokeCase {
    const char *gate;
    bool stroke;
};

TEST(LogicSymbols, NegatedOutputsCarryTheStroke)
{
    const StrokeCase cases[] = {
        {"TBTInverter", true}, {"TBTAnd", false}, {"TBTNand", true},
        {"TBTOr", false},      {"TBTNor", true},  {"TBTExor", false},
    };
    for (const StrokeCase &c : cases) {
        SCOPED_TRACE(c.gate);
        auto gate = MakeGate(c.gate);
        const QPoint m = gate->BodyCentre();
        const int right = gate->Body.Right;
        const int left = gate->Body.Left;
        {
            const SheetPicture pic = Paint(*gate);
            // Midpoint of the line from (right + 16, ym) to (right, ym - 16).
            EXPECT_EQ(pic.At(right + 8, m.y() - 8) == kBlack, c.stroke);
            EXPECT_EQ(pic.At(right + 14, m.y() - 2) == kBlack, c.stroke);
            EXPECT_NE(pic.At(left - 8, m.y() - 8), kBlack);
        }
        gate->SetSelected(true);
        {
            const SheetPicture pic = Paint(*gate);
            EXPECT_EQ(pic.At(right + 8, m.y() - 8) == kRed, c.stroke);
            // The sign turns red with the selection.
            EXPECT_EQ(Extent(pic, Interior(*gate), kBlack), QRectF());
            EXPECT_FALSE(Extent(pic, Interior(*gate), kRed).isEmpty());
        }
        gate->SetSelected(false);
        gate->SetMirrored(true);
        {
            // Mirrored: from 17 units left of the body up to its left edge.
            const SheetPicture pic = Paint(*gate);
            EXPECT_EQ(pic.At(left - 8.5, m.y() - 8) == kBlack, c.stroke);
            EXPECT_EQ(pic.At(left - 15, m.y() - 2) == kBlack, c.stroke);
            EXPECT_NE(pic.At(right + 8, m.y() - 8), kBlack);
        }
    }
}

TEST(LogicSymbols, SymbolColourIsUsedWhenNotSelected)
{
    auto gate = MakeBauteil<TBTNand>();
    gate->SymbolColor = Colors::clBlue;
    const SheetPicture pic = Paint(*gate);
    const QColor blue(0, 0, 255);
    EXPECT_EQ(pic.At(gate->Body.Right + 8, gate->BodyCentre().y() - 8), blue);
    EXPECT_FALSE(Extent(pic, Interior(*gate), blue).isEmpty());
}

TEST(LogicSymbols, InverterDrawsItsOneSmaller)
{
    auto inv = MakeBauteil<TBTInverter>();
    auto nor = MakeBauteil<TBTNor>();
    // One pin a side: body 100 x 80, centre (350, 340).
    const QPoint m = inv->BodyCentre();
    ASSERT_EQ(m, QPoint(350, 340));
    const QRectF invSign = Extent(Paint(*inv), Interior(*inv), kBlack);
    ASSERT_FALSE(invSign.isEmpty());
    // "1" of height 48 with its cell's top-left at (xm - 10, ym - 34).
    EXPECT_GE(invSign.left(), m.x() - 10);
    EXPECT_LE(invSign.right(), m.x() + 20);
    EXPECT_GE(invSign.top(), m.y() - 34);
    EXPECT_LE(invSign.bottom(), m.y() + 14);
    const QPoint n = nor->BodyCentre();
    const QRectF norOne = Extent(Paint(*nor), QRectF(n.x() - 5, n.y() - 30, 40, 60), kBlack);
    EXPECT_LT(invSign.height(), norOne.height());
    EXPECT_GT(invSign.height(), 25);
}

} // namespace
