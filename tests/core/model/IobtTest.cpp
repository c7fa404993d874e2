/*
 * Tests the pin-carrying component base class through a small test component that takes its input
 * and output counts in the constructor. They cover body size and pin layout, mirroring, bounds,
 * hit testing under a zoomed view, selection, hints, drawing, and the saved record. For the record
 * they check the bytes per release, the round trip, older record versions, library loading and
 * damaged input. MakeBauteil builds each component, and the component lays out its body and pins
 * from its counts. Every geometric expectation is in sheet coordinates.
 */
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/program/Release.h"
#include "core/model/Segment.h"
#include "core/stream/ValueStream.h"
#include "support/TestBauteil.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <vector>

using testsupport::Bytes;
using testsupport::TTestBauteil;

namespace {

// Names its pins itself, one name longer than a pin name may be. It sets
// its counts in its own constructor, where the hooks reach this class.
class TNamedPins : public TTestBauteil {
public:
    // Setting the counts here, rather than after construction, means the overridden naming hooks
    // run while this derived class exists.
    TNamedPins()
    {
        SetInputCount(2);
        SetOutputCount(1);
    }
    void NameInputPins() override
    {
        // The name starts with "$", which marks the pin as a text pin, as the hooks test checks.
        Inputs[0]->SetName(QStringLiteral("$Text"));
        // Guards the second name so the hook still works if the input count ever drops to one.
        if (Inputs.size() > 1)
            Inputs[1]->SetName(QStringLiteral("/Rücksetzen123"));
    }
    void NameOutputPins() override { Outputs[0]->SetName(QStringLiteral("|Q")); }
};

// Installs a release for one test and puts the 4.0 release back afterwards.
class ScopedRelease {
public:
    explicit ScopedRelease(const ReleaseInfo &info) { Release::Install(info); }
    ~ScopedRelease() { Release::Install(Release::Release40()); }
};

// Reduces a pin to its coordinates so that whole pin lists can be compared with EXPECT_EQ. The
// defaulted operator== compares x, then y.
struct PinPos {
    int x;
    int y;
    bool operator==(const PinPos &) const = default;
};

// Copies each pin's X and Y in list order, so a changed order fails the comparison as surely as a
// moved pin.
std::vector<PinPos> Positions(const TIOBauteil::PinList &pins)
{
    std::vector<PinPos> out;
    for (const auto &p : pins)
        out.push_back({p->X, p->Y});
    return out;
}

// Lets gtest print a failing PinPos as (x,y) instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const PinPos &p)
{
    return os << '(' << p.x << ',' << p.y << ')';
}

// Serialises the component into a fresh byte array with the release installed at the time of the
// call.
QByteArray Saved(const TIOBauteil &b)
{
    QByteArray out;
    ValueWriter w(out);
    b.SaveToStream(w);
    return out;
}

} // namespace

TEST(Iobt, ConstructionDefaults)
{
    // The defaults put the body's top-left at (300, 300), and the designator joins the "TST"
    // prefix to the number 0.
    auto b = MakeBauteil<TTestBauteil>();
    EXPECT_EQ(b->X, 300);
    EXPECT_EQ(b->Y, 300);
    EXPECT_EQ(b->Label, QStringLiteral("Testbaustein"));
    EXPECT_EQ(b->Number, 0);
    EXPECT_EQ(b->HelpId, 1000);
    EXPECT_EQ(b->PinGrid, 20);
    EXPECT_FALSE(b->Mirrored);
    EXPECT_FALSE(b->Excluded);
    EXPECT_FALSE(b->RunTimeAdjustable);
    EXPECT_EQ(b->FrontElement, nullptr);
    EXPECT_TRUE(b->FrontClassName.isEmpty());
    EXPECT_EQ(b->Designator(), QStringLiteral("TST0"));
}

TEST(Iobt, ComponentWithoutPins)
{
    auto b = MakeBauteil<TTestBauteil>();
    // The body keeps a width of 100 and a height of 80, which is 40 times one pin row plus one,
    // even though there are no pins.
    EXPECT_EQ(b->Body, (TRect{300, 300, 400, 380}));
    // Grown by 8, and the left side widened by 60 although no pin sits there.
    EXPECT_EQ(b->GetBounds(), (TRect{232, 292, 408, 388}));
    b->SetMirrored(true);
    // With no pins, mirroring leaves the bounds unchanged, so the widened left side is not tied to
    // inputs being present.
    EXPECT_EQ(b->GetBounds(), (TRect{232, 292, 408, 388}));
}

