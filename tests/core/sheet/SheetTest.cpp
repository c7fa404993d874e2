/*
 * Tests the sheet's own behaviour apart from streaming: zoom and the mapping between sheet units
 * and device pixels, fitting objects into the view, grid snapping, painting and its culling,
 * object order and per-class numbering, selection and the rule for editing properties, level names
 * for nested macros and the hover hint. Front panel and DDE calls are caught by the recording
 * service structs hooked into the sheet's Services, and Qt signals are counted through lambdas, so
 * each test can check which calls and signals a sheet operation makes and in what order.
 * TCountingGate counts its Draw calls to see which objects painting skips.
 */
#include "core/SheetTestSupport.h"
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace sheettest;

namespace {

// A component without pins, so the object list holds only what a test puts.
TTestGate *AddBare(TPlatine &sheet, int x = 300, int y = 300)
{
    // Moves the gate by the difference from its current corner, so it lands at (x, y) whatever
    // corner the constructor chose; AppendObject adds it without numbering it.
    auto gate = MakeBauteil<TTestGate>(0, 0);
    gate->MoveBy(x - gate->X, y - gate->Y);
    return static_cast<TTestGate *>(sheet.AppendObject(std::move(gate)));
}

// Counts its Draw calls, to see what the paint culls.
class TCountingGate : public TTestGate {
public:
    TCountingGate() : TTestGate(0, 0) {}
    void Draw(QPainter &canvas) override
    {
        ++draws;
        // Records the flag at the moment of drawing, because the sheet clears it again once
        // painting ends.
        sawBlackAndWhite = BlackAndWhite;
        TTestGate::Draw(canvas);
    }
    int draws = 0;
    bool sawBlackAndWhite = false;
};

struct RecordingPanel : SheetPanelServices {
    // Each recorder appends every call in order, so a test can check both how many calls a sheet
    // operation made and which came first.
    void SetElementSelected(TIOBauteil &c, bool selected) override { selections.push_back({&c, selected}); }
    void SetElementName(TIOBauteil &c, const QString &name) override { names.push_back({&c, name}); }
    void UpdateMacroPanelTitle(TIOBauteil &macro) override { titles.push_back(&macro); }
    std::vector<std::pair<TIOBauteil *, bool>> selections;
    std::vector<std::pair<TIOBauteil *, QString>> names;
    std::vector<TIOBauteil *> titles;
};

struct RecordingDde : SheetDdeServices {
    void SetLevelName(TIOBauteil &c, const QString &level) override { levels.push_back({&c, level}); }
    void CreateItems(TIOBauteil &c) override { created.push_back(&c); }
    std::vector<std::pair<TIOBauteil *, QString>> levels;
    std::vector<TIOBauteil *> created;
};

// An element is only ever handed on, never looked into, by the sheet.
TFP_Element *FakeElement()
{
    // A static gives an address that stays valid and is the same on every call.
    static int token;
    return reinterpret_cast<TFP_Element *>(&token);
}

// --- Zoom and mapping ---------------------------------------------------------

TEST(SheetZoom, ClampedBetweenHalfAndTwenty)
{
    TPlatine sheet;
    EXPECT_EQ(sheet.Zoom(), 5.0);
    struct Row {
        double in, out;
    } const rows[] = {{25, 20}, {0.3, 0.5}, {20, 20}, {0.5, 0.5}, {7.25, 7.25}, {std::nan(""), 0.5}};
    for (const Row &row : rows) {
        sheet.SetZoom(row.in);
        EXPECT_EQ(sheet.Zoom(), row.out) << row.in;
    }
    sheet.SetZoom(19);
    // Zooming in from 19 would pass 20, so it stops at 20; zooming out from 0.6 likewise stops at
    // 0.5.
    sheet.ZoomIn(QPoint(10, 10));
    EXPECT_EQ(sheet.Zoom(), 20.0);
    sheet.SetZoom(0.6);
    sheet.ZoomOut(QPoint(10, 10));
    EXPECT_EQ(sheet.Zoom(), 0.5);
}

TEST(SheetZoom, MappingUsesExtent254AndRoundedViewport)
{
    TPlatine sheet;
    // At the default zoom 5 the extent is 5 * 16 = 80 pixels per 254 sheet units, so the
    // 20000-unit sheet is 20000 * 80 / 254 pixels wide.
    EXPECT_EQ(sheet.ViewportExtent(), 80);
    EXPECT_EQ(sheet.PixelWidth(), 20000 * 80 / 254);
    EXPECT_EQ(sheet.ToDevice(QPoint(254, 508)), QPoint(80, 160));
    sheet.ParentSize = QSize(800, 600);
    sheet.SetView(40, 20);
    // Unit 254 maps to pixel 80, minus the view offset: 80 - 40 = 40 and 80 - 20 = 60, and ToSheet
    // inverts this exactly.
    EXPECT_EQ(sheet.ToDevice(QPoint(254, 254)), QPoint(40, 60));
    EXPECT_EQ(sheet.ToSheet(QPoint(40, 60)), QPoint(254, 254));
    sheet.SetZoom(1.03); // 16.48 rounds to 16
    EXPECT_EQ(sheet.ViewportExtent(), 16);
    EXPECT_EQ(sheet.PixelHeight(), 20000 * 16 / 254);
}

TEST(SheetZoom, ViewStaysOnTheSheet)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(800, 600);
    sheet.SetView(-50, 1000000);
    EXPECT_EQ(sheet.ViewX, 0);
    // A negative x is clamped to 0, a too large y to the last offset that still fills the
    // 600-pixel view.
    EXPECT_EQ(sheet.ViewY, sheet.PixelHeight() - 600);
}

