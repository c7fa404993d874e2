// The knob's value mapping, steps, drag with the centre detent, dot and
// scale geometry, and its record in each version branch.
#include "core/stream/ValueStream.h"
#include "frontpanel/knobs/KnobMath.h"
#include "support/TestSupport.h"
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(KnobRange, ValuesAlongTheCharacteristics)
{
    struct Case {
        int characteristic;
        double minimum, maximum;
        int position;
        double value;
    };
    // Characteristic 0 is linear over positions 0..200. Characteristic 1 gives (10^(p/200) - 1) /
    // 9 of the range, so position 100 gives (sqrt(10) - 1) / 9, about 24%. Characteristic 2
    // mirrors it from the top.
    const Case cases[] = {
        {0, 0, 100, 100, 50.0},
        {0, 0, 100, 0, 0.0},
        {0, 0, 100, 200, 100.0},
        {1, 0, 100, 100, (std::sqrt(10.0) - 1) / 9 * 100}, // ~24.02
        {1, 0, 100, 200, 100.0},
        {2, 0, 100, 100, 100 - (std::sqrt(10.0) - 1) / 9 * 100},
        {2, 0, 100, 0, 0.0},
        {0, 100, 0, 50, 75.0}, // a falling range
    };
    for (const Case &c : cases) {
        TKnobRange r;
        r.Characteristic = c.characteristic;
        r.Minimum = c.minimum;
        r.Maximum = c.maximum;
        r.Position = c.position;
        EXPECT_NEAR(r.Value(), c.value, 1e-9) << c.characteristic << " " << c.position;
    }
}

TEST(KnobRange, SetWertEndsAtTheLargestValueNotAboveIt)
{
    struct Case {
        int from;
        double x;
        int position;
    };
    // Each position is worth 0.5 here. 33.3 lies between position 66 (33.0) and 67 (33.5), so the
    // result is 66 from any start. Values outside the range end at 0 or 200, and an exact 50 gives
    // 100.
    const Case cases[] = {{0, 33.3, 66}, {100, 33.3, 66}, {200, 33.3, 66}, {0, 150, 200}, {100, -5, 0}, {0, 50, 100}};
    for (const Case &c : cases) {
        TKnobRange r;
        r.Position = c.from;
        r.SetWert(c.x);
        EXPECT_EQ(r.Position, c.position) << c.from << " " << c.x;
    }
    TKnobRange falling;
    falling.Minimum = 100;
    falling.Maximum = 0;
    falling.SetWert(75);
    // On the falling range 100..0, a value of 75 maps back to position 50.
    EXPECT_EQ(falling.Position, 50);
    // A range of zero width leaves the knob where it is.
    TKnobRange flat;
    flat.Maximum = 0;
    flat.Position = 7;
    flat.SetWert(3);
    EXPECT_EQ(flat.Position, 7);
    flat.SetWert(std::nan(""));
    // Neither a zero-width range nor NaN moves the knob.
    EXPECT_EQ(flat.Position, 7);
}

TEST(KnobRange, StepsLimitsAndDigitalMode)
{
    TKnobRange r;
    r.SetSteps(5);
    // Steps are clamped to 10..1000.
    EXPECT_EQ(r.Steps, 10);
    r.SetSteps(5000);
    EXPECT_EQ(r.Steps, 1000);
    // The minimum is refused when it would equal the maximum of 100, and -1 is accepted.
    EXPECT_FALSE(r.SetMinimum(100)); // equal to the maximum
    EXPECT_TRUE(r.SetMinimum(-1));
    r.SetDigital();
    // Digital mode uses 255 steps, and the value equals the position. StepBy stops at 0 and 255.
    EXPECT_EQ(r.Steps, 255);
    r.Position = 200;
    EXPECT_EQ(r.Value(), 200);
    r.StepBy(100);
    EXPECT_EQ(r.Position, 255);
    r.StepBy(-1000);
    EXPECT_EQ(r.Position, 0);
}

TEST(KnobDrag, RightAndUpTurnClockwiseAndTheDetentHoldsFor15Moves)
{
    TKnobDrag drag;
    drag.Start();
    // Right counts plus and up (negative dy) also counts plus, so 10 + 5 + 3 = 18.
    EXPECT_EQ(drag.Move(10, 200, 5, -3, false), 18);
    // Drags past either end stop at 0 and at 200.
    EXPECT_EQ(drag.Move(10, 200, -50, 0, false), 0);
    EXPECT_EQ(drag.Move(190, 200, 50, 0, false), 200);
    // With the detent on, the drag from 90 by 20 stops at the centre, 100. The next kDetentHold
    // moves stay there, and only the move after them goes on to 105.
    EXPECT_EQ(drag.Move(90, 200, 20, 0, true), 100);
    for (int i = 0; i < TKnobDrag::kDetentHold; ++i)
        EXPECT_EQ(drag.Move(100, 200, 5, 0, true), 100);
    EXPECT_EQ(drag.Move(100, 200, 5, 0, true), 105);
}