TEST(Iobt, FourInputsThreeOutputs)
{
    auto b = MakeBauteil<TTestBauteil>(4, 3);
    // Moves the component from the default (300, 300) to (100, 100), so the pin coordinates below
    // read as plain offsets.
    b->MoveBy(-200, -200); // X, Y = 100, 100
    // The height is 40 * (4 + 1) = 200. Four inputs need the 100 width, as BodyWidthThresholds
    // shows.
    EXPECT_EQ(b->Body, (TRect{100, 100, 200, 300}));
    // Inputs E0..E3 from the top, offset round(10/5)*20 = 40.
    EXPECT_EQ(Positions(b->Inputs),
              (std::vector<PinPos>{{60, 140}, {60, 180}, {60, 220}, {60, 260}}));
    // Outputs offset round(10/4) = 2 (half to even) * 20; A0 is the lowest.
    EXPECT_EQ(Positions(b->Outputs), (std::vector<PinPos>{{240, 220}, {240, 180}, {240, 140}}));
    // Each pin side adds 60 beyond the 8 margin: 100 - 8 - 60 = 32 on the left and 200 + 8 + 60 =
    // 268 on the right.
    EXPECT_EQ(b->GetBounds(), (TRect{32, 92, 268, 308}));
    // Every pin stub is 40 long, which is why the inputs sit at x 60, 40 left of the body's left
    // edge at 100, and the outputs at 240.
    for (const TIOBauteil::PinList *list : {&b->Inputs, &b->Outputs})
        for (const auto &p : *list)
            EXPECT_EQ(p->Length, 40);
}

TEST(Iobt, MirroringMovesPinsAndBackRestoresThem)
{
    auto b = MakeBauteil<TTestBauteil>(4, 3);
    b->MoveBy(-200, -200);
    const auto inputs = Positions(b->Inputs);
    const auto outputs = Positions(b->Outputs);

    // Mirroring swaps the pin sides but keeps the body where it is, so the bounds stay unchanged
    // while both sides carry pins.
    b->SetMirrored(true);
    // Inputs on the right in reverse order (E3 on top), outputs on the left
    // from the top (A0 on top).
    EXPECT_EQ(Positions(b->Inputs),
              (std::vector<PinPos>{{240, 260}, {240, 220}, {240, 180}, {240, 140}}));
    EXPECT_EQ(Positions(b->Outputs), (std::vector<PinPos>{{60, 140}, {60, 180}, {60, 220}}));
    EXPECT_EQ(b->GetBounds(), (TRect{32, 92, 268, 308}));

    // Mirroring back must rebuild exactly the positions saved before it, not only the sides.
    b->SetMirrored(false);
    EXPECT_EQ(Positions(b->Inputs), inputs);
    EXPECT_EQ(Positions(b->Outputs), outputs);
}

TEST(Iobt, BoundsWidenOnlyThePinSides)
{
    // Each case names the pin counts, the mirror flag, and the expected bounds.
    struct Case {
        int inputs;
        int outputs;
        bool mirrored;
        TRect bounds;
    };
    // Body {300, 300, 400, 380} for one pin, grown by 8.
    const Case cases[] = {
        {1, 0, false, {232, 292, 408, 388}},
        {1, 0, true, {292, 292, 468, 388}},
        {0, 1, false, {292, 292, 468, 388}},
        {0, 1, true, {232, 292, 408, 388}},
        {1, 1, false, {232, 292, 468, 388}},
    };
    // The cases show that a pin side adds 60 beyond the 8 margin. A lone input widens the left
    // side, or the right side when mirrored. A lone output does the opposite.
    for (const Case &c : cases) {
        // The trace prints inputs/outputs/mirrored so a failing row can be told apart.
        SCOPED_TRACE(testing::Message() << c.inputs << '/' << c.outputs << '/' << c.mirrored);
        auto b = MakeBauteil<TTestBauteil>(c.inputs, c.outputs);
        b->SetMirrored(c.mirrored);
        EXPECT_EQ(b->GetBounds(), c.bounds);
    }
}