TEST(SheetZoom, ZoomInCentresThePointUnderTheCursor)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(800, 600);
    sheet.SetView(1000, 1000);
    int changes = 0;
    QObject::connect(&sheet, &TPlatine::OnChange, [&] { ++changes; });
    const QPoint cursor(100, 150);
    const QPoint target = sheet.ToSheet(cursor);
    sheet.ZoomIn(cursor);
    // One zoom-in step goes from 5 to 7; the point under the cursor then lies in the middle of the
    // 800 x 600 view, within a pixel of rounding.
    EXPECT_DOUBLE_EQ(sheet.Zoom(), 7.0);
    const QPoint now = sheet.ToDevice(target);
    EXPECT_NEAR(now.x(), 400, 1);
    EXPECT_NEAR(now.y(), 300, 1);
    // The zoom change and the scroll together raise OnChange once.
    EXPECT_EQ(changes, 1);
}

TEST(SheetZoom, WheelZoomReturnsWhereTheCursorGoes)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(800, 600);
    sheet.SetView(2000, 2000);
    const QPoint cursor(700, 50);
    const QPoint target = sheet.ToSheet(cursor);
    const QPoint moved = sheet.ZoomAtCursor(true, cursor);
    // A wheel step zooms by 0.5, from 5 to 5.5, and the returned point is where the sheet point
    // under the cursor now appears; the opposite step from there returns to 5.
    EXPECT_DOUBLE_EQ(sheet.Zoom(), 5.5);
    EXPECT_EQ(moved, sheet.ToDevice(target));
    EXPECT_NEAR(moved.x(), 400, 1);
    sheet.ZoomAtCursor(false, moved);
    EXPECT_NEAR(sheet.Zoom(), 5.0, 1e-12);
}

// The bounds of all objects of a sheet that has some.
TRect AllBounds(const TPlatine &sheet)
{
    // Starts from the first object's bounds, so the sheet must hold at least one object.
    TRect all = sheet.Object(0)->GetBounds();
    for (const auto &o : sheet.Objects()) {
        const TRect b = o->GetBounds();
        all = {std::min(all.Left, b.Left), std::min(all.Top, b.Top), std::max(all.Right, b.Right),
               std::max(all.Bottom, b.Bottom)};
    }
    return all;
}

TEST(SheetZoom, FitObjectsShowsThemAllCentred)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(1000, 700);
    AddGate(sheet, 2000, 3000);
    AddGate(sheet, 9000, 5000);
    sheet.FitObjects(false);
    // The fit must neither cut objects off nor leave much margin: at least 900 of the 1000 pixels
    // wide, inside the view, centred within two pixels.
    const QRect shown = sheet.ToDevice(AllBounds(sheet));
    // round(Zoom * 16) makes the fit a few per cent loose either way.
    EXPECT_LE(shown.width(), 1000);
    EXPECT_GE(shown.width(), 900);
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.bottom(), 700);
    EXPECT_NEAR(shown.center().x(), 500, 2);
    EXPECT_NEAR(shown.center().y(), 350, 2);
}

