// The records release 3.0 lays out differently, against hand-built bytes:
// each ends where the older layout ends, and a few keep a field of their own
// there (the LED's size, the table's short headings, the plotter's print
// size). Release 4.0 reads every one of them as version 3.
#include "core/model/Iobt.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/ElementRecord.h"
#include "frontpanel/counters/CounterRecord.h"
#include "frontpanel/leds/LedLook.h"
#include "frontpanel/leds/LedRecords.h"
#include "recorders/RecorderRecords.h"
#include "recorders/plotter/PlotterPen.h"
#include "support/TestBauteil.h"
#include "support/TestSupport.h"
#include "support/ComponentRecord.h"
#include <gtest/gtest.h>

namespace {

using testsupport::Bytes;


class RecordLayoutTest : public ::testing::Test {
protected:
    Release::Scoped edition{Release::Release30()};
};

TEST_F(RecordLayoutTest, AComponentRecordEndsAfterThePinFlags)
{
    auto c = MakeBauteil<testsupport::TTestBauteil>(2, 1);
    c->X = 100;
    c->Y = 40;
    c->Input(1).Inverted = true;
    // Record version 0, X, Y, two inputs, one output, not mirrored, the
    // three pin flags; no run-time flag and no label.
    const QByteArray expected = Bytes({2, 0, 2, 100, 2, 40, 2, 2, 2, 1, 8, 8, 9, 8});
    EXPECT_EQ(RecordOf(*c), expected);

    const Release::Scoped later(Release::Release40());
    auto read = MakeBauteil<testsupport::TTestBauteil>();
    ValueReader reader(expected);
    read->LoadFromStream(reader, 3);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read->X, 100);
    EXPECT_EQ(read->InputCount, 2);
    EXPECT_TRUE(read->Input(1).Inverted);
    EXPECT_FALSE(read->RunTimeAdjustable);
    // Written by release 4.0 the label and run-time flag follow.
    EXPECT_GT(RecordOf(*read).size(), expected.size());
}

TEST_F(RecordLayoutTest, TheElementBaseRecordEndsAfterTheRunTimeFlag)
{
    TElementBaseRecord r;
    r.ZOrder = 3;
    r.PageNumber = 1;
    r.Width = 40;
    r.Height = 20;
    r.Hint = QStringLiteral("Hi");
    r.RunTimeEditable = true;
    QByteArray bytes;
    ValueWriter writer(bytes);
    r.SaveToStream(writer, {});
    // ZOrder 3, not transparent, page 1 - 10000 = -9999 (Int16), width and
    // height raw, the hint, the run-time flag; no frame, colours or hotkeys.
    EXPECT_EQ(bytes, Bytes({2, 3, 8, 3, 0xF1, 0xD8, 40, 0, 20, 0, 6, 2, 'H', 'i', 9}));
}

TEST_F(RecordLayoutTest, TheLedKeepsItsSizeInField4AndEndsAfterColour3)
{
    TLedRecord r;
    r.Farbe1 = 0x00FF00;
    r.Frame = 0x112233;
    const LedLook::OldLook old = LedLook::ToOldSize(1, QSize(10, 20));
    EXPECT_EQ(old.figure, 1); // an upright bar
    EXPECT_EQ(old.size, 20);
    r.Stil = old.figure;
    r.OldSize = old.size;
    EXPECT_EQ(RecordOf(r), Bytes({0x00, 0xFF, 0x00, 0x00, 0x33, 0x22, 0x11, 0x00, 1, 20, 0, 0xFF, 0x00, 0x00, 0x00,
                                 0xFF, 0xFF, 0x00, 0x00}));

    // Release 4.0 makes the upright bar a square 10 x 20 again.
    const LedLook::Legacy back = LedLook::FromOldSize(r.Stil, r.OldSize);
    EXPECT_EQ(back.size, QSize(10, 20));
    EXPECT_EQ(back.figure, 1);
}

TEST_F(RecordLayoutTest, LedFiguresOfRelease30)
{
    struct Case {
        int figure;
        QSize size;
        int oldFigure;
        int oldSize;
    } const cases[] = {
        {0, QSize(15, 15), 0, 15},  // round
        {1, QSize(8, 16), 1, 16},   // upright bar
        {1, QSize(16, 8), 2, 16},   // lying bar
        {1, QSize(12, 12), 2, 12},  // a square counts as lying
        {3, QSize(20, 14), 0, 14},  // a triangle, which release 3.0 lacks: round
    };
    for (const Case &c : cases) {
        const LedLook::OldLook old = LedLook::ToOldSize(c.figure, c.size);
        EXPECT_EQ(old.figure, c.oldFigure) << c.figure;
        EXPECT_EQ(old.size, c.oldSize) << c.figure;
    }
}

TEST_F(RecordLayoutTest, TheCounterEndsAfterItsWidth)
{
    TCounterRecord r;
    r.Digits = 4;
    r.StartValue = 258;
    r.Height = 34;
    r.Width = 100;
    EXPECT_EQ(RecordOf(r), Bytes({4, 0, 2, 1, 0, 0, 34, 0, 100, 0}));
}

TEST_F(RecordLayoutTest, TheTableWritesShortHeadingsAndEndsThere)
{
    TableRecord t;
    t.height = 134;
    t.textColour = 0;
    t.backgroundColour = 0xFFFFFF;
    t.channels = 2;
    t.headings = QStringList({QStringLiteral("U1"), QStringLiteral("Strom")});
    QByteArray bytes;
    ValueWriter writer(bytes);
    t.Write(writer);
    EXPECT_EQ(bytes, Bytes({134, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 2, 0, 2, 'U', '1', 0, 0, 4, 'S', 't', 'r', 'o'}));

    const Release::Scoped later(Release::Release40());
    TableRecord read;
    ValueReader reader(bytes);
    read.Read(reader, 3);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.headings, QStringList({QStringLiteral("U1"), QStringLiteral("Stro")}));
}

TEST_F(RecordLayoutTest, TheRecorderRecordsEndWhereRelease30Ends)
{
    YtRecorderRecord yt;
    yt.unit = QStringLiteral("V");
    QByteArray ytBytes;
    {
        ValueWriter writer(ytBytes);
        yt.Write(writer);
    }
    // Width, height, sample period, low, high, unit (1 + 10), soft scroll,
    // time base: fields 1 to 8.
    EXPECT_EQ(ytBytes.size(), 2 + 2 + 6 + 6 + 6 + 11 + 1 + 2);

    TPlotterRecord plotter;
    plotter.printSizePercent = 75;
    QByteArray plotterBytes;
    {
        ValueWriter writer(plotterBytes);
        plotter.Write(writer);
    }
    // The print size (Integer 75) stands between the export format and the
    // four label flags, and the record ends after them.
    EXPECT_EQ(plotterBytes.right(6), Bytes({2, 75, 9, 9, 9, 9}));
    const Release::Scoped later(Release::Release40());
    TPlotterRecord read;
    ValueReader reader(plotterBytes);
    read.Read(reader, 3);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.printSizePercent, 75);
}

} // namespace
