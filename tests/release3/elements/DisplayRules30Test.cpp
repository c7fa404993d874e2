// The numeric display's range labels and presets, the seven-segment colours.
#include "release3/elements/displays/DisplayRules30.h"
#include <gtest/gtest.h>

using namespace DisplayRules30;

TEST(DisplayRules30Test, RangeLabels)
{
    // Besides vk and nk, each case holds the flags, a digit count, a unit, a language index and
    // the two expected labels. Index 0 gives "von"/"bis", 1 "from"/"to", 2 "De"/"à".
    const struct {
        unsigned flags;
        int vk, nk, digits;
        const char *unit;
        int language;
        const char *from;
        const char *to;
    } cases[] = {
        {kFloat, 4, 2, 4, "mV", 0, "von  +/- 0,001 mV", "bis    +/- 9999 mV"},
        {kFloat, 4, 2, 2, "V", 1, "from  +/- 0,1 V", "to    +/- 99 V"},
        // Fixed point, leading zeros kept: the comma is last and becomes "1".
        {kFixed, 3, 0, 4, "A", 0, "von  +/- 0001 A", "bis    +/- 999, A"},
        {kFixed, 3, 2, 4, "A", 2, "De  +/- 000,01 A", "à    +/- 999,99 A"},
        {kFixed | kNoLeadingZeros, 3, 2, 4, "", 0, "von  +/- 0,01 ", "bis    +/- 999,99 "},
    };
    // fromUtf8 keeps the "à" of the third language intact, and the spaces inside each expected
    // label are compared exactly.
    for (const auto &c : cases) {
        const RangeLabels r = Range(c.flags, c.vk, c.nk, c.digits, QString::fromUtf8(c.unit), c.language);
        EXPECT_EQ(r.from, QString::fromUtf8(c.from)) << c.from;
        EXPECT_EQ(r.to, QString::fromUtf8(c.to)) << c.to;
    }
}

TEST(DisplayRules30Test, PresetsAndSegmentColours)
{
    // Each Look preset yields its pair of colours, compared as one std::pair.
    EXPECT_EQ(LookColours(Look::LCD), std::make_pair(TColor(0x000000), TColor(0xC0C0C0)));
    EXPECT_EQ(LookColours(Look::LCDLight), std::make_pair(TColor(0x808000), TColor(0x09EAB7)));
    EXPECT_EQ(LookColours(Look::LEDRed), std::make_pair(TColor(0x0000FF), TColor(0x000040)));
    EXPECT_EQ(LookColours(Look::LEDGreen), std::make_pair(TColor(0x00FF00), TColor(0x004000)));
    // lit[i] and unlit[i] are the pair expected for segment item i, and SegmentItem must find i
    // again from the lit colour alone.
    const TColor lit[] = {0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    const TColor unlit[] = {0x808080, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(SegmentColours(i), std::make_pair(lit[i], unlit[i]));
        EXPECT_EQ(SegmentItem(lit[i]), i);
    }
    // A colour outside the lit list gives -1.
    EXPECT_EQ(SegmentItem(0x123456), -1);
}