// Fitted into a part of the view (beside a window over the rest), the
// objects lie in that part, centred in it, at the zoom that fits them there.
TEST(SheetZoom, FitObjectsIntoAPartOfTheViewShowsThemAllCentredThere)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(1000, 700);
    // Far enough from the sheet's edges for the view to scroll anywhere.
    AddGate(sheet, 9000, 9000);
    AddGate(sheet, 11000, 10000);
    // The left half, the top half and an inner rectangle of the view, each checked for
    // containment, near filling on one side and centring.
    for (const QRect &area : {QRect(0, 0, 500, 700), QRect(0, 0, 1000, 350), QRect(300, 200, 600, 400)}) {
        sheet.FitObjectsInto(area);
        const QRect shown = sheet.ToDevice(AllBounds(sheet));
        EXPECT_TRUE(area.contains(shown)) << area.x() << "," << area.y() << " " << area.width() << "x"
                                          << area.height();
        // Filling it on one side (round(Zoom * 16) makes the fit a few per
        // cent loose).
        EXPECT_TRUE(shown.width() >= area.width() * 0.85 || shown.height() >= area.height() * 0.85);
        EXPECT_NEAR(shown.center().x(), area.center().x(), 2);
        EXPECT_NEAR(shown.center().y(), area.center().y(), 2);
    }
    // The whole view: as FitObjects.
    sheet.SetZoom(3);
    sheet.FitObjectsInto(QRect(0, 0, 1000, 700));
    const double zoom = sheet.Zoom();
    const int x = sheet.ViewX, y = sheet.ViewY;
    sheet.SetZoom(3);
    sheet.FitObjects(false);
    EXPECT_DOUBLE_EQ(sheet.Zoom(), zoom);
    EXPECT_EQ(sheet.ViewX, x);
    EXPECT_EQ(sheet.ViewY, y);
}

TEST(SheetZoom, FitObjectsWithNothingSelectedKeepsTheView)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(1000, 700);
    AddGate(sheet, 2000, 3000);
    sheet.SetView(10, 20);
    // FitObjects(true) fits only the selection; with nothing selected it leaves zoom and view as
    // they were.
    sheet.FitObjects(true);
    EXPECT_EQ(sheet.Zoom(), 5.0);
    EXPECT_EQ(sheet.ViewX, 10);
}

TEST(SheetZoom, FitSheet)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(1920, 1080);
    sheet.SetView(100, 100);
    sheet.FitSheet();
    // The shorter side decides: 20000 sheet units are fitted to the 1080-pixel height, and the
    // view goes back to the top left corner.
    EXPECT_DOUBLE_EQ(sheet.Zoom(), 1080 * 15.0 / 20000);
    EXPECT_EQ(sheet.ViewX, 0);
    EXPECT_EQ(sheet.ViewY, 0);
}

TEST(SheetGrid, SnapsHalvesToEven)
{
    TPlatine sheet;
    // With a grid step of 20, 29 and 31 are 1.45 and 1.55 steps and round to 1 and 2; exact halves
    // round to even, so 1.5 and 2.5 both give 2, and -1.5 gives -2.
    EXPECT_EQ(sheet.SnapToGrid({29, 31}), QPoint(20, 40));
    EXPECT_EQ(sheet.SnapToGrid({30, 50}), QPoint(40, 40)); // 1.5 -> 2, 2.5 -> 2
    EXPECT_EQ(sheet.SnapToGrid({-30, 10}), QPoint(-40, 0));
}

// --- Painting -----------------------------------------------------------------

TEST(SheetPaint, DrawsOnlyObjectsInsideTheClip)
{
    TPlatine sheet;
    auto *near = static_cast<TCountingGate *>(sheet.AppendObject(MakeBauteil<TCountingGate>()));
    auto *far = static_cast<TCountingGate *>(sheet.AppendObject(MakeBauteil<TCountingGate>()));
    // Moves the second gate 15000 units away, far outside the 300-pixel image, so painting must
    // skip it.
    far->MoveBy(15000, 15000);
    QImage image(300, 300, QImage::Format_RGB32);
    sheet.ParentSize = image.size();
    sheet.BlackAndWhite = true;
    QPainter p(&image);
    sheet.Paint(p, image.rect());
    EXPECT_EQ(near->draws, 1);
    EXPECT_EQ(far->draws, 0);
    EXPECT_TRUE(near->sawBlackAndWhite);
    // The sheet hands its black-and-white switch to an object only while that object draws.
    EXPECT_FALSE(near->BlackAndWhite); // only while drawing
}

