/*
 * Checks the text and drawing helpers of the display elements: SI-prefix auto-ranging, which
 * characters need repainting, LED captions, seven-segment codes and polygons, hex-digit wrapping,
 * and the teletype's line buffer. The teletype test sends control and printable codes through
 * WriteChar one at a time and reads the resulting lines and effects, so the order of its calls
 * matters.
 */
#include "frontpanel/displays/DisplayText.h"
#include "frontpanel/displays/TeletypeText.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(DisplayTextTest, AutoRangePicksTheSiPrefix)
{
    struct Case {
        double value;
        double scaled;
        const char *unit;
    } const cases[] = {
        {0.0042, 4.2, "mV"}, {1500, 1.5, "kV"}, {2e-13, 0, "V"},     {1e-12, 0, "V"},
        {3e-9, 3, "nV"},     {-2e-6, -2, "µV"}, {7, 7, "V"},         {2.5e6, 2.5, "MV"},
        {4e9, 4, "GV"},      {5e-12, 5, "pV"},  {std::nan(""), 0, "V"},
    };
    // AutoRange divides by powers of 1000 and picks a prefix from pico to giga. The expected cases
    // show 1e-12 and below, and NaN, as 0 in the bare unit.
    for (const Case &c : cases) {
        const auto s = DisplayText::AutoRange(c.value, QStringLiteral("V"));
        EXPECT_NEAR(s.value, c.scaled, 1e-9) << c.value;
        EXPECT_EQ(s.unit, QString::fromUtf8(c.unit)) << c.value;
    }
}

TEST(DisplayTextTest, SameLengthRepaintsChangedCharactersOnly)
{
    // The texts differ only at their fifth character, and the result lists position 5, so
    // positions are counted from 1.
    auto r = DisplayText::ChangedCharacters(QStringLiteral("12,34"), QStringLiteral("12,35"));
    EXPECT_FALSE(r.all);
    EXPECT_EQ(r.positions, (std::vector<int>{5}));
    // A change of length repaints the whole text.
    EXPECT_TRUE(DisplayText::ChangedCharacters(QStringLiteral("9,9"), QStringLiteral("10,0")).all);
    EXPECT_EQ(DisplayText::CellX(2, 12, 1), 2 - 6 + 12);
}

TEST(DisplayTextTest, LedCaption)
{
    using DisplayText::LedCaption;
    // The comma becomes a point and a space separates the unit. The third flag adds a trailing
    // space when the unit is the base unit, but not for mV. With the last flag false the caption
    // is six blanks.
    EXPECT_EQ(LedCaption(QStringLiteral("1,25"), QStringLiteral("V"), false, QStringLiteral("V"), true),
              QStringLiteral("1.25 V"));
    EXPECT_EQ(LedCaption(QStringLiteral("1,25"), QStringLiteral("V"), true, QStringLiteral("V"), true),
              QStringLiteral("1.25 V "));
    EXPECT_EQ(LedCaption(QStringLiteral("4,2"), QStringLiteral("mV"), true, QStringLiteral("V"), true),
              QStringLiteral("4.2 mV"));
    EXPECT_EQ(LedCaption(QStringLiteral("1,25"), QStringLiteral("V"), false, QStringLiteral("V"), false),
              QStringLiteral("      "));
}

TEST(DisplayTextTest, SevenSegmentCodesAndPolygons)
{
    // a b c d e f g per digit.
    const char *table[10] = {"1111110", "0110000", "1101101", "1111001", "0110011",
                             "1011011", "1011111", "1110000", "1111111", "1111011"};
    // Builds each digit's mask with segment a in bit 0 through g in bit 6.
    for (int d = 0; d < 10; ++d) {
        int expected = 0;
        for (int s = 0; s < 7; ++s)
            if (table[d][s] == '1')
                expected |= 1 << s;
        EXPECT_EQ(SevenSegment::DigitPattern(d), expected) << d;
    }
    // A value outside 0..9 lights no segment.
    EXPECT_EQ(SevenSegment::DigitPattern(10), 0);
    const auto segs = SevenSegment::SegmentPolygons(20, 30, 5);
    ASSERT_EQ(segs.size(), 7u);
    // Painting order a, f, b, g, e, c, d; the middle hexagon spans y 13..17, x 0..19.
    EXPECT_EQ(segs[3].index, 6);
    int minY = 99, maxY = -1, minX = 99, maxX = -1;
    for (auto [x, y] : segs[3].points) {
        minY = std::min(minY, y), maxY = std::max(maxY, y), minX = std::min(minX, x), maxX = std::max(maxX, x);
    }
    EXPECT_EQ(minY, 13);
    EXPECT_EQ(maxY, 17);
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 19);
    EXPECT_EQ(SevenSegment::DigitText(42, 6), QStringLiteral("000042"));
}

TEST(DisplayTextTest, HexDigitWrapsOneStepAtEitherEnd)
{
    // In hex mode 16 wraps to 0 and -1 to 15. In decimal mode the wrap happens at 10 and -1, but a
    // value already above 9 is left alone.
    EXPECT_EQ(HexDigit::Wrap(16, false), 0);
    EXPECT_EQ(HexDigit::Wrap(-1, false), 15);
    EXPECT_EQ(HexDigit::Wrap(10, true), 0);
    EXPECT_EQ(HexDigit::Wrap(-1, true), 9);
    EXPECT_EQ(HexDigit::Wrap(12, true), 12); // a C stays in decimal mode
    EXPECT_EQ(HexDigit::CharOf(12), QLatin1Char('C'));
    // CharOf gives a null character beyond F. ClampStored forces stored values into 0..15.
    EXPECT_TRUE(HexDigit::CharOf(16).isNull());
    EXPECT_EQ(HexDigit::ClampStored(99), 15);
    EXPECT_EQ(HexDigit::ClampStored(-4), 0);
}

TEST(DisplayTextTest, TeletypeWritesLikeATerminal)
{
    TeletypeText t;
    // H and i fill the first line, 13 starts a new line, and ! goes onto it.
    for (int c : {72, 105, 13, 33})
        t.WriteChar(c);
    EXPECT_EQ(t.Lines(), (QStringList{QStringLiteral("Hi"), QStringLiteral("!")}));
    EXPECT_EQ(t.WriteChar(7), TeletypeText::Effect::Bell);
    // Backspace removes the !. A second backspace on the empty line does nothing, and 10 has no
    // effect either.
    t.WriteChar(8);
    EXPECT_EQ(t.Lines().last(), QString());
    EXPECT_EQ(t.WriteChar(8), TeletypeText::Effect::None);
    EXPECT_EQ(t.WriteChar(10), TeletypeText::Effect::None);
    // Code 18 clears all lines.
    t.WriteChar(18);
    EXPECT_TRUE(t.Lines().isEmpty());
    t.WriteChar(0x80);
    EXPECT_EQ(t.Lines().first(), QString(QChar(0x20AC)));
    // After 600 lines only the newest kMaxLines remain.
    for (int i = 0; i < 600; ++i) {
        t.WriteChar('a' + i % 26);
        t.WriteChar(13);
    }
    EXPECT_EQ(t.Lines().size(), TeletypeText::kMaxLines);
}
