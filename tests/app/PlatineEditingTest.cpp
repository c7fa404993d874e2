/*
 * Drives a sheet (TPlatine) shown in a PlatineView by sending synthetic mouse events to the view's
 * viewport, then checks the sheet's objects, mode, selection, wires and zoom, and the pixels
 * painted. The Editing fixture registers the component classes once per suite; before each test it
 * sets zoom 10, points the sheet's clipboard stream at a local buffer and attaches the sheet to a
 * shown view. Its helpers turn sheet points into device points with Dev and keep the held buttons
 * in m_buttons, so every move and release carries the button state Qt would report. Free helpers
 * place unselected gates, list the wires that are not stubs and count dark pixels. Two tests
 * switch the installed release or use a scripted property dialog.
 */
#include "app/PlatineEditor.h"
#include "app/PlatineView.h"
#include "app/ScreenCursors.h"
#include "components/logic/LogicClasses.h"
#include "components/logic/LogicGates.h"
#include "core/model/BauteilPin.h"
#include "core/model/ClassRegistry.h"
#include "core/program/Release.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/model/Segment.h"
#include "core/sheet/SheetStream.h"
#include "core/model/Textlabel.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/SimHarness.h"
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A gate placed as a read one arrives, not selected.
template <class T>
T *PlaceGate(TPlatine &sheet, int x, int y)
{
    // The harness places the gate selected; clearing that leaves a test starting with nothing
    // selected.
    T *gate = simharness::Place<T>(sheet, x, y);
    gate->SetSelected(false);
    return gate;
}

QPoint BodyCentre(const TIOBauteil &c)
{
    // Integer midpoint of the body rectangle: a press here hits the body, not a pin end or the
    // pin's inversion point.
    return {(c.Body.Left + c.Body.Right) / 2, (c.Body.Top + c.Body.Bottom) / 2};
}

// The wires of the sheet (stubs left out), as end-point pairs.
std::vector<std::pair<QPoint, QPoint>> Wires(const TPlatine &sheet)
{
    // Stubs are left out, so the pin stubs every gate carries never count as wires.
    std::vector<std::pair<QPoint, QPoint>> wires;
    for (const auto &o : sheet.Objects())
        if (const TSegment *s = ObjectKinds::AsSegment(o.get()); s && !s->IsStub())
            wires.emplace_back(s->P1(), s->P2());
    return wires;
}

bool HasWire(const TPlatine &sheet, const QPoint &a, const QPoint &b)
{
    // A wire matches in either direction, since it may be stored from b to a.
    for (const auto &[p, q] : Wires(sheet))
        if ((p == a && q == b) || (p == b && q == a))
            return true;
    return false;
}