TEST(Iobt, BodyWidthThresholds)
{
    struct Case {
        int inputs;
        int outputs;
        int width;
    };
    // The width depends on the larger pin count. Up to 4 gives 100, 5 to 8 gives 140, and 9 or
    // more gives 160, up to the 16 tested here.
    const Case cases[] = {
        {0, 0, 100}, {4, 0, 100}, {0, 4, 100}, {5, 0, 140}, {0, 5, 140},
        {8, 2, 140}, {2, 8, 140}, {9, 0, 160}, {0, 9, 160}, {16, 16, 160},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputs << '/' << c.outputs);
        auto b = MakeBauteil<TTestBauteil>(c.inputs, c.outputs);
        EXPECT_EQ(b->BodyWidth(), c.width);
        EXPECT_EQ(b->Body.Width(), c.width);
        // The height counts at least one pin row, so {0, 0} still gives 40 * 2 = 80.
        EXPECT_EQ(b->Body.Height(), 40 * (std::max({c.inputs, c.outputs, 1}) + 1));
    }
}

TEST(Iobt, MoveByShiftsBodyAndPins)
{
    auto b = MakeBauteil<TTestBauteil>(1, 1);
    const auto in = Positions(b->Inputs);
    // MoveBy shifts the component's origin, its body and each pin by the same delta.
    b->MoveBy(15, -7);
    EXPECT_EQ(b->X, 315);
    EXPECT_EQ(b->Y, 293);
    EXPECT_EQ(b->Body, (TRect{315, 293, 415, 373}));
    EXPECT_EQ(Positions(b->Inputs), (std::vector<PinPos>{{in[0].x + 15, in[0].y - 7}}));
}

TEST(Iobt, PinCountsRecreatePinsWithDefaultNames)
{
    auto b = MakeBauteil<TTestBauteil>();
    int changing = 0;
    int changed = 0;
    // The callbacks must receive the component itself, so a sheet can tell which component
    // changed.
    b->OnPinCountChanging = [&](TIOBauteil *who) {
        EXPECT_EQ(who, b.get());
        ++changing;
    };
    b->OnPinCountChanged = [&](TIOBauteil *who) {
        EXPECT_EQ(who, b.get());
        ++changed;
    };
    b->SetInputCount(3);
    b->SetOutputCount(2);
    // Each of the two setter calls fires both callbacks once, because both change a count.
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);
    ASSERT_EQ(b->Inputs.size(), 3u);
    ASSERT_EQ(b->Outputs.size(), 2u);
    EXPECT_EQ(b->InputCount, 3);
    EXPECT_EQ(b->OutputCount, 2);
    const QString inNames[] = {QStringLiteral("E0"), QStringLiteral("E1"), QStringLiteral("E2")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b->Input(i).Name, inNames[i]);
        EXPECT_FALSE(b->Input(i).Inverted);
        EXPECT_FALSE(b->Input(i).Connected);
        EXPECT_EQ(b->Input(i).Driver, nullptr);
    }
    EXPECT_EQ(b->Output(0).Name, QStringLiteral("A0"));
    EXPECT_EQ(b->Output(1).Name, QStringLiteral("A1"));
    EXPECT_TRUE(b->Output(1).NetOutputs.empty());
    EXPECT_EQ(b->Output(1).OwnValue, 0);

    // The current count keeps the pins and their flags, but the sheet still
    // hears about the request.
    b->Input(1).Inverted = true;
    TBauteilPin *kept = b->Inputs[1].get();
    b->SetInputCount(3);
    b->SetOutputCount(2);
    EXPECT_EQ(changing, 4);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(b->Inputs[1].get(), kept);
    EXPECT_TRUE(b->Input(1).Inverted);

    // A new count recreates every pin without inversion.
    b->SetInputCount(2);
    EXPECT_EQ(changing, 5);
    EXPECT_EQ(changed, 3);
    EXPECT_FALSE(b->Input(1).Inverted);
    EXPECT_EQ(b->Body.Height(), 40 * 3);

    // Twelve inputs fall in the 9-or-more band, so the width is 160. Default names keep counting
    // up, to E11.
    b->SetInputCount(12);
    EXPECT_EQ(b->Input(11).Name, QStringLiteral("E11"));
    EXPECT_EQ(b->BodyWidth(), 160);
}

