/*
 * Checks the Windows-1252 codec from both sides. Single bytes must decode to one character and
 * encode back to the same byte, and characters outside the table must encode as '?'. Every
 * assigned byte must survive a round trip, and the pointer-and-size form of Decode must stop at
 * the given size.
 */
#include "core/stream/Win1252.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

// The five byte values the Windows-1252 table leaves unassigned; the round-trip test leaves them
// out of its byte list.
bool Unassigned(int b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

TEST(Win1252, DecodesTheCharactersThatDifferFromLatin1)
{
    struct Case {
        int byte;
        char16_t unicode;
    };
    // Each case is checked both ways: the byte must decode to exactly one character, and that
    // character must encode back to that byte. 0xB5, 0xE4, 0xDF, 0xA0 and 0x41 show that bytes
    // outside 0x80 to 0x9F keep their Latin-1 meaning.
    const Case cases[] = {
        {0x80, u'€'}, {0x8A, u'Š'}, {0x9F, u'Ÿ'}, {0x85, u'…'}, {0x99, u'™'},
        {0xB5, u'µ'}, {0xE4, u'ä'}, {0xDF, u'ß'}, {0xA0, 0x00A0}, {0x41, u'A'},
    };
    for (const Case &c : cases) {
        const QString text = Win1252::Decode(Bytes({c.byte}));
        ASSERT_EQ(text.size(), 1) << c.byte;
        EXPECT_EQ(text[0].unicode(), c.unicode) << "byte 0x" << std::hex << c.byte;
        EXPECT_EQ(Win1252::Encode(text), Bytes({c.byte})) << "byte 0x" << std::hex << c.byte;
    }
}

TEST(Win1252, EncodesUmlautsMicroAndEuroAsSingleBytes)
{
    EXPECT_EQ(Win1252::Encode(QStringLiteral("Größe 5 µA = 3 €")),
              Bytes({'G', 'r', 0xF6, 0xDF, 'e', ' ', '5', ' ', 0xB5, 'A', ' ', '=', ' ', '3', ' ', 0x80}));
}

TEST(Win1252, UnmappableCharactersBecomeQuestionMarks)
{
    // Cyrillic, a C1 control whose place the euro sign takes, and CJK.
    EXPECT_EQ(Win1252::Encode(QStringLiteral("a\u0416b\u0080c\u4E2D")), QByteArray("a?b?c?"));
}

TEST(Win1252, AllAssignedBytesRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (!Unassigned(b))
            all.append(char(b));
    }
    const QString text = Win1252::Decode(all);
    ASSERT_EQ(text.size(), all.size());
    EXPECT_EQ(Win1252::Encode(text), all);
    // No two bytes share a character.
    for (qsizetype i = 0; i < text.size(); ++i)
        EXPECT_EQ(text.indexOf(text[i]), i) << "byte " << int(uchar(all[i]));
}

TEST(Win1252, DecodeOfPointerAndSizeStopsAtSize)
{
    const char data[] = {'\xE4', 'x', '\0', 'y'};
    // The size 3 stops before 'y' but keeps the zero byte, so the result is three characters: ä, x
    // and U+0000, and decoding does not end at a null.
    EXPECT_EQ(Win1252::Decode(data, 3), QString::fromUtf16(u"äx") + QChar(0));
}
