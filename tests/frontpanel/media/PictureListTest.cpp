/*
 * Checks the picture list's stream form and its index, width and media position arithmetic. Write
 * produces a fixed byte layout that Read turns back into the same names. An empty list writes a
 * marker of its own, and a bad count or a stream that ends early makes Read throw StreamError.
 */
#include "core/stream/ValueStream.h"
#include "frontpanel/media/MediaBackend.h"
#include "frontpanel/media/PictureList.h"
#include <gtest/gtest.h>

TEST(PictureList, RecordFixtureRoundTripAndBadCounts)
{
    QByteArray out;
    ValueWriter w(out);
    PictureList::Write(w, {QStringLiteral("a.bmp"), QStringLiteral("B.JPG")});
    EXPECT_EQ(out.toHex(), QByteArray("0201" "0605612e626d70" "0605422e4a5047"));
    ValueReader r(out);
    EXPECT_EQ(PictureList::Read(r), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("B.JPG")}));
    QByteArray empty;
    ValueWriter we(empty);
    PictureList::Write(we, {});
    EXPECT_EQ(empty.toHex(), QByteArray("02ff"));
    // Each of the three damaged inputs must throw instead of yielding a partial list.
    for (const char *bad : {"02fe", "0400000100", "0201" "0605612e626d70"}) {
        ValueReader rb(QByteArray::fromHex(bad));
        EXPECT_THROW(PictureList::Read(rb), StreamError) << bad;
    }
}

TEST(PictureList, IndexAndWidthArithmetic)
{
    // An index above the count clamps to the count, and -1 passes through unchanged.
    EXPECT_EQ(PictureList::ClampIndex(7, 3), 3);
    EXPECT_EQ(PictureList::ClampIndex(2, 3), 2);
    EXPECT_EQ(PictureList::ClampIndex(-1, 3), -1);
    // The width scales as 400 * 96 / 300 = 128. A zero first size falls back to the last argument,
    // 50.
    EXPECT_EQ(PictureList::WidthForPicture(400, 300, 96, 50), 128);
    EXPECT_EQ(PictureList::WidthForPicture(0, 300, 96, 50), 50);
    // The result is a percentage of the length: 50 percent of 10000 is 5000, 12.5 percent of 10 is
    // 1.25 and gives 1, and a zero length gives 0.
    EXPECT_EQ(MediaPositionOf(50, 10000), 5000);
    EXPECT_EQ(MediaPositionOf(12.5L, 10), 1); // 1.25 rounds to 1
    EXPECT_EQ(MediaPositionOf(50, 0), 0);
}