// Pixels of `area` darker than the light sheet.
int DarkPixels(const QImage &image, const QRect &area)
{
    // Both edges of `area` count, so a 20 by 6 rectangle tests 120 pixels; grey below 100 counts
    // as dark.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

struct Editing : ::testing::Test {
    // Registering twice keeps the first registration.
    static void SetUpTestSuite()
    {
        // PlaceGate builds gates by class, so the core and logic classes are registered before any
        // test of the suite runs.
        RegisterCoreClasses();
        RegisterLogicClasses(ClassRegistry::Instance());
    }
    void SetUp() override
    {
        // Loaded cursor pictures are needed for the CursorId checks and the cursor pixmap
        // comparisons.
        ScreenCursors::Load();
        view.resize(520, 420);
        // Zoom 10 is the scale every Dev call assumes unless a test sets its own zoom first.
        sheet.SetZoom(10);
        // CopySelection writes into this buffer and PasteFromStream reads it back.
        sheet.ClipboardStream = &clipboard;
        view.SetSheet(&sheet);
        view.show();
        // Lets the view lay itself out and show before the first event, so the viewport's size and
        // coordinate mapping are final.
        QApplication::processEvents();
    }

    // Mouse events go to the viewport, the widget of the scroll area that receives them.
    QWidget *Surface() { return view.viewport(); }
    // Maps through the sheet's current zoom and view origin, so it must be called after any
    // SetZoom or SetView it depends on.
    QPoint Dev(const QPoint &sheetPoint) const { return sheet.ToDevice(sheetPoint); }

    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, const QPoint &at,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Carries both the local and the global position; sendEvent delivers at once, so a test
        // can check the sheet right after each call.
        QMouseEvent event(type, QPointF(at), QPointF(Surface()->mapToGlobal(at)), button, buttons, modifiers);
        QApplication::sendEvent(Surface(), &event);
    }
    void Press(const QPoint &at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The pressed button is added before sending, since Qt's buttons() on a press already
        // include it; Release removes it first, so a release reports only the buttons still held.
        m_buttons |= button;
        Send(QEvent::MouseButtonPress, button, m_buttons, at, m);
    }
    void Release(const QPoint &at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        m_buttons &= ~button;
        Send(QEvent::MouseButtonRelease, button, m_buttons, at, m);
    }
    void Move(const QPoint &at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // A move names no button of its own, only the ones held.
        Send(QEvent::MouseMove, Qt::NoButton, m_buttons, at, m);
    }
    void Click(const QPoint &at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Press(at, button, m);
        Release(at, button, m);
    }
    // Follows Qt's sequence: press, release, a double-click event with the button held again, then
    // a final release.
    void DoubleClick(const QPoint &at)
    {
        Click(at);
        m_buttons |= Qt::LeftButton;
        Send(QEvent::MouseButtonDblClick, Qt::LeftButton, m_buttons, at);
        Release(at);
    }
    // Goes through the midpoint, so the editor sees two moves; from (0, 0) to (100, 40) it moves
    // to (50, 20), then (100, 40).
    void Drag(const QPoint &from, const QPoint &to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Press(from, button, m);
        Move((from + to) / 2, m);
        Move(to, m);
        Release(to, button, m);
    }
    QImage Shot()
    {
        // Pending paints run first; dropping alpha lets pixels compare directly with qRgb values.
        QApplication::processEvents();
        return Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TPlatine sheet;
    PlatineView view;
    QByteArray clipboard;
    // The buttons held now; a default QFlags holds none.
    Qt::MouseButtons m_buttons;
};

// --- Selecting ------------------------------------------------------------------------

TEST_F(Editing, ClickSelectsAloneAndShiftClickToggles)
{
    auto *a = PlaceGate<TBTAnd>(sheet, 200, 200);
    auto *b = PlaceGate<TBTAnd>(sheet, 600, 200);

    // A plain click selects only the clicked gate, together with its pin stubs.
    Click(Dev(BodyCentre(*a)));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(a->Input(0).Stub->IsSelected()) << "a component's pin stubs go with it";

    Click(Dev(BodyCentre(*b)));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());

    // Shift toggles the clicked gate and leaves the other selection alone.
    Click(Dev(BodyCentre(*a)), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    Click(Dev(BodyCentre(*a)), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());

    // A click on the empty sheet deselects everything.
    Click(Dev(QPoint(1500, 1200)));
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(sheet.Dragging);
}

TEST_F(Editing, RubberBandSelectsWhatItTouchesAndShiftAdds)
{
    auto *a = PlaceGate<TBTAnd>(sheet, 200, 200);
    auto *b = PlaceGate<TBTAnd>(sheet, 600, 200);
    auto *c = PlaceGate<TBTAnd>(sheet, 200, 600);

    // The band from (60, 100) to (1000, 380) touches gates a and b at y 200 and stays above gate c
    // at y 600.
    const QPoint from = Dev(QPoint(60, 100));
    const QPoint to = Dev(QPoint(1000, 380));
    Press(from);
    Move(to);
    // The band is painted over the sheet: its dotted edge comes out dark on
    // the light background, the inside stays as it was.
    const QImage during = Shot();
    // A strip 20 pixels wide and 6 high across the band's top edge, 20 pixels in from its left
    // end; the dotted line must darken at least 6 of its pixels.
    const QRect topEdge(from.x() + 20, from.y() - 3, 20, 6);
    EXPECT_GE(DarkPixels(during, topEdge), 6);
    // A 20 by 20 square inside the band, 20 pixels in from its corner, must stay free of dark
    // pixels.
    EXPECT_EQ(DarkPixels(during, QRect(from + QPoint(20, 20), QSize(20, 20))), 0);
    ASSERT_TRUE(view.Editor()->SelectionBand());
    Release(to);
    EXPECT_FALSE(view.Editor()->SelectionBand());
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(DarkPixels(Shot(), topEdge), 0) << "the band leaves no trace";

    // With Shift a second band adds to the selection.
    Drag(Dev(QPoint(60, 560)), Dev(QPoint(400, 700)), Qt::LeftButton, Qt::ShiftModifier);
    // The Shift band from (60, 560) to (400, 700) adds c and keeps a.
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(c->IsSelected());
    // Without it the press deselects first.
    Drag(Dev(QPoint(60, 560)), Dev(QPoint(400, 700)));
    // The same band without Shift deselects a before selecting c.
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(c->IsSelected());
}

TEST_F(Editing, SquareBandFollowsShift)
{
    TSelector band;
    band.Start({100, 100});
    band.Square = true;
    // From (100, 100) to (160, 120) the sides are 60 and 20; the rectangle takes the longer one,
    // 60, on both axes.
    band.MoveTo({160, 120}); // dy < dx: the corner goes down to a square
    EXPECT_EQ(band.NormalisedRect(), (TRect{100, 100, 160, 160}));
    band.MoveTo({110, 180}); // else the corner goes right
    EXPECT_EQ(band.NormalisedRect(), (TRect{100, 100, 180, 180}));
    // With Centred the start is the centre: a move to (130, 120) spans 30 and 20 each way, giving
    // 70 to 130 by 80 to 120, which is not square although Square stays set.
    band.Centred = true;
    band.MoveTo({130, 120});
    EXPECT_EQ(band.NormalisedRect(), (TRect{70, 80, 130, 120}));
}

// --- Dragging -------------------------------------------------------------------------

TEST_F(Editing, DraggingAComponentStretchesItsWires)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    const QPoint out = simharness::End(gate->Output(0));
    // A 300-unit wire to the right connects the gate's output.
    sheet.AddWire(out, out + QPoint(300, 0));
    ASSERT_TRUE(gate->Output(0).Connected);

    const QPoint grip = Dev(BodyCentre(*gate));
    Press(grip);
    EXPECT_TRUE(sheet.Dragging);
    // BodyCentre is read again after the first move, so the second target lies 40 above the
    // already moved centre: 60 plus 40 moves the pin end 100 up.
    Move(Dev(BodyCentre(*gate) + QPoint(0, -60)));
    Move(Dev(BodyCentre(*gate) + QPoint(0, -40)));
    EXPECT_EQ(simharness::End(gate->Output(0)), out + QPoint(0, -100));
    ASSERT_TRUE(view.Editor()->RubberBandWiresOn());
    // The rubber line from the old pin end to the new one is drawn red.
    const QImage during = Shot();
    // Halfway along the gap, 50 above the old end, the rubber line's pixel is pure red.
    EXPECT_EQ(during.pixel(Dev(out + QPoint(0, -50))), qRgb(255, 0, 0));
    // Releasing at the gate's current centre adds no further movement.
    Release(Dev(BodyCentre(*gate)));

    EXPECT_FALSE(sheet.Dragging);
    EXPECT_TRUE(HasWire(sheet, out + QPoint(0, -100), out)) << "a new wire bridges the gap";
    EXPECT_TRUE(HasWire(sheet, out, out + QPoint(300, 0)));
    EXPECT_TRUE(gate->Output(0).Connected);
    const QImage after = Shot();
    EXPECT_EQ(after.pixel(Dev(out + QPoint(0, -50))), qRgb(0, 0, 0)) << "the new wire, unselected: black";
}

