/*
 * Checks that ValueWriter stores each integer under the smallest fitting tag and that ValueReader
 * reads them back in order until the end.
 */
#include "core/ValueStream.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;

TEST(ValueStream, IntegerUsesSmallestTag)
{
    QByteArray out;
    ValueWriter w(out);
    w.WriteInteger(-5);
    w.WriteInteger(300);
    w.WriteInteger(70000);
    // 300 is 0x012C, two little-endian bytes after tag 3; 70000 is 0x011170, too big for two
    // bytes, so four follow tag 4.
    EXPECT_EQ(out, Bytes({2, 0xFB, 3, 0x2C, 0x01, 4, 0x70, 0x11, 0x01, 0x00}));
    ValueReader r(out);
    EXPECT_EQ(r.ReadInteger(), -5);
    EXPECT_EQ(r.ReadInteger(), 300);
    EXPECT_EQ(r.ReadInteger(), 70000);
    EXPECT_TRUE(r.AtEnd());
}
