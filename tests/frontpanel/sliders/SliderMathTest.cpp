// The slider's geometry, value mapping (linear, logarithmic both ways,
// whole values), steps, detent, scale and record.
#include "core/stream/ValueStream.h"
#include "frontpanel/sliders/SliderMath.h"
#include "support/TestSupport.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(SliderGeometry, EndsAndTrackFromTheSizeAndInset)
{
    // Inset 2 on a vertical 32 x 160 slider puts the travel ends at 11 and 149, the same distance
    // from each end. The horizontal case gives the same numbers with x and y exchanged.
    const TSliderGeometry v = TSliderGeometry::For(32, 160, true, 2);
    EXPECT_EQ(v.Low, 11);
    EXPECT_EQ(v.High, 149);
    EXPECT_EQ(v.Track, QRect(QPoint(14, 5), QPoint(17, 154)));
    const TSliderGeometry h = TSliderGeometry::For(160, 32, false, 2);
    EXPECT_EQ(h.Low, 11);
    EXPECT_EQ(h.High, 149);
    EXPECT_EQ(h.Track, QRect(QPoint(5, 14), QPoint(154, 17)));
}

TEST(SliderScale, ValuesAndPositionsAlongTheCharacteristics)
{
    // A span of 100 pixels: Low 10, High 110.
    TSliderGeometry g;
    g.Low = 10;
    g.High = 110;
    struct Case {
        int characteristic;
        bool whole;
        int position;
        double value;
    };
    // Position 60 is half of the 100-pixel span, so it gives 50. Characteristic 1 at 35 is a
    // quarter of the span, which gives 100 * (10^0.25 - 1) / 9 = 8.65, and a whole value rounds
    // this to 9. Characteristic 2 mirrors the curve: 100 minus the value at three quarters.
    const Case cases[] = {
        {0, false, 10, 0},
        {0, false, 60, 50},
        {0, false, 110, 100},
        {1, false, 35, 100 * (std::pow(10, 0.25) - 1) / 9}, // 8.65
        {1, true, 35, 9},
        {2, false, 35, 100 - 100 * (std::pow(10, 0.75) - 1) / 9},
        {0, true, 11, 1},
        {0, true, 40, 30},
    };
    for (const Case &c : cases) {
        TSliderScale s;
        s.MinWert = 0;
        s.MaxWert = 100;
        s.GanzWert = c.whole;
        s.Characteristic = c.characteristic;
        EXPECT_NEAR(s.PositionToValue(c.position, g), c.value, 1e-9) << c.characteristic << " " << c.position;
        // Only the non-whole cases are checked in reverse, because rounding to a whole value loses
        // the exact position.
        if (!c.whole) {
            EXPECT_EQ(s.ValueToPosition(c.value, g), c.position) << c.characteristic << " " << c.value;
        }
    }
    TSliderScale half;
    half.MinWert = 0;
    half.MaxWert = 200;
    // On 0..200 one pixel is 2 units, so value 2.5 is 1.25 pixels and value 3.5 is 1.75 pixels
    // past Low.
    EXPECT_EQ(half.PositionToValue(11, g), 2);  // 2.0
    EXPECT_EQ(half.ValueToPosition(2.5, g), 11); // 2.5 rounds to 2
    EXPECT_EQ(half.ValueToPosition(3.5, g), 12); // 3.5 rounds to 4
}

TEST(SliderScale, NoDivisionByZeroAndNoLogarithmOutsideTheRange)
{
    // When Low equals High there is no span to divide by. ValueToPosition returns Low and
    // PositionToValue returns 0.
    TSliderGeometry none; // a slider too small to have a track
    none.Low = 30;
    none.High = 30;
    TSliderScale s;
    s.Characteristic = 1;
    EXPECT_EQ(s.ValueToPosition(100, none), 30);
    EXPECT_EQ(s.PositionToValue(30, none), 0);
    TSliderGeometry g;
    g.Low = 10;
    g.High = 110;
    TSliderScale flat;
    // On a flat range every position reads as 5, and any value maps to Low.
    flat.MinWert = flat.MaxWert = 5;
    EXPECT_EQ(flat.PositionToValue(50, g), 5);
    EXPECT_EQ(flat.ValueToPosition(50, g), 10);
    for (int c : {1, 2}) {
        TSliderScale log;
        log.MinWert = 0;
        log.MaxWert = 100;
        log.GanzWert = false;
        log.Characteristic = c;
        // The logarithmic characteristics clamp out-of-range values: -1000 and NaN go to Low (10),
        // and 1e300 goes to High (110).
        EXPECT_EQ(log.ValueToPosition(-1000, g), 10);
        EXPECT_EQ(log.ValueToPosition(1e300, g), 110);
        EXPECT_EQ(log.ValueToPosition(std::nan(""), g), 10);
    }
}