TEST(Iobt, ClassHooksNamePinsAndNamesAreCut)
{
    // The hooks run during construction, so the names are already set here.
    auto b = MakeBauteil<TNamedPins>();
    EXPECT_EQ(b->Input(0).Name, QStringLiteral("$Text"));
    EXPECT_TRUE(b->Input(0).IsTextPin());
    // Pin names are cut to 10 characters, so "/Rücksetzen123" keeps "/Rücksetze". The ü counts as
    // one character.
    EXPECT_EQ(b->Input(1).Name, QStringLiteral("/Rücksetze"));
    EXPECT_EQ(b->Output(0).Name, QStringLiteral("|Q"));
    b->SetPraefix(QStringLiteral("ABCDEFGHIJKL"));
    // SetPraefix cuts to 10 characters in the same way.
    EXPECT_EQ(b->Praefix, QStringLiteral("ABCDEFGHIJ"));
}

TEST(Iobt, HitTestThroughZoomedMapping)
{
    auto b = MakeBauteil<TTestBauteil>(); // bounds {232, 292, 408, 388}
    // Zoom 2, view scrolled by 500 device pixels.
    const QTransform toDevice = QTransform::fromScale(2, 2) * QTransform::fromTranslate(-500, -500);
    struct Case {
        QPoint device;
        bool hit;
    };
    // The hits lie inside the bounds {232, 292, 408, 388}, including 235 in the widened left
    // margin. The misses lie just past each edge.
    const Case cases[] = {
        {{0, 100}, true},      // sheet (250, 300)
        {{-30, 90}, true},     // sheet (235, 295): in the widened left margin
        {{-40, 100}, false},   // sheet (230, 300)
        {{310, 270}, true},    // sheet (405, 385)
        {{320, 100}, false},   // sheet (410, 300)
        {{100, 80}, false},    // sheet (300, 290)
        {{100, 280}, false},   // sheet (300, 390)
        {{232, 292}, false},   // the sheet coordinates taken as device pixels
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.x() << ',' << c.device.y());
        EXPECT_EQ(b->HitTest(c.device, toDevice), c.hit);
    }
    // With the identity transform, device and sheet coordinates coincide.
    EXPECT_TRUE(b->HitTest(QPoint(250, 300), QTransform()));
}

TEST(Iobt, SelectionReachesThePinStubs)
{
    auto b = MakeBauteil<TTestBauteil>(2, 1);
    TSegment inStub;
    TSegment outStub;
    b->Input(1).Stub = &inStub;
    b->Output(0).Stub = &outStub;
    // Selection is passed on to each pin's stub segment that is set. Pins without a stub are left
    // alone.
    b->SetSelected(true);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_TRUE(inStub.Selected);
    EXPECT_TRUE(outStub.Selected);
    b->SetSelected(false);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(inStub.Selected);
    EXPECT_FALSE(outStub.Selected);
}

TEST(Iobt, HintLines)
{
    auto b = MakeBauteil<TTestBauteil>();
    b->SetNumber(7);
    // The first hint line is the prefix, a space and the number. The label line is left out while
    // the label equals the class's default text, which always ends the hint.
    EXPECT_EQ(b->GetHint(), QStringLiteral("TST 7\rTestbaustein"));
    b->SetLabel(QStringLiteral("Pumpe"));
    EXPECT_EQ(b->GetHint(), QStringLiteral("TST 7\rPumpe\rTestbaustein"));
    b->Praefix.clear();
    // With an empty prefix the designator line goes away, and no empty line is left in its place.
    EXPECT_EQ(b->GetHint(), QStringLiteral("Pumpe\rTestbaustein"));
    b->SetLabel(QStringLiteral("Testbaustein"));
    EXPECT_EQ(b->GetHint(), QStringLiteral("Testbaustein"));
}

TEST(Iobt, LabelCarriageReturnsBecomeBlanks)
{
    auto b = MakeBauteil<TTestBauteil>();
    // Each carriage return becomes a blank, because the hint uses \r as its line separator.
    b->SetLabel(QStringLiteral("Kessel\rOben\r"));
    EXPECT_EQ(b->GetLabel(), QStringLiteral("Kessel Oben "));
}

