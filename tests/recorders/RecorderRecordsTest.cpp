#include "recorders/RecorderRecords.h"
#include "core/stream/ValueStream.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

QByteArray Written(const auto &record)
{
    QByteArray out;
    ValueWriter w(out);
    record.Write(w);
    return out;
}

// The raw head of both chart records: 320 x 192, then 6-byte reals.
const QByteArray kSize = Bytes({0x40, 0x01, 0xC0, 0x00});
const QByteArray kHalf = Bytes({0x80, 0, 0, 0, 0, 0});       // 0.5
const QByteArray kMinus10 = Bytes({0x84, 0, 0, 0, 0, 0xA0});
const QByteArray kTen = Bytes({0x84, 0, 0, 0, 0, 0x20});
QByteArray Short10(const char *text)
{
    QByteArray b(11, '\0');
    b[0] = char(qstrlen(text));
    for (int i = 0; text[i]; ++i)
        b[1 + i] = text[i];
    return b;
}
// The chart print settings: offsets 0, slider 120, scale 0.5, no headline,
// colour, centred, no background, default printer, portrait, no comments.
const QByteArray kPrint = Bytes({2, 0, 2, 0, 2, 0, 2, 0, 2, 120, 5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F,
                                 6, 0, 8, 9, 8, 2, 0xFF, 2, 0, 2, 0});

QByteArray YtFixture()
{
    return kSize + kHalf + kMinus10 + kTen + Short10("mV")
           + Bytes({1, 9, 0})                           // soft scrolling, time base 9
           + Bytes({8})                                 // auto-zoom off
           + Bytes({3, 0xFF, 0, 4, 0, 0, 0xFF, 0, 4, 0, 0x80, 0, 0, 4, 0xFF, 0, 0xFF, 0}) // curve colours
           + Bytes({4, 0xC0, 0xC0, 0xC0, 0, 2, 0, 4, 0x80, 0x80, 0x80, 0}) // grid, zero lines, text
           + Bytes({2, 0, 2, 1, 2, 2, 2, 3})            // pen widths
           + Bytes({6, 3, 'r', 'u', 'n', 6, 0, 9, 9})   // prefix "run", no import, overwrite, tool bar
           + Bytes({2, 1})                              // elapsed time
           + kPrint
           + Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40}); // time window 5 s
}

YtRecorderRecord YtExpected()
{
    YtRecorderRecord r;
    r.samplePeriod = 0.5;
    r.timebaseIndex = 9;
    r.penWidths = {0, 1, 2, 3};
    r.exportPrefix = QStringLiteral("run");
    r.overwrite = true;
    r.timeWindow = 5;
    return r;
}

TEST(RecorderRecords, YtRecordAgainstItsBytes)
{
    EXPECT_EQ(Written(YtExpected()), YtFixture());
    YtRecorderRecord r;
    ValueReader in(YtFixture());
    r.Read(in, 41);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(r, YtExpected());
}

TEST(RecorderRecords, YtRecordByVersion)
{
    // Version 40 has no time window; version 3 ends after the time base;
    // version 2 lacked the six shortest time bases.
    QByteArray v40 = YtFixture();
    v40.chop(11);
    YtRecorderRecord r;
    ValueReader in40(v40);
    r.Read(in40, 40);
    EXPECT_TRUE(in40.AtEnd());
    EXPECT_EQ(r.timeWindow, 0);
    EXPECT_EQ(r.exportPrefix, QStringLiteral("run"));

    QByteArray v3 = YtFixture().left(36);
    v3[34] = 3;
    YtRecorderRecord old;
    ValueReader in3(v3);
    old.Read(in3, 3);
    EXPECT_TRUE(in3.AtEnd());
    EXPECT_EQ(old.timebaseIndex, 3);
    ValueReader in2(v3);
    old.Read(in2, 2);
    EXPECT_EQ(old.timebaseIndex, 9); // 1 s
    // Indexes beyond the list are clamped.
    v3[34] = char(0xFF);
    v3[35] = 0x7F;
    ValueReader in3b(v3);
    old.Read(in3b, 3);
    EXPECT_EQ(old.timebaseIndex, 19);
}