TEST(SliderScale, StepsAreWholeValuesWhileThereIsMoreThanOnePixelPerUnit)
{
    TSliderGeometry g;
    g.Low = 10;
    g.High = 110;
    TSliderScale coarse; // 0..10 over 100 pixels
    coarse.MinWert = 0;
    coarse.MaxWert = 10;
    // On 0..10 over 100 pixels, one unit is 10 pixels, so a step from 10 goes to 20, and a step at
    // High stays at 110.
    EXPECT_EQ(coarse.Step(10, 1, g), 20);
    EXPECT_EQ(coarse.Step(110, 1, g), 110);
    TSliderScale fine; // 0..255: one pixel per step
    // With fewer than one pixel per unit, a step moves one pixel. Stepping down at Low stays at
    // 10.
    EXPECT_EQ(fine.Step(50, 1, g), 51);
    EXPECT_EQ(fine.Step(10, -1, g), 10);
}

TEST(SliderDrag, ReachingTheMiddleHoldsTheKnobForTenMoves)
{
    TSliderDrag drag;
    drag.Start();
    int c = 90;
    // With the last argument true, the move to 90 is pulled back to 80 and reported as a change.
    EXPECT_TRUE(drag.Move(c, 50, 80, true));
    EXPECT_EQ(c, 80);
    // For the next kHold moves the knob stays put, and each call returns false.
    for (int i = 0; i < TSliderDrag::kHold; ++i) {
        int next = 100;
        EXPECT_FALSE(drag.Move(next, 80, 80, true));
    }
    c = 100;
    EXPECT_TRUE(drag.Move(c, 80, 80, true));
    EXPECT_EQ(c, 100);
    c = 90;
    // With the last argument false, the same move keeps 90.
    EXPECT_TRUE(drag.Move(c, 50, 80, false));
    EXPECT_EQ(c, 90);
}

TEST(SliderScale, TicksAlongTheSlider)
{
    TSliderGeometry g;
    g.Low = 10;
    g.High = 110;
    // Four divisions give five ticks, from High (110) down to Low (10). Every second tick is long,
    // starting with the first.
    const auto ticks = SliderScale::Ticks(1, 4, 1, 2, g, true);
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_EQ(ticks[0].At, 110);
    EXPECT_EQ(ticks[4].At, 10);
    EXPECT_TRUE(ticks[0].Long);
    EXPECT_FALSE(ticks[1].Long);
    EXPECT_TRUE(ticks[2].Long);
    EXPECT_TRUE(SliderScale::Ticks(1, 0, 1, 2, g, true).empty());
    // The middle of two divisions is halfway, 1 + 9 * 0.5 = 5.5. It lies 100 * log10(5.5), about
    // 74 pixels, below High, which gives 36.
    const auto log = SliderScale::Ticks(2, 2, 1, 2, g, true);
    EXPECT_EQ(log[1].At, std::lround(-100 * std::log10(5.5) + 110));
}

TEST(SliderRecord, BothVersionBranchesByteForByte)
{
    using testsupport::Bytes;
    const QByteArray v2 = Bytes({0x80, 0x80, 0x80, 0x00, 0x0F, 0x00, 0x00, 0x80, 0x01, 0x64, 0x00, 0xF6, 0xFF, 0x00,
                                 0x20, 0x00, 0xA0, 0x00, 0x02, 0x05});
    TSliderRecord r;
    // The trailing "x" shows that version 2 reads exactly the record's bytes and leaves the rest
    // in the stream.
    ValueReader reader(v2 + "x");
    r.LoadFromStream(reader, 2);
    EXPECT_EQ(reader.Position(), v2.size());
    EXPECT_EQ(r.MaxWert, 100);
    EXPECT_EQ(r.MinWert, -10);
    EXPECT_FALSE(r.Senkrecht);
    EXPECT_EQ(r.Height, 32);
    EXPECT_EQ(r.Width, 160);
    EXPECT_EQ(r.StartValue, 5);
    EXPECT_EQ(r.Divisions, 20); // not in the record
    r.Characteristic = 1;
    r.ScaleCharacteristic = 2;
    r.Divisions = 10;
    r.FirstLong = 3;
    r.Spacing = 4;
    r.Detent = true;
    // The current form appends the fields that version 2 lacks: the two characteristics, the
    // divisions, the first long tick, the spacing and the detent.
    const QByteArray v3 = v2 + Bytes({0x02, 0x01, 0x02, 0x02, 0x02, 0x0A, 0x02, 0x03, 0x02, 0x04, 0x09});
    QByteArray out;
    ValueWriter w(out);
    r.SaveToStream(w);
    EXPECT_EQ(out, v3);
    TSliderRecord back;
    ValueReader r3(v3);
    // Reading the written bytes as version 41 must give back every field, including the ones set
    // after the version 2 read.
    back.LoadFromStream(r3, 41);
    EXPECT_EQ(back, r);
}

} // namespace
