/*
 * Checks the LED look's colour choice and sizes, the LED bar's zones, lit lamps, decay and peak
 * hold, its percent and rectangle arithmetic, the luminous bar's pixel mapping and ticks, and how
 * an LED record reads its font height. Each test builds its objects fresh, so no state passes
 * between tests. The bar tests first call SetPercent(0, true, true) so that each case starts from
 * an empty bar before the value under test is set.
 */
#include "frontpanel/leds/LedBarLevels.h"
#include "frontpanel/leds/LedLook.h"
#include "frontpanel/leds/LedRecords.h"
#include "core/stream/ValueStream.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(LedLookTest, CurrentColourByKindAndState)
{
    LedLook::State s;
    // A default state shows kDark; switching it on gives 0x00FF00, and duoStatus 2 and 3 pick
    // 0x0000FF and 0x00FFFF. A status clamped from 7 shows dark again.
    EXPECT_EQ(LedLook::CurrentColor(s), LedLook::kDark);
    s.on = true;
    EXPECT_EQ(LedLook::CurrentColor(s), 0x00FF00u);
    s.duoStatus = 2;
    EXPECT_EQ(LedLook::CurrentColor(s), 0x0000FFu);
    s.duoStatus = 3;
    EXPECT_EQ(LedLook::CurrentColor(s), 0x00FFFFu);
    s.duoStatus = LedLook::ClampDuoStatus(7);
    EXPECT_EQ(LedLook::CurrentColor(s), LedLook::kDark);
    s.on = false;
    // With isRGB set, the stored rgb value is returned even though on is false.
    s.isRGB = true;
    s.rgb = 0x123456;
    EXPECT_EQ(LedLook::CurrentColor(s), 0x123456u);
    // Old size code 1 gives a 10 x 20 rectangle and code 2 the same rectangle turned, 20 x 10,
    // with figure 1.
    EXPECT_EQ(LedLook::FromOldSize(1, 20).size, QSize(10, 20));
    EXPECT_EQ(LedLook::FromOldSize(2, 20).size, QSize(20, 10));
    EXPECT_EQ(LedLook::FromOldSize(2, 20).figure, 1);
    // Levels below zero and NaN give channel 0, levels above the top give 255, and 2.5 lands
    // mid-range at 128.
    EXPECT_EQ(LedLook::ChannelOfLevel(-1), 0);
    EXPECT_EQ(LedLook::ChannelOfLevel(2.5), 128);
    EXPECT_EQ(LedLook::ChannelOfLevel(7), 255);
    EXPECT_EQ(LedLook::ChannelOfLevel(std::nan("")), 0);
}

TEST(LedBarTest, ZoneColoursOfTenLeds)
{
    LedBarLevels bar;
    const LedBarLevels::Zones z;
    // On a ten-LED bar, LEDs 10 to 7 take colour1, 6 and 5 colour2, 4 and 3 colour3, and 2 and 1
    // colour4.
    for (int i = 10; i >= 7; --i)
        EXPECT_EQ(bar.ZoneColour(i), z.colour1) << i;
    EXPECT_EQ(bar.ZoneColour(6), z.colour2);
    EXPECT_EQ(bar.ZoneColour(5), z.colour2);
    EXPECT_EQ(bar.ZoneColour(4), z.colour3);
    EXPECT_EQ(bar.ZoneColour(3), z.colour3);
    EXPECT_EQ(bar.ZoneColour(2), z.colour4);
    EXPECT_EQ(bar.ZoneColour(1), z.colour4);
    // SetCount keeps the count between 3 and 50: asking for 2 gives 3 and asking for 80 gives 50.
    bar.SetCount(2, z);
    EXPECT_EQ(bar.Count(), 3);
    bar.SetCount(80, z);
    EXPECT_EQ(bar.Count(), 50);
}

