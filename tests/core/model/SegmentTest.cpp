/*
 * Checks TSegment, a line between two points with an optional dot at each end. The tests cover its
 * default values and the byte layout of its stream record. They check that a record read back
 * matches the one written, and that a cut-short record throws. They also check how Normalise
 * orders points along an axis, how points on the line are found, and how bounds, moves and hit
 * tests behave under a transform. The last tests place a gate or macro on a TPlatine sheet and
 * check how its pin stubs answer connect-point and pin hits.
 */
#include "core/SheetTestSupport.h"
#include "core/model/Segment.h"
#include "core/stream/ValueStream.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace sheettest;
using testsupport::Bytes;

namespace {

TEST(Segment, ConstructorDefaults)
{
    TSegment s;
    EXPECT_EQ(s.P1(), QPoint(0, 0));
    EXPECT_EQ(s.P2(), QPoint(10, 10));
    EXPECT_FALSE(s.DotAtEnd1);
    EXPECT_FALSE(s.DotAtEnd2);
    EXPECT_EQ(s.DotRadius, 6);
    EXPECT_EQ(s.Owner, nullptr);
    EXPECT_EQ(s.ClassName(), QStringLiteral("TSegment"));
}

TEST(Segment, RecordBytes)
{
    TSegment s;
    s.SetPoints({100, 200}, {300, -5});
    s.DotAtEnd1 = true;
    s.Net = 7;          // not stored
    s.ShownHigh = true; // not stored
    QByteArray out;
    ValueWriter w(out);
    s.SaveToStream(w);
    // The expected bytes fix the field order: record version, X1, Y1, X2, Y2, then the two dot
    // flags.
    EXPECT_EQ(out, Bytes({0x02, 0x00,               // RecordVersion 0
                          0x02, 0x64,               // X1 100
                          0x03, 0xC8, 0x00,         // Y1 200
                          0x03, 0x2C, 0x01,         // X2 300
                          0x02, 0xFB,               // Y2 -5
                          0x09,                     // DotAtEnd1
                          0x08}));                  // DotAtEnd2
}

TEST(Segment, RecordRoundTripKeepsPointsAndDotsExactly)
{
    TSegment s;
    // Coordinates outside the 16-bit range must survive the round trip unchanged.
    s.SetPoints({-40000, 20}, {70000, 20}); // not normalised on purpose
    s.DotAtEnd2 = true;
    QByteArray out;
    ValueWriter w(out);
    s.SaveToStream(w);

    TSegment back;
    ValueReader r(out);
    back.LoadFromStream(r, 41);
    // AtEnd shows that loading reads exactly the bytes that were written, no more and no fewer.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back.P1(), s.P1());
    EXPECT_EQ(back.P2(), s.P2());
    EXPECT_FALSE(back.DotAtEnd1);
    EXPECT_TRUE(back.DotAtEnd2);
}

TEST(Segment, TruncatedRecordIsAReadError)
{
    // A record cut short makes LoadFromStream throw StreamError.
    const QByteArray bytes = Bytes({0x02, 0x00, 0x02, 0x64, 0x02, 0x10});
    TSegment s;
    ValueReader r(bytes);
    EXPECT_THROW(s.LoadFromStream(r, 41), StreamError);
}

TEST(Segment, NormaliseOrdersAlongTheAxis)
{
    struct Row {
        QPoint p1, p2, n1, n2;
    };
    // Normalise puts the smaller coordinate first on horizontal and vertical segments.
    const Row rows[] = {
        {{100, 0}, {0, 0}, {0, 0}, {100, 0}},       // horizontal backwards
        {{0, 0}, {100, 0}, {0, 0}, {100, 0}},       // horizontal already
        {{5, 90}, {5, 10}, {5, 10}, {5, 90}},       // vertical backwards
        {{5, 10}, {5, 90}, {5, 10}, {5, 90}},       // vertical already
        {{50, 50}, {0, 0}, {50, 50}, {0, 0}},       // diagonal: left alone
    };
    for (const Row &row : rows) {
        TSegment s;
        s.SetPoints(row.p1, row.p2);
        s.Normalise();
        EXPECT_EQ(s.P1(), row.n1);
        EXPECT_EQ(s.P2(), row.n2);
    }
}

TEST(Segment, ContainsPointExcludesTheEnds)
{
    // A point counts only if it lies on the line strictly between the ends: (50,0) is in, while
    // (0,0), (100,0) and (50,1) are out.
    TSegment h;
    h.SetPoints({0, 0}, {100, 0});
    EXPECT_TRUE(h.ContainsPoint({50, 0}));
    EXPECT_FALSE(h.ContainsPoint({0, 0}));
    EXPECT_FALSE(h.ContainsPoint({100, 0}));
    EXPECT_FALSE(h.ContainsPoint({50, 1}));
    TSegment v;
    v.SetPoints({20, 0}, {20, 100});
    EXPECT_TRUE(v.IsVertical());
    EXPECT_TRUE(v.ContainsPoint({20, 99}));
    EXPECT_FALSE(v.ContainsPoint({21, 50}));
}

TEST(Segment, BoundsMoveAndHitTest)
{
    TSegment s;
    s.SetPoints({100, 200}, {300, 200});
    // The bounds extend 8 units past the line on every side, so x 100..300 at y 200 becomes
    // 92..308 by 192..208.
    EXPECT_EQ(s.GetBounds(), (TRect{92, 192, 308, 208}));
    s.MoveBy(10, -20);
    EXPECT_EQ(s.P1(), QPoint(110, 180));
    EXPECT_EQ(s.P2(), QPoint(310, 180));
    // Under the half-scale transform, the moved line at y 180 lies at device y 90, so (100,90)
    // hits and (100,110), 20 pixels off, misses.
    const QTransform half = QTransform::fromScale(0.5, 0.5);
    EXPECT_TRUE(s.HitTest({100, 90}, half));
    EXPECT_FALSE(s.HitTest({100, 110}, half));
}

TEST(Segment, StubConnectPointAndPinEdge)
{
    TPlatine sheet;
    TTestGate *gate = AddGate(sheet, 300, 300, 1, 1);
    TSegment *in = gate->Input(0).Stub;
    TSegment *out = gate->Output(0).Stub;
    const QTransform id;

    // A point within 10 units of P1 in x and y returns a pointer to a point equal to P1, while one
    // 11 units off in x returns null.
    QPoint *hit = in->HitConnectPoint(in->P1() + QPoint(10, -10), id);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(*hit, in->P1());
    EXPECT_EQ(in->HitConnectPoint(in->P1() + QPoint(11, 0), id), nullptr);

    // The body edge is where the pin meets the body: left for inputs.
    EXPECT_TRUE(in->HitPin({gate->Body.Left + 10, in->Y1}, id));
    // The outer end of the pin is not a pin hit.
    EXPECT_FALSE(in->HitPin(in->P1(), id));
    // For outputs the edge is the body's right side, and a point 10 units off in each direction
    // still counts.
    EXPECT_TRUE(out->HitPin({gate->Body.Right - 10, out->Y1 + 10}, id));

    TSegment wire;
    // A free wire that is not a gate stub has neither a connect point nor a pin to hit.
    wire.SetPoints(in->P1(), in->P1());
    EXPECT_EQ(wire.HitConnectPoint(in->P1(), id), nullptr);
    EXPECT_FALSE(wire.HitPin({gate->Body.Left, in->Y1}, id));
}

TEST(Segment, MacroPinsDoNotInvert)
{
    TPlatine sheet;
    // A macro's input at the body's left edge gives no pin hit, unlike a gate's input.
    auto *macro = static_cast<TIOBauteil *>(sheet.AddComponent(MakeBauteil<TTestMacro>()));
    TSegment *in = macro->Input(0).Stub;
    EXPECT_FALSE(in->HitPin({macro->Body.Left, in->Y1}, QTransform()));
}

} // namespace