TEST(Iobt, RecordBytes)
{
    // The saved layout depends on the installed release, so the test pins it to 4.0 for its whole
    // body.
    const ScopedRelease release(Release::Release40());
    auto b = MakeBauteil<TTestBauteil>(2, 1);
    // 300 + 20 = 320 and 300 − 160 = 140, the X and Y in the expected bytes.
    b->MoveBy(20, -160); // 320, 140
    b->Input(1).Inverted = true;
    b->RunTimeAdjustable = true;
    b->SetLabel(QStringLiteral("Tür"));
    const QByteArray expected = Bytes({
        2, 0,             // record version
        3, 0x40, 0x01,    // X 320
        3, 0x8C, 0x00,    // Y 140
        2, 2,             // inputs
        2, 1,             // outputs
        8,                // not mirrored
        8, 9,             // E0, E1 inverted
        8,                // A0
        9,                // adjustable while running
        6, 3, 'T', 0xFC, 'r',
    });
    EXPECT_EQ(Saved(*b), expected);

    // The 3.0 record ends after the pin flags.
    const ScopedRelease old(Release::Release30());
    // The first 16 bytes run from the record version through the A0 flag, so the 3.0 record is the
    // 4.0 record without its last two fields.
    EXPECT_EQ(Saved(*b), expected.left(16));
}

TEST(Iobt, RecordRoundTrip)
{
    // Five inputs make the body 140 wide. Loading must rebuild that from the record alone.
    auto a = MakeBauteil<TTestBauteil>(5, 3);
    a->MoveBy(-100, 40);
    a->SetMirrored(true);
    a->Input(0).Inverted = true;
    a->Input(4).Inverted = true;
    a->Output(2).Inverted = true;
    a->RunTimeAdjustable = true;
    a->SetLabel(QStringLiteral("Größe µ€"));
    const QByteArray rec = Saved(*a);

    // The target starts with other pin counts, so loading has to recreate the pins and lay them
    // out again.
    auto b = MakeBauteil<TTestBauteil>(1, 1);
    ValueReader r(rec);
    b->LoadFromStream(r, 41);
    // The load must read the whole record and nothing more.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(b->X, a->X);
    EXPECT_EQ(b->Y, a->Y);
    EXPECT_EQ(b->InputCount, 5);
    EXPECT_EQ(b->OutputCount, 3);
    EXPECT_TRUE(b->Mirrored);
    EXPECT_TRUE(b->RunTimeAdjustable);
    EXPECT_EQ(b->GetLabel(), a->GetLabel());
    EXPECT_EQ(b->Body, a->Body);
    EXPECT_EQ(Positions(b->Inputs), Positions(a->Inputs));
    EXPECT_EQ(Positions(b->Outputs), Positions(a->Outputs));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b->Input(i).Inverted, a->Input(i).Inverted) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b->Output(i).Inverted, a->Output(i).Inverted) << i;
    // Saving the loaded copy must give identical bytes, so every saved field survives the trip.
    EXPECT_EQ(Saved(*b), rec);
}

