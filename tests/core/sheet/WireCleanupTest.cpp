/*
 * Checks the sheet's wire clean-up, which merges collinear wires, splits a wire where another
 * wire's end or a pin touches its middle, and sets junction dots where more than two ends meet. A
 * table of cases builds a sheet, runs one action, then compares the sorted expected wires with
 * Wires(sheet). Lay places raw segments so a case can start from a state clean-up would never
 * leave. AddWire and the delete, detach and clean calls all run the clean-up. The remaining tests
 * cover pin stubs, dangling-wire selection, painted dots, which segment survives a merge and large
 * sheets.
 */
#include "core/SheetTestSupport.h"
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace sheettest;

namespace {

// Lays wires down as they are, without any clean-up.
void Lay(TPlatine &sheet, std::initializer_list<Wire> wires)
{
    // Each wire goes in through AddSegment with its dots copied as given, so nothing is merged,
    // split or re-dotted here.
    for (const Wire &w : wires) {
        TSegment *s = sheet.AddSegment({w.x1, w.y1}, {w.x2, w.y2});
        s->DotAtEnd1 = w.dot1;
        s->DotAtEnd2 = w.dot2;
    }
}

// Matches P1 and P2 in that order, so a wire has to be named with its lower end first, the way the
// sheet stores it. A wire drawn from (100,0) to (100,-100) is stored and selected as (100,-100) to
// (100,0). Stubs are skipped even where they share the points.
void SelectWire(TPlatine &sheet, const QPoint &p1, const QPoint &p2)
{
    for (const auto &o : sheet.Objects()) {
        auto *s = dynamic_cast<TSegment *>(o.get());
        if (s && !s->IsStub() && s->P1() == p1 && s->P2() == p2)
            sheet.SetObjectSelected(s, true);
    }
}

// setup may be left empty and act must be set. expected may list wires in any order because the
// test sorts it before comparing.
struct CleanupCase {
    const char *name;
    std::function<void(TPlatine &)> setup;
    std::function<void(TPlatine &)> act;
    std::vector<Wire> expected;
};

// Lets gtest print a failing parameter as just its case name instead of a byte dump of the struct.
void PrintTo(const CleanupCase &c, std::ostream *os) { *os << c.name; }

class WireCleanup : public ::testing::TestWithParam<CleanupCase> {};

TEST_P(WireCleanup, LeavesTheExpectedWires)
{
    TPlatine sheet;
    const CleanupCase &c = GetParam();
    if (c.setup)
        c.setup(sheet);
    c.act(sheet);
    std::vector<Wire> expected = c.expected;
    // Wires(sheet) is compared as a whole vector, so the sorted expected list has to match the
    // order Wires gives back.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Wires(sheet), expected);
    // Every action has to leave the work list drained, with no segment still waiting for clean-up.
    EXPECT_TRUE(sheet.SegmentWorkList.empty());
}

// Each expected wire is x1, y1, x2, y2, then dot1 and dot2, with missing dots meaning false. In
// the first case the vertical 0..200 is split at (100,100) into 0..100 and 100..200. Three ends
// now meet there, and each of them carries the dot.
const CleanupCase kCleanupCases[] = {
    {"WireOntoMiddleOfVerticalSplitsItWithDot",
     [](TPlatine &s) { Lay(s, {{100, 0, 100, 200}}); },
     [](TPlatine &s) { s.AddWire({0, 100}, {100, 100}); },
     {{0, 100, 100, 100, false, true}, {100, 0, 100, 100, false, true}, {100, 100, 100, 200, true, false}}},
    {"ContinuationMergesIntoOne",
     [](TPlatine &s) { Lay(s, {{0, 0, 100, 0}}); },
     [](TPlatine &s) { s.AddWire({100, 0}, {200, 0}); },
     {{0, 0, 200, 0}}},
    {"ContinuationDrawnBackwardsMerges",
     [](TPlatine &s) { Lay(s, {{0, 0, 100, 0}}); },
     [](TPlatine &s) { s.AddWire({200, 0}, {100, 0}); },
     {{0, 0, 200, 0}}},
    {"ContinuationWithThirdWireStaysJunction",
     [](TPlatine &s) { Lay(s, {{0, 0, 100, 0}, {100, 0, 100, 100}}); },
     [](TPlatine &s) { s.AddWire({100, 0}, {200, 0}); },
     {{0, 0, 100, 0, false, true}, {100, 0, 100, 100, true, false}, {100, 0, 200, 0, true, false}}},
    {"OverlappingCollinearWiresMerge",
     [](TPlatine &s) { Lay(s, {{0, 0, 100, 0}}); },
     [](TPlatine &s) { s.AddWire({50, 0}, {150, 0}); },
     {{0, 0, 150, 0}}},
    {"VerticalContinuationMerges",
     [](TPlatine &s) { Lay(s, {{40, 0, 40, 60}}); },
     [](TPlatine &s) { s.AddWire({40, 60}, {40, 120}); },
     {{40, 0, 40, 120}}},
    {"NewWireThroughAnEndIsSplit",
     [](TPlatine &s) { Lay(s, {{100, 0, 100, 100}}); },
     [](TPlatine &s) { s.AddWire({0, 100}, {200, 100}); },
     {{0, 100, 100, 100, false, true}, {100, 0, 100, 100, false, true}, {100, 100, 200, 100, true, false}}},
    {"CrossingWithoutEndsStaysApart",
     [](TPlatine &s) { Lay(s, {{100, 0, 100, 200}}); },
     [](TPlatine &s) { s.AddWire({0, 100}, {200, 100}); },
     {{0, 100, 200, 100}, {100, 0, 100, 200}}},
    {"CornerGetsNoDot",
     [](TPlatine &s) { Lay(s, {{0, 0, 100, 0}}); },
     [](TPlatine &s) { s.AddWire({100, 0}, {100, 100}); },
     {{0, 0, 100, 0}, {100, 0, 100, 100}}},
    {"FourWayJunctionDotsEveryEnd",
     [](TPlatine &s) {
         // These three wires already form a tee at (100,100). The fourth wire turns it into a
         // four-way junction, and all four ends there are dotted.
         s.AddWire({0, 100}, {100, 100});
         s.AddWire({100, 0}, {100, 100});
         s.AddWire({100, 100}, {200, 100});
     },
     [](TPlatine &s) { s.AddWire({100, 100}, {100, 200}); },
     {{0, 100, 100, 100, false, true},
      {100, 0, 100, 100, false, true},
      {100, 100, 100, 200, true, false},
      {100, 100, 200, 100, true, false}}},
    // The full clean-up sets the dots before it splits, so a junction it
    // only now creates keeps the dots as they were (as loaded).
    {"CleanAllMergesAndSplits",
     [](TPlatine &s) { Lay(s, {{0, 0, 100, 0}, {100, 0, 200, 0}, {50, 0, 50, 80}}); },
     [](TPlatine &s) { s.CleanAll(); },
     {{0, 0, 50, 0}, {50, 0, 50, 80}, {50, 0, 200, 0}}},
    {"CleanAllKeepsStoredDotsOfAJunction",
     [](TPlatine &s) {
         // The dots are stored as for a finished tee. CleanAll keeps them and neither merges nor
         // re-splits.
         Lay(s, {{0, 0, 50, 0, false, true}, {50, 0, 50, 80, true, false}, {50, 0, 200, 0, true, false}});
     },
     [](TPlatine &s) { s.CleanAll(); },
     {{0, 0, 50, 0, false, true}, {50, 0, 50, 80, true, false}, {50, 0, 200, 0, true, false}}},
    {"DeletingBranchOfJunctionMergesTheRest",
     [](TPlatine &s) {
         s.AddWire({0, 0}, {200, 0});
         // The branch splits the horizontal wire at (100,0) into two dotted halves. Deleting the
         // branch leaves two continuations, which merge back into 0..200 with no dots.
         s.AddWire({100, 0}, {100, 100});
     },
     [](TPlatine &s) {
         SelectWire(s, {100, 0}, {100, 100});
         s.DeleteSelection();
     },
     {{0, 0, 200, 0}}},
    {"DeletingTwoOfThreeAtJunctionLeavesNoStaleDot",
     [](TPlatine &s) {
         s.AddWire({0, 0}, {100, 0});
         s.AddWire({100, 0}, {100, 100});
         // Stored as (100,-100) to (100,0), so the second SelectWire names it in that order.
         s.AddWire({100, 0}, {100, -100});
     },
     [](TPlatine &s) {
         SelectWire(s, {100, 0}, {100, 100});
         SelectWire(s, {100, -100}, {100, 0});
         s.DeleteSelection();
     },
     {{0, 0, 100, 0}}},
    {"DragDetachStopsCountingTheSelection",
     [](TPlatine &s) {
         s.AddWire({0, 0}, {100, 0});
         s.AddWire({100, 0}, {100, 100});
         s.AddWire({100, 0}, {200, 0});
     },
     [](TPlatine &s) {
         SelectWire(s, {100, 0}, {100, 100});
         // Detaching the branch leaves the two horizontal halves meeting end to end, so they
         // merge. The detached wire counts as gone for the junction.
         s.DetachSelected();
     },
     // The two left behind continue each other: merged; the selected wire
     // lost its dots and waits for its new place.
     {{0, 0, 200, 0}, {100, 0, 100, 100}}},
    {"CleanSelectedReattachesDroppedWire",
     [](TPlatine &s) {
         s.AddWire({0, 0}, {200, 0});
         // Laid raw, so the horizontal wire is not yet split at (100,0). CleanSelected splits it
         // at the branch foot and dots all three ends.
         Lay(s, {{100, 0, 100, 100}});
     },
     [](TPlatine &s) {
         SelectWire(s, {100, 0}, {100, 100});
         s.CleanSelected();
     },
     {{0, 0, 100, 0, false, true}, {100, 0, 100, 100, true, false}, {100, 0, 200, 0, true, false}}},
    {"ZeroLengthWireRemovedByDanglingSearch",
     [](TPlatine &s) { Lay(s, {{60, 60, 60, 60}}); },
     [](TPlatine &s) { EXPECT_FALSE(s.SelectNextDanglingWire()); },
     {}},
};

// The case name becomes the test name, so every case shows up as its own named test.
INSTANTIATE_TEST_SUITE_P(Cases, WireCleanup, ::testing::ValuesIn(kCleanupCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WireCleanupPins, WireToPinEndConnectsAndDeletingItDisconnects)
{
    TPlatine sheet;
    // One input and one output. Each pin gets a zero-length stub segment at its end.
    TTestGate *gate = AddGate(sheet, 300, 300, 1, 1);
    TBauteilPin &in = gate->Input(0);
    ASSERT_NE(in.Stub, nullptr);
    EXPECT_FALSE(in.Connected);

    // The wire's end lands on the input pin's point, which marks only that pin connected.
    sheet.AddWire({in.X - 100, in.Y}, {in.X, in.Y});
    EXPECT_TRUE(in.Connected);
    EXPECT_FALSE(gate->Output(0).Connected);

    sheet.DeselectAll();
    SelectWire(sheet, {in.X - 100, in.Y}, {in.X, in.Y});
    sheet.DeleteSelection();
    EXPECT_FALSE(in.Connected);
    EXPECT_TRUE(Wires(sheet).empty());
    // Deleting the wire clears Connected, but the pin's stub stays the sheet's only stub.
    EXPECT_EQ(in.Stub, Stubs(sheet).front()); // the stub stays with its pin
}

TEST(WireCleanupPins, TwoWiresAtAPinEndShowADot)
{
    TPlatine sheet;
    TTestGate *gate = AddGate(sheet, 300, 300, 1, 1);
    const QPoint end(gate->Output(0).X, gate->Output(0).Y);
    sheet.AddWire(end, end + QPoint(100, 0));
    // A single wire at a pin end gets no dot.
    EXPECT_EQ(Wires(sheet), (std::vector<Wire>{{end.x(), end.y(), end.x() + 100, end.y()}}));
    // The second wire makes both wires carry a dot at the pin end, so the pin counts as one of the
    // ends that meet.
    sheet.AddWire(end, end + QPoint(0, 100));
    for (const Wire &w : Wires(sheet))
        EXPECT_TRUE(w.dot1) << "wire from the pin end";
    EXPECT_TRUE(gate->Output(0).Connected);
}

TEST(WireCleanupPins, WireThroughAPinEndIsSplitThere)
{
    TPlatine sheet;
    TTestGate *gate = AddGate(sheet, 300, 300, 1, 1);
    const QPoint end(gate->Input(0).X, gate->Input(0).Y);
    // The vertical wire passes straight over the input's point. It is cut there into two wires
    // that both touch the pin.
    sheet.AddWire(end - QPoint(0, 100), end + QPoint(0, 100));
    EXPECT_EQ(Wires(sheet).size(), 2u);
    EXPECT_TRUE(gate->Input(0).Connected);
}

TEST(WireCleanupPins, StubsFollowPinsAndAreSelectedWithTheirComponent)
{
    TPlatine sheet;
    // Three inputs and two outputs give five stubs, with inputs first. stubs[0] to stubs[2] are
    // inputs with indices 0 to 2, and stubs[3] is the first output.
    TTestGate *gate = AddGate(sheet, 300, 300, 3, 2);
    const auto stubs = Stubs(sheet);
    ASSERT_EQ(stubs.size(), 5u);
    for (const TSegment *s : stubs) {
        EXPECT_EQ(s->Owner, gate);
        EXPECT_EQ(s->Pin()->Stub, s);
        EXPECT_EQ(s->P1(), QPoint(s->Pin()->X, s->Pin()->Y));
        EXPECT_EQ(s->P1(), s->P2());
        EXPECT_FALSE(s->IsSelected());
    }
    EXPECT_TRUE(stubs[0]->OnInputSide);
    EXPECT_EQ(stubs[2]->PinIndex, 2);
    EXPECT_FALSE(stubs[3]->OnInputSide);

    // Selecting the gate selects every stub it owns.
    sheet.SetObjectSelected(gate, true);
    for (const TSegment *s : Stubs(sheet))
        EXPECT_TRUE(s->IsSelected());

    // DeletePinStubs removes the stubs and also clears each pin's Stub pointer.
    sheet.DeletePinStubs(gate);
    EXPECT_TRUE(Stubs(sheet).empty());
    EXPECT_EQ(gate->Input(0).Stub, nullptr);
}

TEST(WireCleanupPins, DeletingAComponentTakesItsStubs)
{
    TPlatine sheet;
    TTestGate *gate = AddGate(sheet, 300, 300, 2, 1);
    sheet.AddWire({0, 0}, {100, 0});
    sheet.DeleteObject(gate);
    // The gate's three stubs go with it, so only the wire is left.
    EXPECT_EQ(sheet.ObjectCount(), 1);
    EXPECT_TRUE(Stubs(sheet).empty());
}

TEST(DanglingWires, ChainsAreSelectedOneAfterAnother)
{
    TPlatine sheet;
    TTestGate *a = AddGate(sheet, 300, 300, 1, 1);
    TTestGate *b = AddGate(sheet, 800, 300, 1, 1);
    const QPoint out(a->Output(0).X, a->Output(0).Y);
    const QPoint in(b->Input(0).X, b->Input(0).Y);
    ASSERT_EQ(out.y(), in.y());
    // This wire joins a's output to b's input, so it is not dangling.
    sheet.AddWire(out, in);                              // leads somewhere
    // This wire and the next form a chain from a's input that ends at (200,100), where nothing is
    // attached.
    sheet.AddWire({a->Input(0).X, a->Input(0).Y}, {200, a->Input(0).Y});
    sheet.AddWire({200, a->Input(0).Y}, {200, 100});     // chain to nowhere
    sheet.AddSegment({1000, 1000}, {1000, 1000});        // zero length

    sheet.DeselectAll();
    int selected = 0;
    // The loop ends when SelectNextDanglingWire returns false. The zero-length segment is removed
    // without adding to the count, as the one-case test with only such a segment shows.
    while (sheet.SelectNextDanglingWire())
        ++selected;
    EXPECT_EQ(selected, 2);
    for (const auto &o : sheet.Objects()) {
        auto *s = dynamic_cast<TSegment *>(o.get());
        if (!s || s->IsStub())
            continue;
        EXPECT_NE(s->P1(), s->P2());
        // Only the connected wire starts at out. Every other remaining wire has to be selected.
        EXPECT_EQ(s->IsSelected(), s->P1() != out) << s->X1 << "," << s->Y1;
    }
}

// --- Junction dots on screen --------------------------------------------------

QImage PaintSheet(TPlatine &sheet, double zoom)
{
    // ParentSize is set before zoom and view, and the view origin is put at the sheet's (0,0), so
    // ToDevice maps sheet points onto this image.
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    sheet.ParentSize = image.size();
    sheet.SetZoom(zoom);
    sheet.SetView(0, 0);
    QPainter p(&image);
    sheet.Paint(p, image.rect());
    return image;
}

class JunctionDots : public ::testing::TestWithParam<double> {};

TEST_P(JunctionDots, DrawnOnlyWhereMoreThanTwoWireEndsMeet)
{
    TPlatine sheet;
    const QPoint tee(100, 100);     // three ends
    const QPoint corner(100, 200);  // two ends
    sheet.AddWire({0, 100}, {100, 100});
    sheet.AddWire({100, 0}, {100, 200});
    sheet.AddWire({100, 200}, {200, 200});
    const QImage image = PaintSheet(sheet, GetParam());

    const QRgb black = qRgb(0, 0, 0);
    // Palette colour 1 is the sheet's paper colour as painted, which may differ from the image's
    // white fill.
    const QRgb paper = TPlatine::PaletteColor(1).rgb();
    // Inside the dot's radius, off every wire, in an empty quadrant.
    EXPECT_EQ(image.pixel(sheet.ToDevice(tee + QPoint(3, -3))), black);
    // The corner joins only two ends, so these points on either side of it stay paper colour.
    EXPECT_EQ(image.pixel(sheet.ToDevice(corner + QPoint(-4, 4))), paper);
    EXPECT_EQ(image.pixel(sheet.ToDevice(corner + QPoint(4, -4))), paper);
    EXPECT_EQ(image.pixel(sheet.ToDevice(QPoint(50, 100))), black); // the wire itself
}

INSTANTIATE_TEST_SUITE_P(Zooms, JunctionDots, ::testing::Values(10.0, 20.0));

TEST(JunctionDots, SelectedWireAndItsDotAreRed)
{
    TPlatine sheet;
    sheet.AddWire({0, 100}, {200, 100});
    sheet.AddWire({100, 100}, {100, 0});
    for (const auto &o : sheet.Objects())
        sheet.SetObjectSelected(o.get(), true);
    const QImage image = PaintSheet(sheet, 20.0);
    // (104,104) lies inside the dot at the tee (100,100), below the horizontal wire and right of
    // the branch that runs upward. The dot takes the selection colour, red.
    EXPECT_EQ(image.pixel(sheet.ToDevice(QPoint(104, 104))), qRgb(255, 0, 0));
}

} // namespace

namespace {

TEST(WireCleanupOrder, TheEarlierSegmentAbsorbsTheLaterOne)
{
    TPlatine sheet;
    // Laid raw, so it is the first object on the sheet before the continuation is added.
    TSegment *first = sheet.AddSegment({0, 0}, {100, 0});
    sheet.AddWire({100, 0}, {200, 0});
    ASSERT_EQ(sheet.ObjectCount(), 1);
    EXPECT_EQ(sheet.Object(0), first);
    // The merge keeps the earlier segment, stretched to 0..200. The newly added one is removed,
    // and LastSegment no longer points at it.
    EXPECT_EQ(sheet.LastSegment, nullptr); // the new one went
}

TEST(WireCleanupLarge, ScrambledCollinearPiecesAcrossTheSheetBecomeOne)
{
    TPlatine sheet;
    // Pieces in an order far from their places, over many grid cells.
    for (int k = 0; k < 250; ++k) {
        // 97 and 250 share no factor, so i takes every value 0..249 exactly once, out of order.
        // The 40-long pieces therefore cover 0..10000 on each line.
        const int i = (k * 97) % 250;
        sheet.AddSegment({i * 40, 500}, {i * 40 + 40, 500});
        sheet.AddSegment({7000, i * 40}, {7000, i * 40 + 40});
    }
    sheet.CleanAll();
    EXPECT_EQ(Wires(sheet), (std::vector<Wire>{{0, 500, 10000, 500}, {7000, 0, 7000, 10000}}));
}

TEST(WireCleanupLarge, BranchesAlongALongWireSplitItAtEachFoot)
{
    TPlatine sheet;
    sheet.AddWire({0, 1000}, {12000, 1000});
    // Branches at x = 600, 1200, … 11400 make 19 feet. These cut the long wire into 20 pieces of
    // 600, so 20 + 19 = 39 wires.
    for (int x = 600; x < 12000; x += 600)
        sheet.AddWire({x, 1000}, {x, 1300});
    const auto wires = Wires(sheet);
    int along = 0;
    for (const Wire &w : wires) {
        if (w.y1 == 1000 && w.y2 == 1000) {
            ++along;
            EXPECT_EQ(w.x2 - w.x1, 600);
            // Every foot is a three-way meeting and gets dots. The outer ends at x = 0 and x =
            // 12000 have no other wire and get none.
            EXPECT_EQ(w.dot1, w.x1 != 0);
            EXPECT_EQ(w.dot2, w.x2 != 12000);
        } else {
            // A branch runs from y = 1000 down to 1300, so its stored P1 is the foot and only dot1
            // is set.
            EXPECT_TRUE(w.dot1);
            EXPECT_FALSE(w.dot2);
        }
    }
    EXPECT_EQ(along, 20);
    EXPECT_EQ(wires.size(), 39u);
}

} // namespace