TEST(LedBarTest, LampsLitPerValue)
{
    struct Case {
        double value;
        bool dot;
        int target;
        // LED 1 is the top of the bar. The target level is the topmost lit LED, and 11 means none
        // is lit. In these cases the number of lit LEDs is the percent divided by ten and rounded
        // up: 25 lights 3, 75 lights 8, and 91 lights all 10. Dot mode lights only the target LED.
        const char *lit; // LEDs 1..10
    } const cases[] = {
        {50, false, 6, "0000011111"},  {25, false, 8, "0000000111"},  {75, false, 3, "0011111111"},
        {91, false, 1, "1111111111"},  {100, false, 1, "1111111111"}, {0, false, 11, "0000000000"},
        {100, true, 1, "1000000000"},  {0, true, 11, "0000000000"},   {-1e8, false, 11, "0000000000"},
    };
    for (const Case &c : cases) {
        LedBarLevels bar;
        bar.DotMode = c.dot;
        bar.PeakHold = false;
        // The third argument true makes the bar show the value at once, without decaying toward
        // it.
        bar.SetPercent(0, true, true); // as a run starts: empty at once
        bar.SetPercent(BarPercent(c.value, 0, 100), true, true);
        EXPECT_EQ(bar.TargetLevel(), c.target) << c.value;
        QString lit;
        for (int i = 1; i <= 10; ++i)
            lit += bar.Lit(i) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(lit, QLatin1String(c.lit)) << c.value << " dot " << c.dot;
    }
}

TEST(LedBarTest, DecayFallsATenthOfTheDistancePerTickAndPeakHolds)
{
    LedBarLevels bar;
    bar.PeakHold = false;
    bar.SetPercent(0, true, true);
    bar.SetPercent(100, true, true);
    // With false as the third argument, the drop to 0 only sets the target, so the shown level
    // stays at the full bar (1) until ticks move it.
    bar.SetPercent(0, true, false);
    EXPECT_EQ(bar.ShownLevel(), 1);
    int ticks = 0;
    // Each tick lowers the bar by one LED, so going from 1 to 11 takes ten ticks. The cap of 50
    // ticks stops the loop if it never reaches 11.
    while (bar.ShownLevel() != 11 && ticks < 50) {
        bar.DecayTick();
        ++ticks;
        EXPECT_EQ(bar.ShownLevel(), 1 + ticks);
    }
    EXPECT_EQ(ticks, 10);

    LedBarLevels peak; // peak hold on
    peak.SetPercent(0, true, true);
    peak.SetPercent(80, true, true);                     // level 3
    // With peak hold on, LED 3 stays lit as the peak of the earlier 80 percent, while LEDs 4 to 7
    // go dark and the new level 8 is lit.
    const auto changed = peak.SetPercent(30, true, true); // level 8
    EXPECT_TRUE(peak.Lit(3));
    EXPECT_FALSE(peak.Lit(4));
    EXPECT_TRUE(peak.Lit(8));
    EXPECT_FALSE(changed.empty());
    // At 50 percent the level is 6, the peak moves there, and LED 3 goes dark.
    peak.SetPercent(50, true, true); // rise to 6 moves the peak
    EXPECT_EQ(peak.PeakLevel(), 6);
    EXPECT_FALSE(peak.Lit(3));
}

TEST(LedBarTest, ANewBarLightsFullAtItsFirstDecayTick)
{
    LedBarLevels bar;
    // A new bar starts dark, and its first DecayTick lights every LED from 1 to 10.
    EXPECT_FALSE(bar.Lit(1));
    bar.DecayTick();
    EXPECT_TRUE(bar.Lit(1));
    EXPECT_TRUE(bar.Lit(10));
}

TEST(LedBarTest, PercentOfBrokenRangesAndValuesIsZero)
{
    // An empty range (3 to 3) and a NaN value or end give 0. Infinite and huge values clamp to 100
    // or 0.
    EXPECT_EQ(BarPercent(5, 3, 3), 0);
    EXPECT_EQ(BarPercent(std::nanl(""), 0, 100), 0);
    EXPECT_EQ(BarPercent(1e300L, 0, 100), 100);
    EXPECT_EQ(BarPercent(-1e300L, 0, 100), 0);
    EXPECT_EQ(BarPercent(std::numeric_limits<long double>::infinity(), 0, 100), 100);
    EXPECT_EQ(BarPercent(52.5, 0, 100), 52); // half to even
    EXPECT_EQ(BarPercent(5, 0, std::nan("")), 0);
}

