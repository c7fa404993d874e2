/*
 * Checks the project header written to and read from a value stream. The header is five raw bytes:
 * an edition byte, a two-byte code word and a 16-bit version. In a stand-alone container, 59
 * random integers come before it. Header builds the bytes with a seeded generator, so each seed
 * gives fixed output, and the readers are checked on written, hand-built and damaged input.
 */
#include "core/stream/ProjectHeader.h"
#include "core/stream/ValueStream.h"
#include "support/TestSupport.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

// Writes a header into a new buffer; the seed only affects the stand-alone prefix.
QByteArray Header(int version, bool standAlone, quint32 seed = 1)
{
    QByteArray out;
    ValueWriter writer(out);
    QRandomGenerator random(seed);
    WriteProjectHeader(writer, version, standAlone, random);
    return out;
}

} // namespace

TEST(ProjectHeader, FiveRawBytesCarryEditionCodeWordAndVersion)
{
    // The version is written as a little-endian word, so 41 gives 0x29, 0x00 and 3 gives 0x03,
    // 0x00; the first three bytes stay the same.
    EXPECT_EQ(Header(41, false), Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00}));
    EXPECT_EQ(Header(3, false), Bytes({0x02, 0x3E, 0xBC, 0x03, 0x00}));
}

TEST(ProjectHeader, ReaderTakesTheLowByteOfTheVersionWordAndAcceptsAnyHeader)
{
    struct Case {
        QByteArray bytes;
        int version;
    } cases[] = {
        {Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00}), 41},
        {Bytes({0x02, 0x3E, 0xBC, 0x03, 0x00}), 3},
        {Bytes({0x07, 0x00, 0x00, 0x29, 0x01}), 41},   // foreign edition, code word and high byte
        {Bytes({0x00, 0x00, 0x00, 0xFF, 0xFF}), 255},
    };
    // Only the low byte of the version word counts, so 0x29, 0x01 reads as 41. The edition and
    // code word are not checked, and both readers consume all five bytes.
    for (const Case &c : cases) {
        ValueReader reader(c.bytes);
        EXPECT_EQ(ReadProjectHeader(reader, false), c.version);
        EXPECT_TRUE(reader.AtEnd());
        ValueReader library(c.bytes);
        EXPECT_EQ(ReadLibraryHeader(library), c.version);
    }
}

TEST(ProjectHeader, ShortHeaderIsAReadError)
{
    ValueReader reader(Bytes({0x02, 0x3E, 0xBC}));
    EXPECT_THROW(ReadProjectHeader(reader, false), StreamError);
}

// The prefix of a stand-alone container: 59 values 0..29999, each in the
// smallest integer form (tag 2 and a signed byte up to 127, else tag 3 and a
// little-endian 16-bit value), then the header.
TEST(ProjectHeader, StandAlonePrefixHolds59SmallestEncodedRandomIntegers)
{
    int smallSeen = 0;
    int largeSeen = 0;
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const QByteArray bytes = Header(41, true, seed);
        int pos = 0;
        // Each prefix value takes 2 or 3 bytes, so the 59 values fill between 118 and 177 bytes.
        for (int i = 0; i < ProjectHeader::kRandomPrefixCount; ++i) {
            ASSERT_LT(pos + 1, bytes.size());
            const int tag = uint8_t(bytes[pos]);
            if (tag == 2) {
                const int v = int8_t(bytes[pos + 1]);
                EXPECT_GE(v, 0);
                ++smallSeen;
                pos += 2;
            } else {
                ASSERT_EQ(tag, 3) << "at value " << i;
                const int v = int16_t(uint8_t(bytes[pos + 1]) | (uint8_t(bytes[pos + 2]) << 8));
                EXPECT_GE(v, 128) << "a small value must take the one-byte form";
                EXPECT_LE(v, ProjectHeader::kRandomPrefixMax);
                ++largeSeen;
                pos += 3;
            }
        }
        EXPECT_GE(pos, 118);
        EXPECT_LE(pos, 177);
        EXPECT_EQ(bytes.mid(pos), Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00}));

        ValueReader reader(bytes);
        EXPECT_EQ(ReadProjectHeader(reader, true), 41);
        EXPECT_TRUE(reader.AtEnd());
    }
    EXPECT_GT(largeSeen, 0);
    EXPECT_GT(smallSeen, 0) << "values below 128 occur too, in 1180 draws";
    EXPECT_NE(Header(41, true, 1), Header(41, true, 2)) << "the prefix is random";
}

TEST(ProjectHeader, HandBuiltContainerPrefixIsSkippedOnlyWhenAsked)
{
    QByteArray bytes;
    // Tag-2 and tag-3 values alternate, in the forms the writer would emit.
    for (int i = 0; i < ProjectHeader::kRandomPrefixCount; ++i)
        bytes += i % 2 == 0 ? Bytes({0x02, 0x05}) : Bytes({0x03, 0x2F, 0x75}); // 5 and 29999
    bytes += Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00});

    ValueReader container(bytes);
    EXPECT_EQ(ReadProjectHeader(container, true), 41);
    EXPECT_TRUE(container.AtEnd());

    // Without the flag the first prefix bytes are taken for the header.
    ValueReader plain(bytes);
    // Without the flag the bytes 0x02, 0x05, 0x03, 0x2F, 0x75 form the header, and the low version
    // byte is the fourth one, 0x2F.
    EXPECT_EQ(ReadProjectHeader(plain, false), 0x2F);
    ValueReader library(bytes);
    EXPECT_EQ(ReadLibraryHeader(library), 0x2F) << "a library header never has a prefix";
}

TEST(ProjectHeader, PrefixOfSomethingOtherThanIntegersIsAReadError)
{
    // A string value where the prefix expects integers.
    QByteArray bytes = Bytes({0x06, 0x01, 'x'});
    bytes += Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00});
    ValueReader reader(bytes);
    EXPECT_THROW(ReadProjectHeader(reader, true), StreamError);
}