TEST(SheetPaint, BackgroundGridAndPlainRunBackground)
{
    TPlatine sheet;
    sheet.GridVisible = true;
    sheet.SetZoom(5);
    QImage image(200, 200, QImage::Format_RGB32);
    sheet.ParentSize = image.size();
    auto paint = [&] {
        image.fill(Qt::black);
        QPainter p(&image);
        sheet.Paint(p, image.rect());
    };
    paint();
    // At zoom 5 a grid step of 40 units is 12.6 pixels: lines at 0, 13, 25 ...
    const QRgb grid = TPlatine::PaletteColor(2).rgb();
    const QRgb paper = TPlatine::PaletteColor(1).rgb();
    // Row 13 lies on a grid line and row 7 between lines, so the two pixels tell grid from paper.
    EXPECT_EQ(image.pixel(5, 13), grid);
    EXPECT_EQ(image.pixel(5, 7), paper);

    sheet.PlainBackground = true; // during a run: no grid, plain colour
    paint();
    // A plain background uses one fixed colour and draws no grid, although GridVisible is still
    // set.
    EXPECT_EQ(image.pixel(5, 13), qRgb(234, 236, 239));
    EXPECT_EQ(image.pixel(5, 7), qRgb(234, 236, 239));
}

TEST(SheetPaint, InnerSheetFollowsTheRootsSwitches)
{
    TPlatine root;
    TPlatine inner;
    // The inner sheet takes the plain background switch from its root sheet, not from its own
    // field.
    inner.RootSheet = &root;
    root.PlainBackground = true;
    QImage image(50, 50, QImage::Format_RGB32);
    inner.ParentSize = image.size();
    QPainter p(&image);
    inner.Paint(p, image.rect());
    EXPECT_EQ(image.pixel(10, 10), qRgb(234, 236, 239));
}

TEST(SheetPaint, RedrawRequestsCoverTheObject)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(800, 600);
    TTestGate *gate = AddBare(sheet);
    QRect asked;
    QObject::connect(&sheet, &TPlatine::UpdateRequested, [&](const QRect &r) { asked = r; });
    sheet.RedrawObject(gate);
    // The requested update must cover the gate's whole body in device pixels.
    EXPECT_TRUE(asked.contains(sheet.ToDevice(TRect{gate->Body.Left, gate->Body.Top, gate->Body.Right,
                                                    gate->Body.Bottom})));
    // A sentinel rectangle: if it is still there afterwards, no update was requested while
    // painting was suppressed.
    asked = QRect(1, 1, 1, 1);
    sheet.PaintSuppressed = true;
    sheet.RedrawObject(gate);
    EXPECT_EQ(asked, QRect(1, 1, 1, 1));
}

// --- Objects, order, numbering ---------------------------------------------------

TEST(SheetObjects, DeletingTheSecondOfThreeRenumbersTheThird)
{
    TPlatine sheet;
    RecordingPanel panel;
    sheet.Services.panel = &panel;
    TTestGate *a = AddGate(sheet, 300, 300);
    TTestGate *b = AddGate(sheet, 600, 300);
    TTestGate *c = AddGate(sheet, 900, 300);
    // Numbers count per class, so the first object of another class gets 1 again.
    TIOBauteil *other = static_cast<TIOBauteil *>(sheet.AddComponent(MakeBauteil<TTestOther>()));
    EXPECT_EQ(a->Number, 1);
    EXPECT_EQ(b->Number, 2);
    EXPECT_EQ(c->Number, 3);
    EXPECT_EQ(other->Number, 1);
    // Only c has an element, and deletion changes only c's number, so exactly one rename reaches
    // the panel.
    c->SetFrontElement(FakeElement());

    std::vector<TIOBauteil *> removed;
    QObject::connect(&sheet, &TPlatine::OnEntferneBauteil, [&](TPlatine *s, TIOBauteil *comp) {
        EXPECT_EQ(s, &sheet);
        EXPECT_GE(s->IndexOf(comp), 0); // told before it goes
        removed.push_back(comp);
    });
    // Drops the calls made while adding, so only those from the deletion are checked.
    panel.names.clear();
    sheet.DeleteObject(b);
    EXPECT_EQ(removed, std::vector<TIOBauteil *>{b});
    EXPECT_EQ(a->Number, 1);
    EXPECT_EQ(c->Number, 2);
    EXPECT_EQ(other->Number, 1);
    ASSERT_EQ(panel.names.size(), 1u);
    EXPECT_EQ(panel.names[0].first, c);
    EXPECT_EQ(panel.names[0].second, QStringLiteral("GATE2"));
}

