// The z-orders an open noted, renumbered in the bytes read: each tagged
// integer is written again in the size its new number takes, the bytes
// around it stay.
#include "core/stream/ZOrderReads.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

TEST(ZOrderReads, ReadsNotedInAScopeAreRenumberedInTheBytes)
{
    // Int8 5, a string "ab", Int16 300, Int32 70000, Int8 7.
    const QByteArray read =
        Bytes({0x02, 0x05, 0x06, 0x02, 'a', 'b', 0x03, 0x2C, 0x01, 0x04, 0x70, 0x11, 0x01, 0x00, 0x02, 0x07});
    const int a = 0, b = 0, c = 0, d = 0;
    std::vector<ZOrderReads::Read> reads;
    {
        ZOrderReads::Noted noted;
        ZOrderReads::Note(0, &a);
        ZOrderReads::Note(6, &b);
        ZOrderReads::Note(9, &c);
        ZOrderReads::Note(14, &d);
        reads = noted.Reads();
    }
    ZOrderReads::Note(2, &a); // outside a scope: not noted
    ASSERT_EQ(reads.size(), 4u);
    const auto numbers = [&](const void *owner) -> std::optional<int32_t> {
        if (owner == &a)
            return 1;
        if (owner == &b)
            return 2;
        if (owner == &c)
            return 200;
        return std::nullopt; // d keeps its number
    };
    EXPECT_EQ(ZOrderReads::Renumbered(read, reads, numbers),
              Bytes({0x02, 0x01, 0x06, 0x02, 'a', 'b', 0x02, 0x02, 0x03, 0xC8, 0x00, 0x02, 0x07}));
}

TEST(ZOrderReads, ReadsThatPointAtNoIntegerLeaveTheBytes)
{
    const QByteArray read = Bytes({0x06, 0x01, 'x', 0x02});
    const int owner = 0;
    const std::vector<ZOrderReads::Read> reads = {{0, &owner}, {3, &owner}, {-1, &owner}, {40, &owner}};
    EXPECT_EQ(ZOrderReads::Renumbered(read, reads, [](const void *) { return std::optional<int32_t>(1); }), read);
}

} // namespace