TEST(Iobt, OlderRecordVersions)
{
    // X 100, Y 60, 2 inputs, 1 output, mirrored, E1 and A0 inverted.
    const QByteArray head = Bytes({2, 0, 2, 100, 2, 60, 2, 2, 2, 1, 9});
    const QByteArray flags = Bytes({8, 9, 9});
    struct Case {
        int version;
        QByteArray record;
        bool pinFlags;
    };
    // Versions 1 and 2 store no pin flags. Versions 3 through 39 store them but stop there, so the
    // run-time flag and the label take their defaults.
    const Case cases[] = {
        {1, head, false},
        {2, head, false},
        {3, head + flags, true},
        {39, head + flags, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        // Same pin counts, so the pins are kept: stale flags must be cleared.
        auto b = MakeBauteil<TTestBauteil>(2, 1);
        b->Input(0).Inverted = true;
        b->Input(1).Inverted = true;
        b->Output(0).Inverted = true;
        b->RunTimeAdjustable = true;
        b->SetLabel(QStringLiteral("alt"));
        ValueReader r(c.record);
        b->LoadFromStream(r, c.version);
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(b->X, 100);
        EXPECT_EQ(b->Y, 60);
        EXPECT_TRUE(b->Mirrored);
        EXPECT_FALSE(b->Input(0).Inverted);
        EXPECT_EQ(b->Input(1).Inverted, c.pinFlags);
        EXPECT_EQ(b->Output(0).Inverted, c.pinFlags);
        EXPECT_FALSE(b->RunTimeAdjustable);
        EXPECT_EQ(b->GetLabel(), QStringLiteral("Testbaustein"));
        // The body rebuilt at (100, 60) with the default 100 × 120 for two rows of pins.
        EXPECT_EQ(b->Body, (TRect{100, 60, 200, 180}));
    }
}

TEST(Iobt, LibraryLoadingDropsTheLabel)
{
    auto a = MakeBauteil<TTestBauteil>(1, 1);
    a->SetLabel(QStringLiteral("Eigener Name"));
    a->RunTimeAdjustable = true;
    const QByteArray rec = Saved(*a);
    // An integer written after the record checks that the reader stops at the record's end.
    const QByteArray after = Bytes({2, 42});
    const QByteArray stream = rec + after;

    auto b = MakeBauteil<TTestBauteil>();
    {
        // While the library-loading flag is set, the saved label is read and thrown away, so the
        // class default remains. RunTimeAdjustable is still taken from the record.
        const MainState::ScopedFlag loading(MainState::LibraryLoading, true);
        ValueReader r(stream);
        b->LoadFromStream(r, 41);
        EXPECT_EQ(b->GetLabel(), QStringLiteral("Testbaustein"));
        EXPECT_TRUE(b->RunTimeAdjustable);
        EXPECT_EQ(r.ReadInteger(), 42); // the label was read, not left behind
    }
    // Without the flag, the same stream restores the saved label.
    ValueReader r(stream);
    b->LoadFromStream(r, 41);
    EXPECT_EQ(b->GetLabel(), QStringLiteral("Eigener Name"));
}

TEST(Iobt, DamagedRecordsThrow)
{
    struct Case {
        const char *what;
        QByteArray record;
    };
    // Each case is a damaged record: a pin count out of range, a value of the wrong kind, or a
    // position outside the sheet. Each must throw StreamError rather than build a component from
    // it.
    const Case cases[] = {
        {"negative inputs", Bytes({2, 0, 2, 0, 2, 0, 2, 0xFF, 2, 0, 8})},
        {"negative outputs", Bytes({2, 0, 2, 0, 2, 0, 2, 0, 4, 0, 0, 0, 0x80, 8})},
        {"huge inputs", Bytes({2, 0, 2, 0, 2, 0, 4, 0xFF, 0xFF, 0xFF, 0x7F, 2, 0, 8})},
        {"huge outputs", Bytes({2, 0, 2, 0, 2, 0, 2, 0, 4, 0xA0, 0x86, 0x01, 0x00, 8})},
        {"wrong tag for X", Bytes({2, 0, 6, 1, 'x'})},
        {"X far off the sheet", Bytes({2, 0, 4, 0xFF, 0xFF, 0xFF, 0x7F, 2, 0, 2, 1, 2, 1, 8})},
        {"Y far off the sheet", Bytes({2, 0, 2, 0, 4, 0x00, 0x00, 0x00, 0x80, 2, 1, 2, 1, 8})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto b = MakeBauteil<TTestBauteil>(2, 1);
        ValueReader r(c.record);
        EXPECT_THROW(b->LoadFromStream(r, 41), StreamError);
    }

    // Cut at every byte of a valid record.
    auto a = MakeBauteil<TTestBauteil>(3, 2);
    a->SetLabel(QStringLiteral("Etikett"));
    const QByteArray rec = Saved(*a);
    // Each prefix, from empty to one byte short, must throw StreamError. A short record must never
    // load partly and pass.
    for (qsizetype cut = 0; cut < rec.size(); ++cut) {
        SCOPED_TRACE(cut);
        const QByteArray part = rec.left(cut);
        auto b = MakeBauteil<TTestBauteil>();
        ValueReader r(part);
        EXPECT_THROW(b->LoadFromStream(r, 41), StreamError);
    }
}

TEST(Iobt, BodyTextIsDrawnInsideTheBody)
{
    auto b = MakeBauteil<TTestBauteil>(4, 1);
    // Moving by −300 puts the body at the image origin, so a pixel is inside when x < 100 and y <
    // 200.
    b->MoveBy(-300, -300); // body {0, 0, 100, 200}
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // The colour argument is in Windows order, so 0x000000FF is red.
        b->DrawBodyText(p, QStringLiteral("ABC"), 0x000000FF); // red in Windows order
    }
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Anti-aliasing may tint pixels, so any non-white pixel counts as drawn.
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            (x < 100 && y < 200 ? inside : outside) += 1;
        }
    }
    // Requiring more than 20 inside pixels shows that the text was really drawn, not just clipped
    // away.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);

    // Too long for the body: nothing at all.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // Text wider than the body is left out entirely, not clipped, so the image must match an
        // untouched white one.
        b->DrawBodyText(p, QString(200, QLatin1Char('W')), 0);
    }
    EXPECT_EQ(image, [&] {
        QImage white(300, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }());
}