TEST(SheetObjects, DeleteSelectionRemovesComponentsWithTheirStubsAndReports)
{
    TPlatine sheet;
    TTestGate *a = AddGate(sheet, 300, 300);
    TTestGate *b = AddGate(sheet, 600, 300);
    sheet.AddWire({a->Output(0).X, a->Output(0).Y}, {b->Input(0).X, a->Output(0).Y});
    int tools = 0;
    QObject::connect(&sheet, &TPlatine::OnAktTools, [&] { ++tools; });
    sheet.SetObjectSelected(a, true);
    sheet.DeleteSelection();
    EXPECT_EQ(tools, 1);
    EXPECT_EQ(sheet.IndexOf(a), -1);
    // Deleting a takes its stubs with it; the three left all belong to b, and the wire between
    // them is gone.
    EXPECT_EQ(Stubs(sheet).size(), 3u);
    EXPECT_EQ(b->Number, 1);
    // Painting is suppressed during the deletion and must be on again afterwards.
    EXPECT_FALSE(sheet.PaintSuppressed);
    for (const TSegment *s : Stubs(sheet))
        EXPECT_EQ(s->Owner, b);
}

TEST(SheetObjects, SendToBackReversesTheMovedObjects)
{
    TPlatine sheet;
    TTestGate *c = AddBare(sheet);
    TTestGate *a = AddBare(sheet);
    TTestGate *b = AddBare(sheet);
    sheet.SetObjectSelected(a, true);
    sheet.SetObjectSelected(b, true);
    sheet.SendToBack();
    // In the order c, a, b with a and b selected, the moved objects end up at the front of the
    // list in reverse: b, a, c.
    EXPECT_EQ(sheet.Object(0), b);
    EXPECT_EQ(sheet.Object(1), a);
    EXPECT_EQ(sheet.Object(2), c);
}

TEST(SheetObjects, BringToFrontKeepsTheMovedOrder)
{
    TPlatine sheet;
    TTestGate *a = AddBare(sheet);
    TTestGate *b = AddBare(sheet);
    TTestGate *c = AddBare(sheet);
    sheet.SetObjectSelected(a, true);
    sheet.SetObjectSelected(b, true);
    sheet.BringToFront();
    // Bringing to front keeps the moved objects in their order at the end: c, a, b.
    EXPECT_EQ(sheet.Object(0), c);
    EXPECT_EQ(sheet.Object(1), a);
    EXPECT_EQ(sheet.Object(2), b);
    // AppendObject does not number objects, so the number is still 0 and moving leaves it so.
    EXPECT_EQ(a->Number, 0); // moving does not renumber
}

TEST(SheetObjects, MirrorMovesStubsToTheNewPinEnds)
{
    TPlatine sheet;
    TTestGate *gate = AddGate(sheet, 300, 300, 2, 1);
    TTestGate *other = AddGate(sheet, 900, 300, 2, 1);
    sheet.AddWire({100, gate->Input(0).Y}, {gate->Input(0).X, gate->Input(0).Y});
    ASSERT_TRUE(gate->Input(0).Connected);
    sheet.SetObjectSelected(gate, true);
    sheet.MirrorSelected();
    EXPECT_TRUE(gate->Mirrored);
    EXPECT_FALSE(other->Mirrored);
    // Mirroring moves the input pins to the other side, away from the wire's end, so the pin is no
    // longer connected.
    EXPECT_FALSE(gate->Input(0).Connected);
    int stubsOfGate = 0;
    for (const TSegment *s : Stubs(sheet)) {
        if (s->Owner != gate)
            continue;
        ++stubsOfGate;
        // Each of the gate's three stubs now starts at its pin's new position, is linked back from
        // that pin and is selected with the gate.
        EXPECT_EQ(s->P1(), QPoint(s->Pin()->X, s->Pin()->Y));
        EXPECT_EQ(s->Pin()->Stub, s);
        EXPECT_TRUE(s->IsSelected());
    }
    EXPECT_EQ(stubsOfGate, 3);
}