TEST_F(Editing, DiagonalDragLeavesTheWiresBehind)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    const QPoint out = simharness::End(gate->Output(0));
    sheet.AddWire(out, out + QPoint(300, 0));
    // Moving 100 on both axes builds no bridge: only the old wire remains and the output is no
    // longer connected.
    Drag(Dev(BodyCentre(*gate)), Dev(BodyCentre(*gate) + QPoint(100, 100)));
    EXPECT_EQ(simharness::End(gate->Output(0)), out + QPoint(100, 100));
    EXPECT_EQ(Wires(sheet).size(), 1u);
    EXPECT_FALSE(gate->Output(0).Connected);
}

TEST_F(Editing, DraggedWireKeepsItsJoinWhenMovedSideways)
{
    // Two wires forming an L that meet at (400, 800).
    sheet.AddWire({400, 400}, {400, 800});
    sheet.AddWire({400, 800}, {800, 800});
    ASSERT_EQ(Wires(sheet).size(), 2u);
    // The vertical wire is dragged 100 to the left.
    Drag(Dev(QPoint(400, 600)), Dev(QPoint(300, 600)));
    // The vertical wire now runs at x 300; the bridge from (300, 800) to the old joint is merged
    // into the horizontal wire, which then starts at (300, 800).
    EXPECT_TRUE(HasWire(sheet, {300, 400}, {300, 800}));
    EXPECT_TRUE(HasWire(sheet, {300, 800}, {800, 800})) << "bridge merged with the wire it continues";
}