TEST(LedBarTest, LedRectanglesPerOrientation)
{
    // 16 x 160, inset 0, 10 LEDs, gap 2, circles: s = trunc(142 / 10) = 14, m = 1.
    EXPECT_EQ(LedBarRect(1, 10, 2, 0, 0, 0, 16, 160), QRect(QPoint(1, 1), QPoint(14, 14)));
    // With 1 as the fourth argument, LED 1 moves to the far end. It sits nine steps down, and each
    // step is the LED size 14 plus the gap 2, which makes 16 pixels.
    EXPECT_EQ(LedBarRect(1, 10, 2, 1, 0, 0, 16, 160).top(), 1 + 9 * 16);
    // On a horizontal 160 x 16 bar, 2 as the fourth argument puts LED 1 at the right end (x 145 to
    // 158), while 3 puts it at the left edge.
    EXPECT_EQ(LedBarRect(1, 10, 2, 2, 1, 0, 160, 16), QRect(QPoint(145, 0), QPoint(158, 15)));
    EXPECT_EQ(LedBarRect(1, 10, 2, 3, 1, 0, 160, 16).left(), 1);
}

TEST(LuminousBarTest, LevelPixelsAndTicks)
{
    using namespace LuminousBar;
    // 16 x 161, inset 1: length 161 - 4 = 157.
    EXPECT_EQ(LevelPixel(100, 0, 1, 161), 2);
    // Value 0 lies at the far end, 2 + 157 = 159. With orientation 1 the mapping reverses, and
    // with 2 the value 50 lands at 2 + 78, since half of 157 is 78.5.
    EXPECT_EQ(LevelPixel(0, 0, 1, 161), 2 + 157);
    EXPECT_EQ(LevelPixel(0, 1, 1, 161), 2);
    EXPECT_EQ(LevelPixel(50, 2, 1, 161), 2 + 78);
    // A rise moves a tenth of the 100-pixel distance, from 100 to 90. From 5 toward 100 the fall
    // moves 9.5 and lands on 14. From 99 toward 100 the move still reaches the target.
    EXPECT_EQ(Tick(100, 0, 0, true), 90);  // rise, up: toward smaller pixels
    EXPECT_EQ(Tick(100, 0, 0, false), 100); // the fall timer does nothing on a rise
    EXPECT_EQ(Tick(5, 100, 0, false), 14);
    EXPECT_EQ(Tick(99, 100, 1, true), 100);
    EXPECT_EQ(SnapLength(163), 161);
}

// A damaged record may carry a font height with no positive counterpart;
// it reads as the largest size, as any other huge height does.
TEST(LedRecordTest, FontHeightsOfEveryMagnitudeReadWithinBounds)
{
    // Negative heights read as their size, 0 reads as 1, and any height beyond the largest size,
    // including int32 min, reads as 400.
    struct Case {
        int32_t height;
        int size;
    } const cases[] = {{-12, 12}, {12, 12}, {0, 1}, {-100000, 400}, {std::numeric_limits<int32_t>::min(), 400},
                       {std::numeric_limits<int32_t>::max(), 400}};
    for (const Case &c : cases) {
        // A current record of a fresh LED with the height in question.
        const TLedRecord written;
        QByteArray tail;
        ValueWriter t(tail);
        t.WriteInteger(c.height);
        t.WriteBoolean(false);
        t.WriteBoolean(false);
        t.WriteBoolean(false);
        t.WriteBoolean(false);
        t.WriteInteger(int32_t(written.FontColor));
        QByteArray head;
        ValueWriter h(head);
        h.WriteRawU32(written.Farbe1);
        h.WriteRawU32(written.Frame);
        h.WriteRawU8(uint8_t(written.Stil));
        // A raw 16-bit zero sits between Stil and Farbe2 in the head, and the reader must skip it
        // to stay aligned.
        h.WriteRawI16(0);
        h.WriteRawU32(written.Farbe2);
        h.WriteRawU32(written.Farbe3);
        h.WriteString(written.Text);
        h.WriteString(written.FontName);
        TLedRecord read;
        // The head's raw fields come first, then the tail's encoded values. Read with version 41,
        // these bytes form the current record layout.
        ValueReader r(head + tail);
        read.LoadFromStream(r, 41);
        EXPECT_EQ(read.FontSize, c.size) << c.height;
    }
}