// --- Selection and the property rule ----------------------------------------------

TEST(SheetSelection, CountsIgnoreWiresAndStubs)
{
    TPlatine sheet;
    RecordingPanel panel;
    sheet.Services.panel = &panel;
    TTestGate *a = AddGate(sheet, 300, 300);
    TTestGate *b = AddGate(sheet, 600, 300);
    b->SetFrontElement(FakeElement());
    sheet.AddWire({0, 0}, {100, 0});
    EXPECT_FALSE(sheet.AnySelected());
    EXPECT_EQ(sheet.SingleSelected(), nullptr);

    // A selected wire makes AnySelected true but is not counted by SelectedCount, which counts
    // only components.
    sheet.SetObjectSelected(sheet.LastSegment, true);
    EXPECT_TRUE(sheet.AnySelected());
    EXPECT_EQ(sheet.SelectedCount(), 0);

    sheet.SetObjectSelected(a, true);
    EXPECT_EQ(sheet.SelectedCount(), 1);
    EXPECT_EQ(sheet.SingleSelected(), a);
    EXPECT_TRUE(sheet.OneComponentSelected());
    EXPECT_FALSE(sheet.OneMacroSelected());
    EXPECT_TRUE(panel.selections.empty()); // a has no element

    sheet.SetObjectSelected(b, true);
    // Selecting an already selected object changes nothing, so the panel sees b's selection once.
    sheet.SetObjectSelected(b, true); // no change, no second call
    EXPECT_EQ(sheet.SelectedCount(), 2);
    EXPECT_EQ(sheet.SingleSelected(), nullptr);
    EXPECT_FALSE(sheet.OneComponentSelected());
    ASSERT_EQ(panel.selections.size(), 1u);
    EXPECT_EQ(panel.selections[0], std::make_pair(static_cast<TIOBauteil *>(b), true));

    sheet.DeselectAll();
    EXPECT_FALSE(sheet.AnySelected());
    // Deselecting reports b's deselection to the panel because b has an element.
    EXPECT_EQ(panel.selections.back(), std::make_pair(static_cast<TIOBauteil *>(b), false));
}

TEST(SheetSelection, PropertyRule)
{
    struct Row {
        const char *what;
        std::vector<int> kinds; // 0 gate, 1 other class, 2 wire, 3 gate without dialog
        bool expected;
    } const rows[] = {
        {"one gate", {0}, true},
        {"one object without dialog", {3}, false},
        {"two gates and a wire", {0, 0, 2}, true},
        {"gate and other class", {0, 1}, false},
        {"only a wire", {2}, false},
        {"nothing", {}, false},
        // The last object with a dialog sets the class; the dialog-less
        // object of the same class does not spoil it.
        {"gate with and without dialog", {3, 0}, true},
        {"two without dialog", {3, 3}, false},
    };
    for (const Row &row : rows) {
        TPlatine sheet;
        for (int kind : row.kinds) {
            TBauteil *o = nullptr;
            if (kind == 2) {
                o = sheet.AddSegment({0, 0}, {100, 0});
            } else if (kind == 1) {
                o = sheet.AppendObject(MakeBauteil<TTestOther>());
            } else {
                auto gate = MakeBauteil<TTestGate>();
                // Kind 0 makes a gate with a properties dialog, kind 3 one without.
                gate->HasProperties = kind == 0;
                o = sheet.AppendObject(std::move(gate));
            }
            sheet.SetObjectSelected(o, true);
        }
        EXPECT_EQ(sheet.CanEditProperties(), row.expected) << row.what;
    }
}

TEST(SheetSelection, ClipboardHasData)
{
    TPlatine sheet;
    EXPECT_FALSE(sheet.ClipboardHasData());
    QByteArray clip;
    sheet.ClipboardStream = &clip;
    // A clipboard stream that exists but is empty still counts as no data.
    EXPECT_FALSE(sheet.ClipboardHasData());
    clip = "x";
    EXPECT_TRUE(sheet.ClipboardHasData());
}

// --- Level names ---------------------------------------------------------------