TEST_F(Editing, TheEarlierReleaseHasNoRubberBandWires)
{
    // The current release is saved and Release30 installed for the drag only; it is put back
    // before any check, so later tests run under the saved one.
    const ReleaseInfo old = Release::Current();
    Release::Install(Release::Release30());
    sheet.AddWire({400, 400}, {400, 800});
    sheet.AddWire({400, 800}, {800, 800});
    Drag(Dev(QPoint(400, 600)), Dev(QPoint(300, 600)));
    Release::Install(old);
    EXPECT_TRUE(HasWire(sheet, {300, 400}, {300, 800}));
    // Under the earlier release the horizontal wire keeps its old end at (400, 800) and no third
    // wire appears.
    EXPECT_TRUE(HasWire(sheet, {400, 800}, {800, 800})) << "no bridge";
    EXPECT_EQ(Wires(sheet).size(), 2u);
}

TEST_F(Editing, DragPastTheTopLeftEdgeMovesNothing)
{
    // A gate at (100, 100) dragged 200 to the left would pass the sheet's left edge: it stays
    // where it was and the drag ends.
    auto *gate = PlaceGate<TBTAnd>(sheet, 100, 100);
    const int x = gate->X;
    Drag(Dev(BodyCentre(*gate)), Dev(BodyCentre(*gate) + QPoint(-200, 0)));
    EXPECT_EQ(gate->X, x);
    EXPECT_FALSE(sheet.Dragging);
}

TEST_F(Editing, ReleasingTheRightButtonDuringADragDeletes)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    PlaceGate<TBTAnd>(sheet, 600, 200);
    const QPoint grip = Dev(BodyCentre(*gate));
    QSignalSpy popups(&sheet, &TPlatine::OnPopupRequest);
    Press(grip);
    Move(grip + QPoint(20, 0));
    // The right button is pressed and released while the left is still held; this must request
    // exactly one popup.
    Press(grip + QPoint(20, 0), Qt::RightButton);
    Release(grip + QPoint(20, 0), Qt::RightButton);
    EXPECT_EQ(popups.count(), 1);
    Release(grip + QPoint(20, 0));
    int gates = 0;
    for (const auto &o : sheet.Objects())
        gates += dynamic_cast<TBTAnd *>(o.get()) != nullptr;
    // One of the two gates is gone once the left button is released.
    EXPECT_EQ(gates, 1);
    EXPECT_FALSE(sheet.Dragging);
}

