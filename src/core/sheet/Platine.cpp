/*
 * Keeps a sheet's objects in an owned list whose order is also the drawing order, and maps between
 * sheet units and device pixels through a zoom and a view offset. Rather than painting directly,
 * changes emit UpdateRequested, RedrawObjectRequested or OnChange, and PaintSuppressed silences
 * those update requests. Adding or deleting a component also keeps its pin stubs, the numbering of
 * its class, the level names and the DDE items in step. Macros whose Sheet is another sheet hand
 * level names and DDE registration down to that inner sheet.
 */
#include "core/sheet/Platine.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/MainState.h"
#include "core/text/Numbers.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/SheetBatch.h"
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_set>

using ObjectKinds::AsComponent;
using ObjectKinds::AsSegment;

namespace {

// Half-open test, so rectangles that only touch do not intersect: a.Right = 10 and b.Left = 10
// gives false.
bool Intersects(const TRect &a, const TRect &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The smallest rectangle covering both; it does not skip empty rectangles, so ObjectBounds filters
// those out first.
TRect United(const TRect &a, const TRect &b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

TPlatine::TPlatine(QObject *parent) : QObject(parent) {}

TPlatine::~TPlatine()
{
    // Set first so that no removal below emits update requests; the work list and LastSegment are
    // cleared before any object is destroyed.
    PaintSuppressed = true;
    ClearWorkList();
    LastSegment = nullptr;
    while (!m_objects.empty())
        m_objects.pop_back();
}

// --- Objects ----------------------------------------------------------------

int TPlatine::IndexOf(const TBauteil *o) const
{
    // Linear search by pointer; -1 means the object is not on this sheet.
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].get() == o)
            return int(i);
    return -1;
}

// Takes ownership and sets the back-pointer; the returned pointer stays valid while the sheet owns
// the object.
TBauteil *TPlatine::AppendObject(std::unique_ptr<TBauteil> o)
{
    TBauteil *raw = o.get();
    raw->Sheet = this;
    m_objects.push_back(std::move(o));
    return raw;
}

TIOBauteil *TPlatine::AddComponent(std::unique_ptr<TIOBauteil> c)
{
    TIOBauteil *raw = c.get();
    // Appended before the stubs are made and the class is renumbered, so both see it in the list.
    AppendObject(std::move(c));
    CreatePinStubs(raw);
    // Re-applying the current selection passes it on to the stubs just created.
    raw->SetSelected(raw->IsSelected()); // stubs follow their component
    // Numbers follow list order, so a new component gets the highest number of its class.
    RenumberClass(typeid(*raw));
    SetLevelName(m_levelName);
    ReregisterDdeServers();
    RedrawObject(raw);
    return raw;
}

std::unique_ptr<TBauteil> TPlatine::Detach(int index)
{
    // The index must be in range; references to the object are forgotten only after it has left
    // the list.
    std::unique_ptr<TBauteil> owned = std::move(m_objects[size_t(index)]);
    m_objects.erase(m_objects.begin() + index);
    ForgetReferences(owned.get());
    return owned;
}

void TPlatine::ForgetReferences(TBauteil *o)
{
    if (LastSegment == o)
        LastSegment = nullptr;
    if (TSegment *s = AsSegment(o)) {
        // The list and the grid are only touched when the segment was in the work order.
        if (m_workOrder.erase(s)) {
            auto &work = SegmentWorkList;
            work.erase(std::remove(work.begin(), work.end(), s), work.end());
            m_workGrid.Remove(s);
        }
        TBauteilPin *pin = s->Pin();
        // A pin that still names this segment as its stub would otherwise keep a pointer to a
        // freed object.
        if (pin && pin->Stub == s)
            pin->Stub = nullptr;
    }
}

void TPlatine::InvalidateBounds(const TBauteil &o)
{
    if (!PaintSuppressed)
        emit UpdateRequested(DeviceBounds(o));
}

void TPlatine::DeleteObject(TBauteil *o)
{
    // An object that is not on this sheet is ignored.
    const int index = IndexOf(o);
    if (index < 0)
        return;
    TIOBauteil *component = AsComponent(o);
    if (component)
        emit OnEntferneBauteil(this, component);
    InvalidateBounds(*o);
    // The class is taken while the object still exists, because it is needed for renumbering after
    // the object is freed.
    const std::type_info &cls = typeid(*o);
    // A stub left behind would point at a freed component.
    if (component)
        DeletePinStubs(component);
    // The index is looked up again instead of reusing `index`, since deleting the stubs may have
    // moved the object.
    Detach(IndexOf(o)).reset();
    if (component) {
        RenumberClass(cls);
        SetLevelName(m_levelName);
        ReregisterDdeServers();
    }
}

void TPlatine::DeleteObjects(const std::vector<TBauteil *> &doomed)
{
    SheetBatch batch(*this);
    // Each component is reported while it is still on the sheet.
    const std::unordered_set<const TBauteil *> leaving(doomed.begin(), doomed.end());
    for (TBauteil *o : doomed) {
        TIOBauteil *c = AsComponent(o);
        if (!c)
            continue;
        // DeletingMacroPin is true only while a macro pin is being reported.
        MainState::ScopedFlag macroPin(DeletingMacroPin, ObjectKinds::IsMacroPin(c));
        emit OnEntferneBauteil(this, c);
        batch.Removed(typeid(*c));
    }
    // One pass takes them out, stubs of leaving components included.
    ObjectList kept;
    ObjectList gone;
    kept.reserve(m_objects.size());
    for (auto &o : m_objects) {
        const TSegment *s = AsSegment(o.get());
        // A segment leaves when its Owner leaves, so stubs go with their component without a
        // separate pass.
        const bool goes = leaving.count(o.get()) > 0 || (s && s->Owner && leaving.count(s->Owner) > 0);
        (goes ? gone : kept).push_back(std::move(o));
    }
    m_objects = std::move(kept);
    for (const auto &o : gone)
        ForgetReferences(o.get());
}

void TPlatine::DeleteSelection()
{
    // Skipped when painting is already suppressed.
    if (!PaintSuppressed)
        DetachSelected();
    {
        // Deletions and cleanup emit no updates; the single Repaint after this scope runs once the
        // flag has been restored.
        MainState::ScopedFlag suppress(PaintSuppressed, true);
        std::vector<TBauteil *> doomed;
        for (const auto &o : m_objects)
            if (o->IsSelected())
                doomed.push_back(o.get());
        DeleteObjects(doomed);
        CleanAll();
    }
    Repaint();
    emit OnAktTools();
}

void TPlatine::BringToFront()
{
    // Stable partition: both groups keep their order, and the selected objects move to the end,
    // where they are drawn last, on top.
    std::stable_partition(m_objects.begin(), m_objects.end(),
                          [](const auto &o) { return !o->IsSelected(); });
    for (const auto &o : m_objects)
        if (o->IsSelected())
            RedrawObject(o.get());
}

void TPlatine::SendToBack()
{
    // Each moved object goes in front of the ones moved before it.
    ObjectList moved;
    ObjectList rest;
    for (auto &o : m_objects)
        (o->IsSelected() ? moved : rest).push_back(std::move(o));
    // Example: X, A, Y, B with A and B selected becomes B, A, X, Y.
    std::reverse(moved.begin(), moved.end());
    m_objects.clear();
    for (auto *list : {&moved, &rest})
        for (auto &o : *list)
            m_objects.push_back(std::move(o));
    for (const auto &o : m_objects)
        if (o->IsSelected())
            RedrawObject(o.get());
}

void TPlatine::MirrorSelected()
{
    // Only the first selected component in list order is mirrored, because the loop returns after
    // it.
    for (const auto &o : m_objects) {
        TIOBauteil *c = AsComponent(o.get());
        if (!c || !c->IsSelected())
            continue;
        c->SetMirrored(!c->Mirrored);
        DeletePinStubs(c);
        CreatePinStubs(c);
        // The stubs are rebuilt for the mirrored geometry, so every pin is marked unconnected.
        for (const auto *pins : {&c->Inputs, &c->Outputs})
            for (const auto &pin : *pins)
                pin->Connected = false;
        CleanSelected();
        Repaint();
        return;
    }
}

void TPlatine::RenumberClass(const std::type_info &cls)
{
    RenumberClasses({&cls});
}

void TPlatine::RenumberClasses(const std::vector<const std::type_info *> &classes)
{
    if (classes.empty())
        return;
    // A separate count from 1 per class, in list order. Classes match by exact type. Example:
    // classes {A} and list A, B, A number the two A objects 1 and 2.
    std::vector<int> numbers(classes.size(), 0);
    for (const auto &o : m_objects) {
        TIOBauteil *c = AsComponent(o.get());
        if (!c)
            continue;
        const std::type_info &t = typeid(*c);
        size_t k = 0;
        while (k < classes.size() && *classes[k] != t)
            ++k;
        if (k == classes.size())
            continue;
        c->SetNumber(++numbers[k]);
        RedrawObject(c);
        if (Services.analysers)
            Services.analysers->UpdateWindowCaption(*c);
        if (!Services.panel)
            continue;
        if (ObjectKinds::IsMacro(c))
            Services.panel->UpdateMacroPanelTitle(*c);
        else if (c->FrontElement)
            Services.panel->SetElementName(*c, c->Designator());
    }
}

// --- Mapping, zoom and view -------------------------------------------------

void TPlatine::SetZoom(double z)
{
    // Written as a negated comparison so that NaN also fails and becomes kMinZoom; the result is
    // then capped at kMaxZoom.
    if (!(z >= kMinZoom)) // NaN included
        z = kMinZoom;
    m_zoom = std::min(z, kMaxZoom);
}

int TPlatine::ViewportExtent() const
{
    // Device pixels per kWindowExtent sheet units; zoom 1.0 gives 16.
    return Num::RoundToInt(m_zoom * 16);
}

int TPlatine::PixelWidth() const
{
    // The product is formed in 64 bits so that it cannot overflow int.
    return int(int64_t(SheetWidth) * ViewportExtent() / kWindowExtent);
}

int TPlatine::PixelHeight() const
{
    return int(int64_t(SheetHeight) * ViewportExtent() / kWindowExtent);
}

QPoint TPlatine::ToSheet(const QPoint &device) const
{
    // Adds the view offset, then scales to sheet units; because of rounding, a round trip through
    // ToDevice can be off by a unit.
    const Extended f = Extended(kWindowExtent) / ViewportExtent();
    return {Num::RoundToInt((device.x() + ViewX) * f), Num::RoundToInt((device.y() + ViewY) * f)};
}

QPoint TPlatine::ToDevice(const QPoint &sheet) const
{
    const Extended f = Extended(ViewportExtent()) / kWindowExtent;
    return {Num::RoundToInt(sheet.x() * f) - ViewX, Num::RoundToInt(sheet.y() * f) - ViewY};
}

QRect TPlatine::ToDevice(const TRect &sheet) const
{
    const QPoint tl = ToDevice(QPoint(sheet.Left, sheet.Top));
    const QPoint br = ToDevice(QPoint(sheet.Right, sheet.Bottom));
    // TRect's right and bottom are exclusive, QRect's are inclusive, hence the one-pixel shrink;
    // normalized() handles reversed corners.
    return QRect(tl, br - QPoint(1, 1)).normalized();
}

QTransform TPlatine::DeviceTransform() const
{
    const qreal s = qreal(ViewportExtent()) / kWindowExtent;
    // The same mapping as ToDevice, without the rounding: scale first, then shift by the view.
    return QTransform(s, 0, 0, s, -ViewX, -ViewY);
}

QPoint TPlatine::SnapToGrid(const QPoint &p) const
{
    // Rounds to the nearest multiple: with GridSize 10, 14 becomes 10 and 16 becomes 20.
    auto snap = [this](int v) { return Num::RoundToInt(Extended(v) / GridSize) * GridSize; };
    return {snap(p.x()), snap(p.y())};
}

void TPlatine::SetView(int x, int y)
{
    // When the sheet is smaller than the parent, the maximum is 0 and the view stays at the
    // origin.
    const int maxX = std::max(0, PixelWidth() - ParentSize.width());
    const int maxY = std::max(0, PixelHeight() - ParentSize.height());
    ViewX = std::clamp(x, 0, maxX);
    ViewY = std::clamp(y, 0, maxY);
}

void TPlatine::CentreOn(const QPoint &sheetPoint)
{
    ScrollTo(sheetPoint, QPoint(ParentSize.width() / 2, ParentSize.height() / 2));
}

void TPlatine::ScrollTo(const QPoint &sheetPoint, const QPoint &device)
{
    const Extended f = Extended(ViewportExtent()) / kWindowExtent;
    // Places sheetPoint at the given device pixel, as far as SetView's clamping allows.
    SetView(Num::RoundToInt(sheetPoint.x() * f) - device.x(), Num::RoundToInt(sheetPoint.y() * f) - device.y());
}

void TPlatine::ApplyZoomKeeping(double z, const QPoint &device)
{
    // The point is captured before the zoom changes; it then moves to the window centre rather
    // than staying under `device`.
    const QPoint target = ToSheet(device);
    SetZoom(z);
    CentreOn(target);
    emit OnChange();
    Repaint();
}

void TPlatine::ZoomIn(const QPoint &device)
{
    ApplyZoomKeeping(m_zoom * kZoomFactor, device);
}

void TPlatine::ZoomOut(const QPoint &device)
{
    ApplyZoomKeeping(m_zoom / kZoomFactor, device);
}

QPoint TPlatine::ZoomAtCursor(bool in, const QPoint &cursor)
{
    const QPoint target = ToSheet(cursor);
    ApplyZoomKeeping(in ? m_zoom * kWheelZoomFactor : m_zoom / kWheelZoomFactor, cursor);
    // The new device position of the point that was under the cursor.
    return ToDevice(target);
}

TRect TPlatine::ObjectBounds(bool selectedOnly, bool *found) const
{
    // Stays default-constructed when no object has non-empty bounds; *found tells the caller which
    // case applies, and `found` must not be null.
    TRect bounds;
    *found = false;
    for (const auto &o : m_objects) {
        if (selectedOnly && !o->IsSelected())
            continue;
        const TRect b = o->GetBounds();
        if (b.IsEmpty())
            continue;
        bounds = *found ? United(bounds, b) : b;
        *found = true;
    }
    return bounds;
}

void TPlatine::FitObjects(bool selectedOnly)
{
    bool found = false;
    const TRect bounds = ObjectBounds(selectedOnly, &found);
    if (found)
        FitBoundsInto(bounds, QRect(QPoint(0, 0), ParentSize));
}

void TPlatine::FitObjectsInto(const QRect &area)
{
    bool found = false;
    const TRect bounds = ObjectBounds(false, &found);
    if (found && area.isValid())
        FitBoundsInto(bounds, area);
}

void TPlatine::FitBoundsInto(const TRect &bounds, const QRect &area)
{
    const double f = double(ViewportExtent()) / kWindowExtent;
    // How much the current scale must grow for the bounds to fill the area minus the margin:
    // bounds now 200 pixels wide with 400 pixels of room give 2, doubling the zoom.
    const double zx = (area.width() - kFitMargin) / (bounds.Width() * f);
    const double zy = (area.height() - kFitMargin) / (bounds.Height() * f);
    // The smaller factor makes both directions fit, and SetZoom still clamps the result.
    SetZoom(std::min(zx, zy) * m_zoom);
    ScrollTo(QPoint((bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2),
             QPoint(area.x() + area.width() / 2, area.y() + area.height() / 2));
    emit OnChange();
    Repaint();
}

void TPlatine::FitSheet()
{
    // The smaller ratio wins, so the direction with less room decides the zoom.
    SetZoom(std::min(ParentSize.width() * 15.0 / kSheetSize, ParentSize.height() * 15.0 / kSheetSize));
    ViewX = 0;
    ViewY = 0;
    Repaint();
    emit OnChange();
}

// --- Painting ---------------------------------------------------------------

QColor TPlatine::PaletteColor(int index)
{
    switch (index) {
    case 0: return QColor(230, 240, 248);
    case 1: return QColor(255, 255, 246); // sheet background
    case 2: return QColor(230, 230, 230); // grid lines, temporary wire line
    default: return QColor(220, 220, 250);
    }
}

QRect TPlatine::DeviceBounds(const TBauteil &object) const
{
    // One pixel more on each side: the pen of an edge may round outwards.
    return ToDevice(object.GetBounds()).adjusted(-1, -1, 1, 1);
}

void TPlatine::RedrawObject(TBauteil *object)
{
    if (PaintSuppressed || !object)
        return;
    // Two signals: one for the object itself, one for its device area.
    emit RedrawObjectRequested(object);
    emit UpdateRequested(DeviceBounds(*object));
}

void TPlatine::Repaint()
{
    if (!PaintSuppressed)
        emit UpdateRequested(QRect());
}

void TPlatine::PaintGrid(QPainter &canvas, const QRect &clip) const
{
    const int r = ViewportExtent();
    const Extended f = Extended(r) / kWindowExtent;
    auto device = [f](int sheet) { return Num::RoundToInt(sheet * f); };
    // Starts at GridSize/2 and doubles at least once, so the first step is GridSize. Example: 10
    // units at 4 pixels doubles to 20 (8 pixels), then 40 (16 pixels), and stops there.
    int step = GridSize / 2;
    do
        step *= 2;
    while (device(step) < 10 && step < kSheetSize);

    canvas.setPen(QPen(PaletteColor(2), 0));
    // Lines are drawn only where the sheet and the clip overlap.
    const int left = std::max(clip.left(), device(0) - ViewX);
    const int right = std::min(clip.right(), device(SheetWidth) - ViewX);
    const int top = std::max(clip.top(), device(0) - ViewY);
    const int bottom = std::min(clip.bottom(), device(SheetHeight) - ViewY);
    if (left > right || top > bottom)
        return;
    // Only the lines that cross the clip rectangle.
    const int64_t unitsPerPixel = kWindowExtent;
    // The top pixel is converted back to a grid row; one row less covers rounding, and the loop
    // breaks once it passes the bottom.
    const int firstRow = int(std::max<int64_t>(0, (int64_t(top + ViewY) * unitsPerPixel / r) / step - 1));
    for (int k = firstRow; int64_t(k) * step <= SheetHeight; ++k) {
        const int y = device(k * step) - ViewY;
        if (y > bottom)
            break;
        if (y >= top)
            canvas.drawLine(left, y, right, y);
    }
    const int firstCol = int(std::max<int64_t>(0, (int64_t(left + ViewX) * unitsPerPixel / r) / step - 1));
    for (int k = firstCol; int64_t(k) * step <= SheetWidth; ++k) {
        const int x = device(k * step) - ViewX;
        if (x > right)
            break;
        if (x >= left)
            canvas.drawLine(x, top, x, bottom);
    }
}

void TPlatine::Paint(QPainter &canvas, const QRect &clip)
{
    if (PaintSuppressed)
        return;
    // Background and grid settings come from the root sheet, so inner sheets look like it.
    const TPlatine &root = RootSheet ? *RootSheet : *this;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setClipRect(clip, Qt::IntersectClip);

    const QRect sheetArea = ToDevice(TRect{0, 0, SheetWidth, SheetHeight});
    canvas.fillRect(sheetArea & clip, root.PlainBackground ? QColor(234, 236, 239) : PaletteColor(1));
    if (root.GridVisible && !root.PlainBackground)
        PaintGrid(canvas, clip);

    // The clip in sheet units, widened by one unit on every side.
    const QPoint tl = ToSheet(clip.topLeft());
    const QPoint br = ToSheet(clip.bottomRight() + QPoint(1, 1));
    const TRect visible{tl.x() - 2, tl.y() - 2, br.x() + 2, br.y() + 2};

    // Objects draw in sheet units, and list order puts later objects on top.
    canvas.setTransform(DeviceTransform());
    for (const auto &o : m_objects) {
        if (!Intersects(o->GetBounds(), visible))
            continue;
        // The sheet's BlackAndWhite applies only while the object draws, then is reset to false.
        o->BlackAndWhite = BlackAndWhite;
        o->Draw(canvas);
        o->BlackAndWhite = false;
    }
    canvas.restore();
}

// --- Selection --------------------------------------------------------------

void TPlatine::SetObjectSelected(TBauteil *o, bool flag)
{
    // An unchanged state causes no redraw and no panel call.
    if (!o || o->IsSelected() == flag)
        return;
    o->SetSelected(flag);
    TIOBauteil *c = AsComponent(o);
    // The panel hears only about components with a front element, and about macros.
    if (c && Services.panel && (c->FrontElement || ObjectKinds::IsMacro(c)))
        Services.panel->SetElementSelected(*c, flag);
    RedrawObject(o);
}

void TPlatine::DeselectAll()
{
    for (const auto &o : m_objects)
        SetObjectSelected(o.get(), false);
}

int TPlatine::SelectedCount() const
{
    return int(std::count_if(m_objects.begin(), m_objects.end(), [](const auto &o) {
        // Segments are not counted.
        return o->IsSelected() && !ObjectKinds::IsSegment(o.get());
    }));
}

TBauteil *TPlatine::SingleSelected() const
{
    if (SelectedCount() != 1)
        return nullptr;
    for (const auto &o : m_objects)
        if (o->IsSelected() && !ObjectKinds::IsSegment(o.get()))
            return o.get();
    return nullptr;
}

bool TPlatine::AnySelected() const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [](const auto &o) { return o->IsSelected(); });
}

