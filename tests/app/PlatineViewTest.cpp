/*
 * Tests that the scrolling view paints its sheet at the sheet's zoom and keeps the scroll bars and
 * the sheet's view origin in step, whichever side moves first. The fixture sizes the view, sets
 * zoom 10 and adds one wire at sheet y 200, then attaches the sheet and shows the view. Shot
 * drains pending events before grabbing, so the image holds the latest repaint.
 */
#include "app/PlatineView.h"
#include "core/sheet/Platine.h"
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

QImage Shot(PlatineView &view)
{
    QApplication::processEvents();
    // RGB32 makes pixel() return opaque values that compare directly with qRgb and palette
    // colours.
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct ViewFixture : ::testing::Test {
    void SetUp() override
    {
        view.resize(420, 320);
        sheet.SetZoom(10);
        sheet.AddWire({100, 200}, {600, 200});
        view.SetSheet(&sheet);
        view.show();
        QApplication::processEvents();
    }
    TPlatine sheet;
    PlatineView view;
};

TEST_F(ViewFixture, PaintsTheSheetAtItsZoom)
{
    EXPECT_EQ(sheet.ParentSize, view.viewport()->size());
    const QImage image = Shot(view);
    // The wire at sheet y 200 paints black; 60 sheet units below it is the sheet background,
    // palette colour 1.
    EXPECT_EQ(image.pixel(sheet.ToDevice(QPoint(300, 200))), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(sheet.ToDevice(QPoint(300, 260))), TPlatine::PaletteColor(1).rgb());
}

TEST_F(ViewFixture, ScrollBarsMoveTheView)
{
    // The scroll range is the sheet's pixel width minus the viewport width.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), sheet.PixelWidth() - view.viewport()->width());
    view.horizontalScrollBar()->setValue(100);
    view.verticalScrollBar()->setValue(40);
    EXPECT_EQ(sheet.ViewX, 100);
    EXPECT_EQ(sheet.ViewY, 40);
    const QImage image = Shot(view);
    EXPECT_EQ(image.pixel(sheet.ToDevice(QPoint(500, 200))), qRgb(0, 0, 0));
}

TEST_F(ViewFixture, SheetViewChangesMoveTheScrollBars)
{
    sheet.ZoomIn(QPoint(200, 150));
    EXPECT_EQ(view.horizontalScrollBar()->value(), sheet.ViewX);
    EXPECT_EQ(view.verticalScrollBar()->value(), sheet.ViewY);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), sheet.PixelWidth() - view.viewport()->width());
}

TEST_F(ViewFixture, WheelZoomsAtTheCursorInSelectMode)
{
    sheet.SetView(2000, 2000); // room to centre in every direction
    view.FollowSheetView();
    const QPoint at(150, 120);
    const QPoint target = sheet.ToSheet(at);
    QWheelEvent forward(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &forward);
    // One wheel step of 120 raises zoom 10 to 11, and the point under the cursor moves to the
    // viewport centre, within a pixel.
    EXPECT_DOUBLE_EQ(sheet.Zoom(), 11.0);
    const QPoint now = sheet.ToDevice(target);
    EXPECT_NEAR(now.x(), view.viewport()->width() / 2, 1);
    EXPECT_NEAR(now.y(), view.viewport()->height() / 2, 1);

    sheet.Mode = TPlatine::ModeWire; // other modes scroll instead
    QApplication::sendEvent(view.viewport(), &forward);
    EXPECT_DOUBLE_EQ(sheet.Zoom(), 11.0);
}

TEST(PlatineView, AreaBeyondASmallSheetIsFilled)
{
    TPlatine sheet;
    // 630 pixels of sheet is narrower than the 900-wide view, so the right edge shows the fill
    // beyond the sheet.
    sheet.SetZoom(0.5); // 630 pixels of sheet
    PlatineView view;
    view.resize(900, 800);
    view.SetSheet(&sheet);
    view.show();
    const QImage image = Shot(view);
    EXPECT_EQ(image.pixel(10, 10), TPlatine::PaletteColor(1).rgb());
    EXPECT_NE(image.pixel(view.viewport()->width() - 5, 10), TPlatine::PaletteColor(1).rgb());
}

} // namespace