TEST_F(Editing, AutoScrollMovesTheViewAndTheDraggedObjects)
{
    // The view origin goes to (500, 500), and FollowSheetView brings the scroll bars to it.
    sheet.SetView(500, 500);
    view.FollowSheetView();
    // The gate is placed at the sheet point under device pixel (200, 200), so it is on screen at
    // this origin.
    auto *gate = PlaceGate<TBTAnd>(sheet, sheet.ToSheet(QPoint(200, 200)).x(), sheet.ToSheet(QPoint(200, 200)).y());
    const int startX = gate->X;
    const QPoint grip = Dev(BodyCentre(*gate));
    Press(grip);
    // Beyond the right edge: the pointer is kept in the view.
    Move(QPoint(Surface()->width() + 40, grip.y()));
    // A pointer 40 pixels past the right edge sets the scroll direction to the right.
    EXPECT_EQ(view.Editor()->Direction(), PlatineEditor::ScrollRight);
    // The scroll timer moves the view step by step, however late it fires.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.ViewX >= 500 + 2 * 20; }, 30000));
    // Scrolling went on until ViewX reached at least 540 (500 + 2 * 20); the horizontal scroll bar
    // must show the same value.
    EXPECT_EQ(view.horizontalScrollBar()->value(), sheet.ViewX);
    // Sheet x of the view's last pixel column; the gate's centre must lie within 20 units of it.
    const int shouldBeAt = sheet.ToSheet(QPoint(Surface()->width() - 1, 0)).x();
    EXPECT_NEAR(BodyCentre(*gate).x(), shouldBeAt, 20) << "the gate stays under the pointer";
    EXPECT_GT(gate->X, startX);
    Release(QPoint(Surface()->width() - 1, grip.y()));
    const int stoppedAt = sheet.ViewX;
    // After 60 ms without a drag the view origin must not have moved.
    QTest::qWait(60);
    EXPECT_EQ(sheet.ViewX, stoppedAt) << "no scrolling once the drag is over";
}

// --- Wire drawing --------------------------------------------------------------------

TEST_F(Editing, WiresAreOrthogonalAndSnapped)
{
    sheet.Mode = TPlatine::ModeWire;
    // In wire mode the click at (403, 398) snaps to the grid point (400, 400) and starts a line
    // there.
    Click(Dev(QPoint(403, 398)));
    EXPECT_TRUE(sheet.Dragging);
    EXPECT_EQ(sheet.DragOrigin, QPoint(400, 400));
    // At 45 degrees the segment goes vertical. The view starts at (0, 0), so
    // equal pixel steps on both axes are equal steps on the sheet.
    const QPoint start = Dev(QPoint(400, 400));
    ASSERT_EQ(sheet.ToSheet(start), QPoint(400, 400));
    // Equal offsets on both axes count as vertical: the segment goes straight down and its end
    // snaps to (400, 500).
    Click(start + QPoint(60, 60));
    EXPECT_TRUE(HasWire(sheet, {400, 400}, {400, 500}));
    // Longer along x: horizontal, to the nearest grid point.
    Move(Dev(QPoint(611, 540)));
    // From (400, 500) to (611, 540) x changes by 211 and y by 40, so the temporary line is
    // horizontal and its end snaps to x 620.
    ASSERT_TRUE(view.Editor()->TempLine());
    EXPECT_EQ(view.Editor()->TempLine()->From, QPoint(400, 500));
    EXPECT_EQ(view.Editor()->TempLine()->To, QPoint(620, 500));
    Click(Dev(QPoint(611, 540)));
    EXPECT_TRUE(HasWire(sheet, {400, 500}, {620, 500}));
    // Right click ends the line, a second one returns to select mode.
    QSignalSpy modes(&view, &PlatineView::ModeChanged);
    // The first right click ends the line but stays in wire mode; the second one goes back to
    // select mode, reporting ModeChanged once with ModeSelect.
    Click(Dev(QPoint(720, 500)), Qt::RightButton);
    EXPECT_FALSE(sheet.Dragging);
    EXPECT_EQ(sheet.Mode, TPlatine::ModeWire);
    EXPECT_EQ(Wires(sheet).size(), 2u);
    Click(Dev(QPoint(720, 500)), Qt::RightButton);
    EXPECT_EQ(sheet.Mode, TPlatine::ModeSelect);
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).toInt(), int(TPlatine::ModeSelect));
}