TEST(SheetLevels, NestedMacrosGetTheirLevelNames)
{
    TPlatine root;
    TPlatine inner;
    TPlatine innermost;
    inner.ParentSheet = &root;
    innermost.ParentSheet = &inner;

    auto *outerMacro = static_cast<TIOBauteil *>(root.AddComponent(MakeBauteil<TTestMacro>()));
    auto *innerMacro = static_cast<TIOBauteil *>(inner.AddComponent(MakeBauteil<TTestMacro>()));
    inner.OwnerMacro = outerMacro;
    innermost.OwnerMacro = innerMacro;
    // A macro's Sheet points at its inner sheet, which the level walk follows downwards.
    outerMacro->Sheet = &inner;      // a loaded macro's sheet is its own
    innerMacro->Sheet = &innermost;

    RecordingDde dde;
    // Only the innermost sheet has DDE services, so only its gate can show up in the records.
    innermost.Services.dde = &dde;
    TTestGate *server = AddGate(innermost, 300, 300);
    // Drops the calls made while adding the gate, so only those caused by naming the root are
    // left.
    dde.levels.clear();
    dde.created.clear();

    root.SetLevelName(QStringLiteral("MAIN"));
    // Each inner sheet appends _MCR and its owner macro's number to its parent's level name: MAIN,
    // then MAIN_MCR1, then MAIN_MCR1_MCR1.
    EXPECT_EQ(inner.GetLevelName(), QStringLiteral("MAIN_MCR1"));
    EXPECT_EQ(innermost.GetLevelName(), QStringLiteral("MAIN_MCR1_MCR1"));
    ASSERT_EQ(dde.levels.size(), 1u);
    EXPECT_EQ(dde.levels[0], std::make_pair(static_cast<TIOBauteil *>(server), QStringLiteral("MAIN_MCR1_MCR1")));

    // Called on the root, it reaches the gate two levels down and makes its items.
    root.ReregisterDdeServers();
    EXPECT_EQ(dde.created, std::vector<TIOBauteil *>{server});

    root.SetObjectSelected(outerMacro, true);
    EXPECT_TRUE(root.OneMacroSelected());
}

TEST(SheetLevels, InnerSheetStillNamedMainRegistersNothing)
{
    TPlatine inner;
    TTestMacro owner;
    inner.OwnerMacro = &owner;
    RecordingDde dde;
    inner.Services.dde = &dde;
    AddGate(inner, 300, 300);
    inner.ReregisterDdeServers();
    // The inner sheet's level name was never set from a parent, so nothing is registered.
    EXPECT_TRUE(dde.created.empty());
}

TEST(SheetLevels, MacroRenumberingRetitlesItsPanelPart)
{
    TPlatine sheet;
    RecordingPanel panel;
    sheet.Services.panel = &panel;
    auto *m1 = static_cast<TIOBauteil *>(sheet.AddComponent(MakeBauteil<TTestMacro>()));
    auto *m2 = static_cast<TIOBauteil *>(sheet.AddComponent(MakeBauteil<TTestMacro>()));
    panel.titles.clear();
    sheet.DeleteObject(m1);
    EXPECT_EQ(m2->Number, 1);
    // Deleting the first macro renumbers the second from 2 to 1, and its panel title is updated
    // once.
    EXPECT_EQ(panel.titles, std::vector<TIOBauteil *>{m2});
}

// --- Hover hint ----------------------------------------------------------------

TEST(SheetHint, FirstObjectUnderThePointerGivesTheHint)
{
    TPlatine sheet;
    sheet.ParentSize = QSize(800, 600);
    TTestGate *gate = AddGate(sheet, 300, 300);
    QStringList hints;
    QObject::connect(&sheet, &TPlatine::HintMessage, [&](const QString &t) { hints << t; });
    const QPoint centre = sheet.ToDevice(QPoint(gate->Body.Left + 50, gate->Body.Top + 50));
    sheet.ShowHoverHint(centre);
    // A point with no object under it gives an empty hint.
    sheet.ShowHoverHint(QPoint(790, 590));
    sheet.ComponentHintsOn = false;
    // With component hints off, even the point over the gate gives an empty hint.
    sheet.ShowHoverHint(centre);
    EXPECT_EQ(hints, (QStringList{gate->GetHint(), QString(), QString()}));
    // The hint is the gate's name and number, a carriage return, then its class text.
    EXPECT_EQ(hints[0], QStringLiteral("GATE 1\rGate"));
}

} // namespace
