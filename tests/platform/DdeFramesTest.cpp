// The frames of the DDE bus between instances: bytes of a message, pieces of
// a stream, and the broken frames after which a connection is closed.
#include "platform/DdeFrames.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

using testsupport::Bytes;

// Encode writes a 4-byte big-endian frame length, then for each field a 4-byte big-endian length
// and its UTF-8 bytes; "ä" is C3 A4, so 4+4+4+2 gives 14.
TEST(DdeFrames, BytesAndPieces)
{
    // Frame length 14: "DATA" (4 + 4 bytes) and "ä" (4 + 2 bytes).
    const QByteArray frame = DdeFrames::Encode({QStringLiteral("DATA"), QStringLiteral("ä")});
    EXPECT_EQ(frame, Bytes({0, 0, 0, 14, 0, 0, 0, 4, 'D', 'A', 'T', 'A', 0, 0, 0, 2, 0xC3, 0xA4}));
    const QByteArray stream = frame + DdeFrames::Encode({QStringLiteral("ACK")}) +
                              DdeFrames::Encode({QStringLiteral("DATA"), QStringLiteral("i"), QString()});
    // Pieces of 1 and 3 bytes cut through headers, 18 is exactly the first frame, and 100 is more
    // than the whole stream. The Reader must keep partial frames across Feed calls and report each
    // message once.
    for (int piece : {1, 3, 18, 100}) {
        DdeFrames::Reader reader;
        std::vector<QStringList> got;
        for (qsizetype pos = 0; pos < stream.size(); pos += piece)
            ASSERT_TRUE(reader.Feed(stream.mid(pos, piece), [&](const QStringList &m) { got.push_back(m); }));
        ASSERT_EQ(got.size(), 3u) << piece;
        EXPECT_EQ(got[0], (QStringList{QStringLiteral("DATA"), QStringLiteral("ä")}));
        // The empty last field is kept as an empty string, not dropped.
        EXPECT_EQ(got[2], (QStringList{QStringLiteral("DATA"), QStringLiteral("i"), QString()}));
    }
}

TEST(DdeFrames, BrokenFramesBreakTheStream)
{
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"frame beyond the limit", Bytes({0x7F, 0xFF, 0xFF, 0xFF})},
        {"field longer than its frame", Bytes({0, 0, 0, 5, 0, 0, 0, 9, 'x'})},
        {"field length cut", Bytes({0, 0, 0, 2, 0, 0})},
        {"empty frame", Bytes({0, 0, 0, 0})},
        {"too many fields", [] {
             QStringList many;
             // Counting to kMaxFields inclusive makes one field more than the limit.
             for (int i = 0; i <= DdeFrames::kMaxFields; ++i)
                 many << QStringLiteral("f");
             return DdeFrames::Encode(many);
         }()},
    };
    // Each broken case is followed by a valid ACK frame. Feed fails and even the ACK is not
    // reported; a later Feed on the same reader fails too, so the reader stays broken.
    for (const auto &c : cases) {
        DdeFrames::Reader reader;
        int messages = 0;
        EXPECT_FALSE(reader.Feed(c.bytes + DdeFrames::Encode({QStringLiteral("ACK")}), [&](const QStringList &) { ++messages; }))
            << c.what;
        EXPECT_EQ(messages, 0) << c.what;
        EXPECT_FALSE(reader.Feed(DdeFrames::Encode({QStringLiteral("ACK")}), [&](const QStringList &) { ++messages; }));
        EXPECT_EQ(messages, 0) << c.what;
    }
}

} // namespace
