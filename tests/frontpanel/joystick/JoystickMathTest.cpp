// The joystick's travel and values, the thumbwheel's queue and ridges, and
// the two records.
#include "core/stream/ValueStream.h"
#include "frontpanel/joystick/JoystickMath.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

TEST(JoystickGeometry, TravelValuesAndDetent)
{
    // 96 x 96 with inset 8: travel 18..78, centre 48.
    const TJoystickGeometry g = TJoystickGeometry::For(96, 96, 8);
    EXPECT_EQ(g.XLo, 18);
    EXPECT_EQ(g.XHi, 78);
    EXPECT_EQ(g.Centre(), QPoint(48, 48));
    struct Case {
        int value, pixel;
    };
    // The 60-pixel travel 18..78 maps linearly onto -100..100, so 50 lands at 48 + 30 * 50 / 100 =
    // 63, and the mapping goes back the same way.
    for (const Case &c : {Case{-100, 18}, Case{0, 48}, Case{50, 63}, Case{100, 78}}) {
        EXPECT_EQ(g.ToPixel(c.value, c.value), QPoint(c.pixel, c.pixel));
        EXPECT_EQ(g.ToValue(QPoint(c.pixel, c.pixel)), QPoint(c.value, c.value));
    }
    // A point 4 pixels from the centre snaps to it and reads as 0. A point 18 pixels up keeps its
    // place.
    EXPECT_EQ(g.ToValue(g.Detented(QPoint(52, 44))), QPoint(0, 0));
    EXPECT_EQ(g.Detented(QPoint(54, 30)), QPoint(54, 30));
    // Points outside the travel are pulled onto its edges.
    EXPECT_EQ(g.Clamped(QPoint(0, 200)), QPoint(18, 78));
    // No travel: everything reads 0.
    const TJoystickGeometry none = TJoystickGeometry::For(36, 36, 8);
    // 36 pixels minus the inset leaves no travel, and every point then reads 0.
    EXPECT_EQ(none.ToValue(QPoint(3, 30)), QPoint(0, 0));
}

TEST(WheelQueue, KeepsOrderAndDropsTheOldestBeyondItsCapacity)
{
    TWheelQueue q;
    q.Push(true);
    q.Push(false);
    EXPECT_TRUE(q.Front());
    q.Pop();
    EXPECT_FALSE(q.Front());
    // Pushing past the capacity drops the oldest entries first, so the queued false is lost and
    // the front is true.
    for (size_t i = 0; i < TWheelQueue::kCapacity + 5; ++i)
        q.Push(true);
    EXPECT_EQ(q.Size(), TWheelQueue::kCapacity);
    EXPECT_TRUE(q.Front()); // the down event was the oldest
}

TEST(Ridges, MoveOnePixelPerStepAndWrap)
{
    TRidges r;
    // Four forward steps bring the offset from 0 back to 0. A step the other way from 0 gives 4.
    r.Step(true, true);
    EXPECT_EQ(r.Offset, 1);
    for (int i = 0; i < 3; ++i)
        r.Step(true, true);
    EXPECT_EQ(r.Offset, 0);
    r.Step(true, false); // vertical up: back, wrapping to 4
    EXPECT_EQ(r.Offset, 4);
    r.Step(false, false);
    EXPECT_EQ(r.Offset, 0);
}

TEST(JoystickRecords, ByteForByte)
{
    using testsupport::Bytes;
    TJoystickRecord j;
    j.StartX = -20;
    j.StartY = 50;
    j.AutoReturn = true;
    const QByteArray jb = Bytes({0x60, 0x00, 0x60, 0x00, 0x02, 0xEC, 0x02, 0x32, 0x09, 0x09, 0x03, 0xFF, 0x00});
    QByteArray out;
    ValueWriter w(out);
    j.SaveToStream(w);
    EXPECT_EQ(out, jb);
    TJoystickRecord jr;
    ValueReader r(jb);
    jr.LoadFromStream(r);
    EXPECT_EQ(jr, j);
    TRaendelRecord t;
    t.Horizontal = true;
    t.Height = 16;
    t.Width = 32;
    const QByteArray tb = Bytes({0x10, 0x00, 0x20, 0x00, 0x04, 0x80, 0x80, 0x80, 0x00, 0x09});
    QByteArray tout;
    ValueWriter tw(tout);
    t.SaveToStream(tw);
    EXPECT_EQ(tout, tb);
    TRaendelRecord tr;
    ValueReader trr(tb);
    tr.LoadFromStream(trr);
    EXPECT_EQ(tr, t);
    ValueReader cut(tb.left(5));
    TRaendelRecord kept;
    // A record cut off after five bytes throws StreamError, and the object keeps every default
    // value.
    EXPECT_THROW(kept.LoadFromStream(cut), StreamError);
    EXPECT_EQ(kept, TRaendelRecord());
}

} // namespace
