#include "components/logic/BT_Decoder.h"
#include "core/text/Sprachen.h"
#include "WordTestSupport.h"
#include <gtest/gtest.h>

namespace {

// The segment table: a b c d e f g per word.
const char *const kSegments[16] = {
    "1111110", "0110000", "1101101", "1111001", "0110011", "1011011", "1011111", "1110000",
    "1111111", "1111011", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000",
};

// Segments as lit on the outputs: output 6 is a, output 0 is g.
std::string Lit(const TIOBauteil &c)
{
    std::string s;
    for (int out = 6; out >= 0; --out)
        s += OutputHigh(c, out) ? '1' : '0';
    return s;
}

TEST(Seg7Decoder, SegmentTable)
{
    auto c = MakeRegistered<TBTSeg7Decoder>(QStringLiteral("TBTSeg7Decoder"));
    InputDriver in(*c);
    c->SimStart();
    EXPECT_EQ(Lit(*c), "1111111"); // before the first step every output is HIGH
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 9, 0}) {
        SCOPED_TRACE(v);
        in.SetWord(0, 4, v);
        c->Calculate();
        EXPECT_EQ(Lit(*c), kSegments[v]);
    }
}

TEST(Seg7Decoder, WritesOnlyWhenTheWordChanges)
{
    auto c = MakeRegistered<TBTSeg7Decoder>(QStringLiteral("TBTSeg7Decoder"));
    InputDriver in(*c);
    c->SimStart();
    // Open inputs read 15: the digit is blanked in the first step.
    c->Calculate();
    EXPECT_EQ(Lit(*c), "0000000");
    in.SetWord(0, 4, 8);
    c->Calculate();
    c->Output(6).Value = 0; // overwritten from outside
    c->Calculate();
    EXPECT_FALSE(OutputHigh(*c, 6));
    // An inverted output is active LOW.
    c->Output(0).Inverted = true;
    in.SetWord(0, 4, 7);
    c->Calculate();
    EXPECT_TRUE(OutputHigh(*c, 0)); // g is off for 7
    EXPECT_EQ(c->Output(0).Name, QStringLiteral("g"));
    EXPECT_EQ(c->Output(6).Name, QStringLiteral("a"));
    EXPECT_EQ(c->Input(0).Name, QStringLiteral("S0"));
    // After a run every segment is lit again.
    c->SimStop();
    EXPECT_EQ(Lit(*c).substr(0, 6), "111111");
}

TEST(BcdDecoder, OneOfTen)
{
    auto c = MakeRegistered<TBTBCDDekoder>(QStringLiteral("TBTBCDDekoder"));
    InputDriver in(*c);
    c->SimStart();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(OutputHigh(*c, i));
    EXPECT_EQ(c->Output(0).Name, QStringLiteral("D9"));
    EXPECT_EQ(c->Output(9).Name, QStringLiteral("D0"));
    EXPECT_EQ(c->Input(3).Name, QStringLiteral("B3"));
    c->Calculate(); // open inputs: 15 drives nothing
    EXPECT_EQ(OutputWord(*c, 0, 10), 0);
    for (int v = 0; v < 16; ++v) {
        in.SetWord(0, 4, v);
        c->Calculate();
        EXPECT_EQ(OutputWord(*c, 0, 10), v < 10 ? 1 << v : 0) << v;
    }
}

TEST(Decoders, ClassConstants)
{
    auto bcd = MakeRegistered<TBTBCDDekoder>(QStringLiteral("TBTBCDDekoder"));
    auto seg = MakeRegistered<TBTSeg7Decoder>(QStringLiteral("TBTSeg7Decoder"));
    EXPECT_EQ(bcd->Praefix, QStringLiteral("BCD"));
    EXPECT_EQ(bcd->HelpId, 18350);
    EXPECT_EQ(seg->Praefix, QStringLiteral("7SDEC"));
    EXPECT_EQ(seg->HelpId, 18355);
    const char *bcdNames[] = {"BCD-Dekoder", "BCD Decoder", "Décodeur BCD"};
    const char *segNames[] = {"7-Segment-\rDekoder", "7-Segment\rDecoder", "Décodeur\r7 segments"};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        EXPECT_EQ(bcd->BiboName(), QString::fromUtf8(bcdNames[language]));
        EXPECT_EQ(seg->BiboName(), QString::fromUtf8(segNames[language]));
    }
    Sprachen::SetLanguageIndex(0);
}

} // namespace
