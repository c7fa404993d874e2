// The byte-sequence syntax of the COM components, its preview and the range
// labels of the number format.
#include "core/text/Sprachen.h"
#include "hardware/HexFkt.h"
#include <gtest/gtest.h>

namespace {

// Each case pairs a text with the bytes it should parse to.
TEST(HexFkt, ParseByteSequenceTable)
{
    const struct {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        {"\"AB\" 13 $0a", QByteArray("\x41\x42\x0D\x0A")},
        {"$1FF", QByteArray("\x1F")},
        {"300", QByteArray(1, '\0')},
        {"12a", QByteArray("\x0C")},
        {"\"abc", QByteArray("abc")},
        {"", QByteArray()},
        {"   ", QByteArray()},
        {"$ $zz", QByteArray(2, '\0')},
        {"\"a b\"\"c\"7", QByteArray("a bc\x07")},
        {"255 256", QByteArray("\xFF\x00", 2)},
        {"\"\xC3\xA4\xE2\x82\xAC\"", QByteArray("\xE4\x80")}, // ä and € in the files' code page
    };
    // Comparing hex dumps shows both sequences byte by byte on failure; the text is added to the
    // message.
    for (const auto &c : cases)
        EXPECT_EQ(Hex_Fkt::ParseByteSequence(QString::fromUtf8(c.text)).toHex(' '), c.bytes.toHex(' ')) << c.text;
}

// The 255-byte cap holds for one long quoted string as well as for many separate tokens.
TEST(HexFkt, LongTextsStopAt255Bytes)
{
    const QString text = QStringLiteral("\"") + QString(300, QLatin1Char('x')) + QStringLiteral("\" 1 2");
    EXPECT_EQ(Hex_Fkt::ParseByteSequence(text).size(), 255);
    QString many;
    for (int i = 0; i < 400; ++i)
        many += QStringLiteral("$41 ");
    EXPECT_EQ(Hex_Fkt::ParseByteSequence(many).size(), 255);
}

TEST(HexFkt, ByteHelpersAndPreview)
{
    // The expected values show that characters which are not digits in the input do not make the
    // result fail.
    EXPECT_EQ(Hex_Fkt::HexToByte(QStringLiteral("xx7z")), 7);
    EXPECT_EQ(Hex_Fkt::HexToByte(QStringLiteral("-")), 0);
    EXPECT_EQ(Hex_Fkt::DecToByte(QStringLiteral("99999999999999999999")), 0);
    EXPECT_EQ(Hex_Fkt::HiNibble(0xA5), 0x0A);
    EXPECT_EQ(Hex_Fkt::LoNibble(0xA5), 0x05);
    EXPECT_EQ(Hex_Fkt::PreviewLine(QByteArray("\x0d\xff", 2)), QStringLiteral(" 0D FF"));
    EXPECT_TRUE(Hex_Fkt::PreviewLine({}).isEmpty());
}

TEST(HexFkt, FormatRangeTexts)
{
    Sprachen::SetLanguageIndex(0);
    // FormatRange returns an optional pair of lower and upper labels.
    auto r = Hex_Fkt::FormatRange(1, 3, 0, 4);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, QStringLiteral("von  +/- 0001"));
    EXPECT_EQ(r->second, QStringLiteral("bis    +/- 999,"));
    r = Hex_Fkt::FormatRange(1 | 2, 4, 2, 4);
    EXPECT_EQ(r->first, QStringLiteral("von  +/- 0,01"));
    EXPECT_EQ(r->second, QStringLiteral("bis    +/- 9999,99"));
    r = Hex_Fkt::FormatRange(4, 4, 2, 4);
    EXPECT_EQ(r->first, QStringLiteral("von  +/- 0,001"));
    EXPECT_EQ(r->second, QStringLiteral("bis    +/- 9999"));
    r = Hex_Fkt::FormatRange(8, 4, 2, 4);
    EXPECT_EQ(r->first, QStringLiteral("-1.234567890E+/-99"));
    // This combination yields no labels at all.
    EXPECT_FALSE(Hex_Fkt::FormatRange(2, 4, 2, 4));
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(Hex_Fkt::FormatRange(4, 4, 2, 2)->second, QStringLiteral("to    +/- 99"));
    // Restores language index 0, the one this test started with.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