TEST_F(Editing, WireModePaintsTheTempLineAndTheCrossHair)
{
    sheet.Mode = TPlatine::ModeWire;
    Click(Dev(QPoint(400, 400)));
    // From (400, 400) to (700, 460) the temporary line is horizontal at y 400; its middle is (550,
    // 400).
    Move(Dev(QPoint(700, 460)));
    const QImage image = Shot();
    const QPoint mid = Dev(QPoint(550, 400));
    const QRgb line = image.pixel(mid);
    EXPECT_EQ(line, qRgb(25, 25, 16)) << "grey line inverted over the sheet";
    // The crosshair runs through the whole view at the pointer's grid point.
    const QPoint cross = Dev(QPoint(700, 460));
    // Pixels in row 5 and column 5 lie far from the pointer, yet both are dark: the crosshair
    // spans the whole view.
    EXPECT_LT(qGray(image.pixel(cross.x(), 5)), 30);
    EXPECT_LT(qGray(image.pixel(5, cross.y())), 30);
    // In wire mode the pointer's own cursor is hidden behind the crosshair.
    EXPECT_EQ(view.Editor()->CursorId(), ScreenCursors::None);
    // Leaving wire mode takes both away.
    Click(Dev(QPoint(700, 460)), Qt::RightButton);
    Click(Dev(QPoint(700, 460)), Qt::RightButton);
    const QImage after = Shot();
    // Row 5 at the crosshair's x shows palette colour 1 again once wire mode is left.
    EXPECT_EQ(after.pixel(cross.x(), 5), TPlatine::PaletteColor(1).rgb());
}

TEST_F(Editing, PressOnAPinEndStartsAWire)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    const QPoint end = simharness::End(gate->Output(0));
    // Hovering a pin end shows the Anschluss cursor.
    Move(Dev(end));
    EXPECT_EQ(view.Editor()->CursorId(), ScreenCursors::Anschluss);
    QSignalSpy modes(&sheet, &TPlatine::OnModeChange);
    // A click on the pin end changes to wire mode (one OnModeChange) and starts the line at the
    // end itself.
    Click(Dev(end));
    EXPECT_EQ(sheet.Mode, TPlatine::ModeWire);
    EXPECT_EQ(modes.count(), 1);
    EXPECT_TRUE(sheet.Dragging);
    EXPECT_EQ(sheet.DragOrigin, end);
    Click(Dev(end + QPoint(200, 0)));
    EXPECT_TRUE(HasWire(sheet, end, end + QPoint(200, 0)));
    EXPECT_TRUE(gate->Output(0).Connected);
}

TEST_F(Editing, ClickWhereThePinMeetsTheBodyTogglesItsInversion)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    // The point where input 0 meets the body's left edge.
    const QPoint edge(gate->Body.Left, gate->Input(0).Y);
    Move(Dev(edge));
    EXPECT_EQ(view.Editor()->CursorId(), ScreenCursors::Invert);
    Click(Dev(edge));
    EXPECT_TRUE(gate->Input(0).Inverted);
    EXPECT_FALSE(gate->Input(1).Inverted);
    EXPECT_EQ(sheet.Mode, TPlatine::ModeSelect);
    // The red circle of the inversion.
    const QImage image = Shot();
    bool red = false;
    // A box from 20 units left of the point to 2 right and 12 above and below; any pure red pixel
    // inside counts as the circle.
    const QRect around = sheet.ToDevice(TRect{edge.x() - 20, edge.y() - 12, edge.x() + 2, edge.y() + 12});
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            red = red || image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    // A second click on the same point removes the inversion.
    Click(Dev(edge));
    EXPECT_FALSE(gate->Input(0).Inverted);
}