TEST(RecorderRecords, DamagedRecordLeavesTheRecordAsItWas)
{
    QByteArray cut = YtFixture();
    cut.chop(20);
    YtRecorderRecord r;
    ValueReader in(cut);
    EXPECT_THROW(r.Read(in, 41), StreamError);
    EXPECT_EQ(r, YtRecorderRecord());
    // A comment-line count beyond the record.
    QByteArray bad = YtFixture();
    bad[bad.size() - 12] = 100;
    ValueReader in2(bad);
    EXPECT_THROW(r.Read(in2, 41), StreamError);
}

TEST(RecorderRecords, XyRecordAgainstItsBytes)
{
    XyRecorderRecord x;
    x.xUnit = QStringLiteral("V");
    const QByteArray bytes = kSize + kMinus10 + kTen + Short10("mA") + kMinus10 + kTen + Short10("V")
                             + Bytes({4, 0xC0, 0xC0, 0xC0, 0, 2, 0, 4, 0x80, 0x80, 0x80, 0}) + kPrint;
    EXPECT_EQ(Written(x), bytes);
    XyRecorderRecord back;
    back.unit.clear();
    ValueReader in(bytes);
    back.Read(in, 40);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back, x);
    // Before version 40 the record ends after the x unit.
    XyRecorderRecord old;
    ValueReader in39(bytes.left(4 + 12 + 11 + 12 + 11));
    old.Read(in39, 39);
    EXPECT_TRUE(in39.AtEnd());
    EXPECT_EQ(old.xUnit, QStringLiteral("V"));
}

TEST(RecorderRecords, TableRecordAgainstItsBytes)
{
    TableRecord t;
    t.channels = 2;
    t.headings = QStringList{QStringLiteral("U"), QStringLiteral("I")};
    t.Normalise();
    t.widths = {60, 60, 70, 80};
    QByteArray format;
    {
        ValueWriter w(format);
        TableRecord::DefaultFormat().SaveToStream(w);
    }
    const QByteArray bytes = Bytes({0xC0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 2, 0})
                             + Bytes({6, 1, 'U', 6, 1, 'I'}) + format + format
                             + Bytes({2, 60, 2, 60, 2, 70, 2, 80})
                             + Bytes({6, 5, 'A', 'r', 'i', 'a', 'l', 2, 0xF5, 4, 0xC0, 0xC0, 0xC0, 0, 6, 0, 6, 0});
    EXPECT_EQ(Written(t), bytes);
    TableRecord back;
    ValueReader in(bytes);
    back.Read(in, 40);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back, t);
}

TEST(RecorderRecords, OlderTableRecordsAndClampedChannels)
{
    // Version 2..39: one 5-byte heading per channel; below 2: always four.
    const QByteArray head = Bytes({0xC0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 2, 0});
    const QByteArray h1 = Bytes({1, 'U', 0, 0, 0}), h2 = Bytes({2, 'I', 'x', 0, 0});
    TableRecord t;
    t.textColour = 0x123456;
    ValueReader v2(head + h1 + h2);
    t.Read(v2, 2);
    EXPECT_TRUE(v2.AtEnd());
    EXPECT_EQ(t.headings, (QStringList{QStringLiteral("U"), QStringLiteral("Ix")}));
    EXPECT_EQ(t.textColour, 0x123456); // negative colour keeps the current one
    EXPECT_EQ(t.backgroundColour, 0);
    EXPECT_EQ(t.widths.size(), 4u);

    TableRecord v1t;
    ValueReader v1(head + h1 + h2 + h1 + h1);
    v1t.Read(v1, 1);
    EXPECT_TRUE(v1.AtEnd());
    EXPECT_EQ(v1t.headings.size(), 2);

    // A channel count beyond 16 is clamped, and the headings follow it.
    QByteArray many = head;
    many[10] = 100;
    QByteArray body = many;
    for (int i = 0; i < 16; ++i)
        body += h1;
    TableRecord m;
    ValueReader vm(body);
    m.Read(vm, 39);
    EXPECT_EQ(m.channels, 16);
    EXPECT_EQ(m.headings.size(), 16);
}

} // namespace