bool TPlatine::CanEditProperties() const
{
    const int count = SelectedCount();
    // With one selected non-segment, any selected object with a property dialog is enough,
    // segments included.
    if (count == 1) {
        return std::any_of(m_objects.begin(), m_objects.end(),
                           [](const auto &o) { return o->IsSelected() && HasPropertyDialog(*o); });
    }
    // This also covers nothing being selected.
    if (count < 2)
        return false;
    const TBauteil *model = nullptr;
    // The model is the last selected object with a dialog, and every selected non-segment must
    // share its exact type.
    for (const auto &o : m_objects)
        if (o->IsSelected() && HasPropertyDialog(*o))
            model = o.get();
    if (!model)
        return false;
    return std::none_of(m_objects.begin(), m_objects.end(), [model](const auto &o) {
        return o->IsSelected() && !ObjectKinds::IsSegment(o.get()) && typeid(*o) != typeid(*model);
    });
}

bool TPlatine::OneComponentSelected() const
{
    return std::count_if(m_objects.begin(), m_objects.end(), [](const auto &o) {
               // Exactly one component, whatever else is selected.
               return o->IsSelected() && AsComponent(o.get());
           }) == 1;
}

bool TPlatine::OneMacroSelected() const
{
    if (!OneComponentSelected())
        return false;
    // Since exactly one component is selected, this checks whether any selected object is a macro.
    return std::any_of(m_objects.begin(), m_objects.end(), [](const auto &o) {
        return o->IsSelected() && ObjectKinds::IsMacro(o.get());
    });
}