TEST_F(Editing, HoverShowsHintsAndCursorsEvenAfterTheHostChangedTheCursor)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    QSignalSpy hints(&sheet, &TPlatine::HintMessage);
    // Entering the body sends the gate's hint once; moving onto empty sheet sends an empty hint.
    Move(Dev(BodyCentre(*gate)));
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(hints.at(0).at(0).toString(), gate->GetHint());
    Move(Dev(QPoint(1000, 600)));
    EXPECT_EQ(hints.at(1).at(0).toString(), QString());

    const QPoint end = simharness::End(gate->Output(0));
    ASSERT_FALSE(ScreenCursors::Picture(ScreenCursors::Anschluss).isNull());
    Move(Dev(end));
    // Cursors are compared by their pixmap's cache key, which only matches when the pixmap is the
    // one loaded for that cursor.
    EXPECT_EQ(Surface()->cursor().pixmap().cacheKey(), ScreenCursors::Get(ScreenCursors::Anschluss).pixmap().cacheKey());
    // The host's mode buttons set cursors of their own.
    Surface()->setCursor(ScreenCursors::Get(ScreenCursors::Default));
    // A one-pixel move over the same pin end must set Anschluss again after the host replaced the
    // cursor.
    Move(Dev(end) + QPoint(1, 0));
    EXPECT_EQ(Surface()->cursor().pixmap().cacheKey(), ScreenCursors::Get(ScreenCursors::Anschluss).pixmap().cacheKey());
}

// --- Placing, text, properties --------------------------------------------------------------

TEST_F(Editing, PastedComponentFollowsThePointerUntilAClick)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    sheet.SetObjectSelected(gate, true);
    // The copy goes into the fixture's clipboard buffer; deselecting afterwards leaves only the
    // pasted copy selected.
    sheet.CopySelection();
    sheet.DeselectAll();
    const int before = sheet.ObjectCount();
    // Pasting switches to place mode with the hand cursor; the copy is appended at index `before`.
    ASSERT_TRUE(sheet.PasteFromStream(clipboard, SheetStream::kCurrentVersion));
    EXPECT_EQ(sheet.Mode, TPlatine::ModePlace);
    EXPECT_EQ(view.Editor()->CursorId(), ScreenCursors::Hand);
    auto *pasted = dynamic_cast<TBTAnd *>(sheet.Object(before));
    ASSERT_TRUE(pasted);

    const QPoint target(560, 480);
    Move(Dev(target));
    // The pasted body follows the pointer within 20 units and its X stays a multiple of 20.
    EXPECT_NEAR(BodyCentre(*pasted).x(), target.x(), 20);
    EXPECT_NEAR(BodyCentre(*pasted).y(), target.y(), 20);
    EXPECT_EQ(pasted->X % 20, 0) << "on the grid";
    // The click fixes the copy in place and returns to select mode; the copy keeps its index.
    Click(Dev(target));
    EXPECT_EQ(sheet.Mode, TPlatine::ModeSelect);
    EXPECT_FALSE(sheet.Dragging);
    EXPECT_EQ(sheet.IndexOf(pasted), before);
    EXPECT_NE(view.Editor()->CursorId(), ScreenCursors::Hand);

    // A right click throws the placed copy away.
    ASSERT_TRUE(sheet.PasteFromStream(clipboard, SheetStream::kCurrentVersion));
    const int withSecond = sheet.ObjectCount();
    Move(Dev(QPoint(700, 300)));
    // A right click in place mode removes the second copy; the first one stays at its index.
    Click(Dev(QPoint(700, 300)), Qt::RightButton);
    EXPECT_EQ(sheet.Mode, TPlatine::ModeSelect);
    EXPECT_LT(sheet.ObjectCount(), withSecond);
    EXPECT_EQ(sheet.IndexOf(pasted), before);
}

