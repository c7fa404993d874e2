// The element base record in each version branch, against bytes built by
// hand from the record table.
#include "core/text/Hotkey.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/ElementRecord.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::Bytes;

// Page 3, 120 x 40, hint "Hi", run-time editable, border 2, bevel width 3,
// inner lowered, outer raised, background $00112233, frame $8000000F, frame
// follows, background does not; one hotkey 'A' with Ctrl, action 2.
const QByteArray kVersion41 = Bytes({
    0x02, 0x05,                   // ZOrder 5
    0x08,                         // not transparent
    0x03, 0xF3, 0xD8,             // 3 - 10000 = -9997 (Int16)
    0x78, 0x00, 0x28, 0x00,       // 120, 40 raw
    0x06, 0x02, 'H', 'i',         // hint
    0x09,                         // run-time editable
    0x02, 0x02, 0x02, 0x03, 0x02, 0x01, 0x02, 0x02, // border, bevel width, inner, outer
    0x04, 0x33, 0x22, 0x11, 0x00, // background
    0x04, 0x0F, 0x00, 0x00, 0x80, // frame colour
    0x09, 0x08,                   // follow flags
    0x02, 0x41, 0x08, 0x09, 0x08, 0x02, 0x02, // hotkey: 'A', no Shift, Ctrl, no Alt, action 2
});

TElementBaseRecord Sample()
{
    TElementBaseRecord r;
    r.ZOrder = 5;
    r.PageNumber = 3;
    r.Width = 120;
    r.Height = 40;
    r.Hint = QStringLiteral("Hi");
    r.RunTimeEditable = true;
    r.BorderWidth = 2;
    r.BevelWidth = 3;
    r.BevelInner = 1;
    r.BevelOuter = 2;
    r.HintergrundFarbe = 0x00112233;
    r.Color = 0x8000000F;
    r.FrameFollowsPanel = true;
    r.BackgroundFollowsPanel = false;
    return r;
}

struct OneHotkey {
    THotkey key;
    std::vector<THotkey *> list{&key};
};

} // namespace

TEST(ElementRecordTest, WritesAndReadsTheCurrentRecordByteForByte)
{
    OneHotkey h;
    h.key.Key = 'A';
    h.key.Modifiers = Hotkeys::ssCtrl;
    h.key.Action = 2;
    QByteArray out;
    ValueWriter w(out);
    Sample().SaveToStream(w, h.list);
    EXPECT_EQ(out.toHex(' '), kVersion41.toHex(' '));

    OneHotkey back;
    TElementBaseRecord r;
    ValueReader reader(kVersion41);
    EXPECT_TRUE(r.LoadFromStream(reader, 41, back.list));
    EXPECT_EQ(reader.Remaining(), 0);
    EXPECT_EQ(r, Sample());
    EXPECT_EQ(back.key.Key, 'A');
    EXPECT_EQ(back.key.Modifiers, Hotkeys::ssCtrl);
    EXPECT_EQ(back.key.Action, 2);
}

TEST(ElementRecordTest, OlderVersionsEndEarlierAndKeepTheConstructorValues)
{
    // Version 2: z-order and transparency only.
    const QByteArray v2 = Bytes({0x02, 0x07, 0x09});
    TElementBaseRecord r2 = Sample();
    ValueReader reader2(v2);
    EXPECT_FALSE(r2.LoadFromStream(reader2, 2, {}));
    EXPECT_EQ(reader2.Remaining(), 0);
    EXPECT_EQ(r2.ZOrder, 7);
    EXPECT_TRUE(r2.Transparent);
    EXPECT_EQ(r2.PageNumber, 3);

    // Version 39: ends after the run-time editable flag; an old record with
    // a page number of 0 or more has no sizes.
    const QByteArray v39 = Bytes({0x02, 0x01, 0x08, 0x02, 0x02, 0x06, 0x00, 0x08});
    TElementBaseRecord r39 = Sample();
    OneHotkey h;
    h.key.Key = 'Q';
    ValueReader reader39(v39);
    EXPECT_FALSE(r39.LoadFromStream(reader39, 39, h.list));
    EXPECT_EQ(reader39.Remaining(), 0);
    EXPECT_EQ(r39.PageNumber, 2);
    EXPECT_EQ(r39.Width, 120);
    EXPECT_TRUE(r39.Hint.isEmpty());
    EXPECT_EQ(r39.BorderWidth, 2);
    EXPECT_EQ(h.key.Key, 'Q');
}

TEST(ElementRecordTest, PageNumbersAreCappedSoEveryWrittenRecordReadsBack)
{
    for (int page : {0, 9999, 10000, 250000, -5}) {
        TElementBaseRecord r = Sample();
        r.PageNumber = page;
        QByteArray out;
        ValueWriter w(out);
        r.SaveToStream(w, {});
        TElementBaseRecord back;
        ValueReader reader(out);
        EXPECT_TRUE(back.LoadFromStream(reader, 41, {})) << page;
        EXPECT_EQ(reader.Remaining(), 0) << page;
        EXPECT_EQ(back.PageNumber, TElementBaseRecord::ClampPage(page)) << page;
        EXPECT_EQ(back.Width, 120) << page;
    }
}

TEST(ElementRecordTest, DamagedRecordsLeaveTheRecordAndHotkeysUnchanged)
{
    OneHotkey h;
    h.key.Key = 'Z';
    TElementBaseRecord r = Sample();
    const QByteArray cut = kVersion41.left(kVersion41.size() - 2);
    ValueReader reader(cut);
    EXPECT_THROW(r.LoadFromStream(reader, 41, h.list), StreamError);
    EXPECT_EQ(r, Sample());
    EXPECT_EQ(h.key.Key, 'Z');
}

TEST(ElementRecordTest, OutOfRangeFrameValuesAreTakenAsNone)
{
    QByteArray bytes = kVersion41;
    bytes[20] = 0x07; // inner bevel 7
    OneHotkey h;
    TElementBaseRecord r;
    ValueReader reader(bytes);
    r.LoadFromStream(reader, 41, h.list);
    EXPECT_EQ(r.BevelInner, 0);
}