bool TPlatine::ClipboardHasData() const
{
    return ClipboardStream && !ClipboardStream->isEmpty();
}

// --- Level names and hints --------------------------------------------------

template <class Leaf, class Recurse>
void TPlatine::ForEachLevel(Leaf leaf, Recurse recurse) const
{
    for (const auto &o : m_objects) {
        TIOBauteil *c = AsComponent(o.get());
        if (!c)
            continue;
        // A macro whose Sheet is this sheet is neither visited as a leaf nor recursed into.
        if (!ObjectKinds::IsMacro(c))
            leaf(*c);
        else if (c->Sheet && c->Sheet != this) // a loaded macro's Sheet is its inner sheet
            recurse(*c, *c->Sheet);
    }
}

void TPlatine::SetLevelName(const QString &name)
{
    m_levelName = name;
    ForEachLevel(
        [&](TIOBauteil &c) {
            if (Services.dde)
                Services.dde->SetLevelName(c, name);
        },
        [&](TIOBauteil &macro, TPlatine &inner) {
            // Example: level "MAIN" and a macro designated "M2" give the inner sheet "MAIN_M2".
            inner.SetLevelName(name + QLatin1Char('_') + macro.Designator());
        });
}

void TPlatine::ReregisterDdeServers()
{
    // An inner sheet still named "MAIN" has not been given its level yet.
    if (OwnerMacro && m_levelName == QLatin1String("MAIN"))
        return;
    ForEachLevel(
        [&](TIOBauteil &c) {
            if (Services.dde)
                Services.dde->CreateItems(c);
        },
        [](TIOBauteil &, TPlatine &inner) { inner.ReregisterDdeServers(); });
}

void TPlatine::ShowHoverHint(const QPoint &device)
{
    if (ComponentHintsOn) {
        const QTransform toDevice = DeviceTransform();
        for (const auto &o : m_objects) {
            // The first hit in list order wins, that is, the object drawn below later ones.
            if (o->HitTest(device, toDevice)) {
                emit HintMessage(o->GetHint());
                return;
            }
        }
    }
    // An empty hint when hints are off or nothing was hit.
    emit HintMessage(QString());
}