TEST_F(Editing, TextModeClickCreatesALabelAndReturnsToSelect)
{
    sheet.Mode = TPlatine::ModeText;
    QSignalSpy modes(&sheet, &TPlatine::OnModeChange);
    // The click at (507, 393) snaps to (500, 400), where the new label is created selected.
    Click(Dev(QPoint(507, 393)));
    ASSERT_EQ(sheet.ObjectCount(), 1);
    auto *text = dynamic_cast<TText *>(sheet.Object(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(QPoint(text->X, text->Y), QPoint(500, 400));
    EXPECT_TRUE(text->IsSelected());
    EXPECT_EQ(sheet.Mode, TPlatine::ModeSelect);
    EXPECT_EQ(modes.count(), 1);
}

TEST_F(Editing, DoubleClickOpensThePropertiesAndSwallowsTheNextPress)
{
    auto *gate = PlaceGate<TBTAnd>(sheet, 200, 200);
    // The scripted dialog stands in for the user and counts how often the properties dialog shows.
    ScopedScriptedPropertyDialog user;
    // The double click opens the dialog once; the press swallowed after it clears
    // SuppressNextClick again.
    DoubleClick(Dev(BodyCentre(*gate)));
    EXPECT_EQ(user.ShowCount, 1);
    EXPECT_TRUE(gate->IsSelected());
    EXPECT_FALSE(sheet.Dragging) << "the press after the dialog starts no drag";
    EXPECT_FALSE(sheet.SuppressNextClick);

    // Two gates of different classes: no dialog.
    auto *other = PlaceGate<TBTOr>(sheet, 600, 200);
    sheet.SetObjectSelected(other, true);
    // With a TBTAnd and a TBTOr both selected, the double click opens no dialog.
    Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Dev(BodyCentre(*gate)), Qt::ShiftModifier);
    Release(Dev(BodyCentre(*gate)));
    EXPECT_EQ(user.ShowCount, 1);
}

// --- Zoom ---------------------------------------------------------------------------------

TEST_F(Editing, ZoomBandFillsTheView)
{
    sheet.SetZoom(2);
    sheet.SetView(1000, 1000);
    view.FollowSheetView();
    sheet.Mode = TPlatine::ModeZoom;
    const QPoint from(100, 100);
    const QPoint to(300, 200);
    const QPoint centre = sheet.ToSheet((from + to) / 2);
    const double zoom = sheet.Zoom();
    // The band is 200 by 100 pixels; the zoom grows by the smaller of width / 200 and height / 100
    // so all of it fits, and its centre ends at the view centre within 3 pixels.
    Drag(from, to);
    const QSize viewSize = Surface()->size();
    EXPECT_NEAR(sheet.Zoom(), zoom * std::min(viewSize.width() / 200.0, viewSize.height() / 100.0), 0.05);
    const QPoint now = sheet.ToDevice(centre);
    EXPECT_NEAR(now.x(), viewSize.width() / 2, 3);
    EXPECT_NEAR(now.y(), viewSize.height() / 2, 3);

    // A band under five pixels zooms in by 1.4.
    const double before = sheet.Zoom();
    // A band only 3 pixels wide, though 40 high, is enough for the fixed 1.4 step, capped at
    // kMaxZoom.
    Drag(QPoint(200, 200), QPoint(203, 240));
    EXPECT_NEAR(sheet.Zoom(), std::min(before * 1.4, TPlatine::kMaxZoom), 1e-9);
    // The right button zooms out.
    const double bigger = sheet.Zoom();
    // A right click in zoom mode divides the zoom by 1.4.
    Click(QPoint(200, 200), Qt::RightButton);
    EXPECT_NEAR(sheet.Zoom(), bigger / 1.4, 1e-9);
}

TEST(SheetZoom, ZoomToRectCentresTheRectangle)
{
    TPlatine sheet;
    // ParentSize stands for the view's size when no widget holds the sheet.
    sheet.ParentSize = QSize(400, 300);
    sheet.SetZoom(1);
    // The corners normalise to x 1000 to 3000 and y 1000 to 2000: 2000 by 1000 units.
    sheet.ZoomToRect(TRect{3000, 2000, 1000, 1000}, QPoint()); // corners in any order
    // 2000 x 1000 units at 16/254 pixels per unit.
    const double expected = std::min(400 / (2000 * 16.0 / 254), 300 / (1000 * 16.0 / 254));
    EXPECT_NEAR(sheet.Zoom(), expected, 1e-9);
    // The rectangle's centre (2000, 1500) must land at the view centre (200, 150).
    const QPoint centre = sheet.ToDevice(QPoint(2000, 1500));
    EXPECT_NEAR(centre.x(), 200, 1);
    EXPECT_NEAR(centre.y(), 150, 1);
}

} // namespace
