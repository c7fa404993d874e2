#include "LogicTestSupport.h"
#include "core/PainterState.h"
#include "core/SheetPicture.h"
#include <gtest/gtest.h>

namespace {

// Dark pixels inside the body, well clear of the grey outline and the
// designator. Small signs come out blended, so any dark grey counts.
int SignPixels(TIOBauteil &bt, double zoom)
{
    SheetPicture picture(zoom, QPoint(200, 250), QSize(340, 250));
    picture.Paint(bt);
    const QRectF interior(bt.Body.Left + 10, bt.Body.Top + 10, bt.Body.Width() - 20, bt.Body.Height() - 40);
    const QRect d = picture.Transform().mapRect(interior).toAlignedRect().intersected(picture.Image().rect());
    int n = 0;
    for (int y = d.top(); y <= d.bottom(); ++y)
        for (int x = d.left(); x <= d.right(); ++x)
            n += picture.Image().pixelColor(x, y).value() < 160;
    return n;
}

} // namespace

// The gate signs stay at every zoom a user works at and go only far out,
// where they would be a blot of a few pixels.
TEST(LogicSymbolDetail, SignsAreDrawnAtNormalZoomsOnly)
{
    auto andGate = MakeBauteil<TBTAnd>();
    auto orGate = MakeBauteil<TBTOr>();
    for (const double zoom : {1.4, 2.0, 2.6, 3.6, 5.0, 10.0, 20.0}) {
        EXPECT_GT(SignPixels(*andGate, zoom), 0) << zoom;
        EXPECT_GT(SignPixels(*orGate, zoom), 0) << zoom;
    }
    EXPECT_EQ(SignPixels(*andGate, 0.5), 0);
}

// The sheet draws component after component with one painter: a gate hands
// it back as it came.
TEST(LogicSymbolDetail, DrawingKeepsThePaintersState)
{
    auto gate = MakeBauteil<TBTOr>();
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setTransform(QTransform::fromScale(0.63, 0.63).translate(-200, -250));
    const PainterState state(p);
    gate->Draw(p);
    state.ExpectKeptBy(p);
}
