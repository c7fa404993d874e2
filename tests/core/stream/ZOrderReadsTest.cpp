// The z-orders an open read, renumbered in the bytes read: each tagged
// integer is written again in the size its new number takes, the bytes
// around it stay. A mark belongs to the open it was taken in.
#include "core/stream/ValueStream.h"
#include "core/stream/ZOrderReads.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

TEST(ZOrderReads, NumbersReplaceTheIntegersWhereTheyWereRead)
{
    // Int8 5, a string "ab", Int16 300, Int32 70000, Int8 7.
    const QByteArray read =
        Bytes({0x02, 0x05, 0x06, 0x02, 'a', 'b', 0x03, 0x2C, 0x01, 0x04, 0x70, 0x11, 0x01, 0x00, 0x02, 0x07});
    // The last integer keeps its number: nothing asks for it.
    EXPECT_EQ(ZOrderReads::Renumbered(read, {{6, 2}, {0, 1}, {9, 200}}),
              Bytes({0x02, 0x01, 0x06, 0x02, 'a', 'b', 0x02, 0x02, 0x03, 0xC8, 0x00, 0x02, 0x07}));
    // Places that hold no integer, or lie outside the bytes, leave them.
    const QByteArray text = Bytes({0x06, 0x01, 'x', 0x02});
    EXPECT_EQ(ZOrderReads::Renumbered(text, {{0, 1}, {3, 1}, {-1, 1}, {40, 1}}), text);
}

TEST(ZOrderReads, AMarkBelongsToTheOpenItWasTakenIn)
{
    const QByteArray bytes = Bytes({0x06, 0x01, 'x', 0x02, 0x05});
    ValueReader reader(bytes);
    reader.ReadString();
    const ZOrderReads::Mark outside = ZOrderReads::MarkAt(reader);
    EXPECT_EQ(outside.position, -1);
    ZOrderReads::Mark first, inner;
    {
        const ZOrderReads::Noted open;
        first = ZOrderReads::MarkAt(reader);
        EXPECT_EQ(first.position, 3);
        EXPECT_TRUE(open.Holds(first));
        EXPECT_FALSE(open.Holds(outside));
        {
            const ZOrderReads::Noted nested;
            inner = ZOrderReads::MarkAt(reader);
            EXPECT_TRUE(nested.Holds(inner));
            EXPECT_FALSE(nested.Holds(first));
        }
        EXPECT_FALSE(open.Holds(inner));
        EXPECT_TRUE(open.Holds(ZOrderReads::MarkAt(reader))) << "the outer open again";
    }
    const ZOrderReads::Noted later;
    EXPECT_FALSE(later.Holds(first)) << "a later open holds no mark of an earlier one";
}

} // namespace