TEST(KnobGeometry, DotTravelsOverTheTopAndTheScaleMarksLongTicks)
{
    // 48 x 48, inset 3: the dot at the middle position is straight up.
    const QPoint top = KnobGeometry::DotPosition(100, 200, 48, 48, 3);
    EXPECT_EQ(top.x(), std::lround(std::cos(-1.6) * 45 / 5 + 24));
    // At the middle position the dot lies above the knob's centre. The start lies to the lower
    // left and the end to the lower right, so the dot sweeps over the top.
    EXPECT_LT(top.y(), 24);
    const QPoint start = KnobGeometry::DotPosition(0, 200, 48, 48, 3);
    const QPoint end = KnobGeometry::DotPosition(200, 200, 48, 48, 3);
    EXPECT_LT(start.x(), 24);
    EXPECT_GT(end.x(), 24);
    EXPECT_GT(start.y(), 24);
    EXPECT_EQ(KnobGeometry::DotRadius(48, 3), 3);
    const auto ticks = KnobGeometry::ScaleTicks(1, 10, 1, 2, 48, 3);
    // Ticks 1 and 11 sit at pi + 2.4 and pi - 2.4, which bound the sweep.
    ASSERT_EQ(ticks.size(), 12u);
    EXPECT_NEAR(ticks[1].Angle, M_PI + 2.4, 1e-12);
    EXPECT_NEAR(ticks[11].Angle, M_PI - 2.4, 1e-12);
    // Long: the first, then every second.
    EXPECT_GT(ticks[1].Radius, ticks[2].Radius);
    EXPECT_EQ(ticks[3].Radius, ticks[1].Radius);
    // A first argument of 0 gives no ticks.
    EXPECT_TRUE(KnobGeometry::ScaleTicks(0, 10, 1, 2, 48, 3).empty());
}

TEST(KnobPictures, TenPicturesThatDiffer)
{
    // Each picture is 40 x 40 with a transparent corner and an opaque centre, and every picture
    // differs from each earlier one.
    for (int i = 0; i < KnobPictures::kCount; ++i) {
        const QImage a = KnobPictures::Picture(i, 40);
        ASSERT_EQ(a.size(), QSize(40, 40));
        EXPECT_EQ(qAlpha(a.pixel(0, 0)), 0); // round: the corners show the panel
        EXPECT_EQ(qAlpha(a.pixel(20, 20)), 255);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(KnobPictures::Picture(j, 40), a) << i << " " << j;
    }
}

// Writes a double as eight little-endian bytes to build record bytes by hand.
QByteArray Double(double d)
{
    QByteArray b(8, '\0');
    qToLittleEndian(d, b.data());
    return b;
}

TEST(PotiRecord, BothVersionBranchesByteForByte)
{
    using testsupport::Bytes;
    const QByteArray v2 = Bytes({0x11, 0x22, 0x33, 0x00}) + Double(-5) + Double(5) + Bytes({0x64, 0x00, 0x02}) +
                          Double(1.5);
    TPotiRecord r;
    // The trailing x shows that version 2 stops reading right after StartValue.
    ValueReader reader(v2 + "x");
    r.LoadFromStream(reader, 2);
    EXPECT_EQ(reader.Position(), v2.size());
    EXPECT_EQ(r.DotColor, 0x332211u);
    EXPECT_EQ(r.Minimum, -5);
    EXPECT_EQ(r.Maximum, 5);
    EXPECT_EQ(r.Steps, 100);
    EXPECT_EQ(r.Characteristic, 2);
    EXPECT_EQ(r.StartValue, 1.5);
    // Width is not part of the version 2 record, so it keeps its constructor value.
    EXPECT_EQ(r.Width, 48); // not in the record
    // Version 3 and later append the picture, scale settings, size and detent flag after the
    // version 2 fields.
    const QByteArray v3 = v2 + Bytes({0x02, 0x04, 0x80, 0x80, 0x80, 0x00, 0x02, 0x03, 0x02, 0x0C, 0x02, 0x02, 0x02,
                                      0x03, 0x02, 0x3C, 0x02, 0x32, 0x09});
    r.Picture = 4;
    r.ScaleColor = 0x808080;
    r.ScaleCharacteristic = 3;
    r.Divisions = 12;
    r.FirstLong = 2;
    r.LongStep = 3;
    r.Width = 60;
    r.Height = 50;
    r.Detent = true;
    QByteArray out;
    ValueWriter w(out);
    r.SaveToStream(w);
    EXPECT_EQ(out, v3);
    TPotiRecord back;
    ValueReader r3(v3);
    back.LoadFromStream(r3, 41);
    EXPECT_EQ(back, r);
    TPotiRecord kept;
    ValueReader cut(v3.left(v3.size() - 1));
    // A record one byte short throws and leaves every default untouched.
    EXPECT_THROW(kept.LoadFromStream(cut, 41), StreamError);
    EXPECT_EQ(kept, TPotiRecord());
}

} // namespace
