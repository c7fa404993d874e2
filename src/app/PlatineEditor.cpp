/*
 * Turns mouse input on a sheet's drawing surface into editing: selecting, dragging, wiring,
 * placing, band zooming and creating text. Each press, release, move and double click branches on
 * the sheet's Mode. State spans these calls: the sheet's Dragging, DragOrigin and CursorClipped
 * flags together with the editor's band, temporary line, cross hair and rubber points.
 * SyncConfinement follows each change so a clipped pointer is grabbed or released to match.
 * Auto-scroll moves the view while a clipped activity nears an edge, and PaintAids draws the
 * transient aids over the sheet.
 */
#include "app/PlatineEditor.h"
#include "core/model/ComponentDialogs.h"
#include "app/ScreenCursors.h"
#include "core/model/BauteilPin.h"
#include "core/model/Iobt.h"
#include "core/text/Numbers.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/program/Release.h"
#include "core/model/Segment.h"
#include "core/model/Textlabel.h"
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

using ObjectKinds::AsComponent;
using ObjectKinds::AsSegment;

namespace {

// From `origin` towards `p` along one axis only: the longer one, vertical on
// a tie.
QPoint Orthogonal(const QPoint &origin, const QPoint &p)
{
    // The longer axis wins and a tie goes vertical. From origin (0,0), p (5,3) gives (5,0) and p
    // (3,3) gives (0,3).
    if (std::abs(p.y() - origin.y()) >= std::abs(p.x() - origin.x()))
        return {origin.x(), p.y()};
    return {p.x(), origin.y()};
}

bool PurelyAlongAnAxis(const QPoint &d)
{
    // True when exactly one component is zero: (0,4) is true, (3,4) is false, and (0,0) is false,
    // so no displacement never counts as along an axis.
    return (d.x() == 0) != (d.y() == 0);
}

// Window systems that let a program put the pointer somewhere; elsewhere the
// pointer is kept in the view by clamping the coordinates of the drag.
bool CanWarpPointer()
{
    // Any other platform name returns false, and the drag is then only clamped.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows")
           || platform == QLatin1String("cocoa");
}

} // namespace

PlatineEditor::PlatineEditor(QWidget *surface, QObject *parent) : QObject(parent), m_surface(surface)
{
    m_scrollTimer.setInterval(kScrollInterval);
    // Auto-scrolling runs on this timer at kScrollInterval for as long as UpdateDirection keeps it
    // started.
    connect(&m_scrollTimer, &QTimer::timeout, this, &PlatineEditor::AutoScroll);
}

PlatineEditor::~PlatineEditor()
{
    // A grab still held when the editor goes is released, so the pointer is not left captured by
    // the surface.
    if (m_confined && m_surface)
        m_surface->releaseMouse();
}

void PlatineEditor::SetSheet(TPlatine *sheet)
{
    if (m_sheet == sheet)
        return;
    if (m_sheet) {
        disconnect(m_sheet, nullptr, this, nullptr);
        // EndWire works on m_sheet, so it must run before ForgetSheet clears it; a wire half drawn
        // on the old sheet is dropped.
        if (m_tempLine)
            EndWire();
    }
    ForgetSheet();
    m_sheet = sheet;
    if (m_sheet)
        connect(m_sheet, &TPlatine::OnModeChange, this, &PlatineEditor::OnSheetModeChange);
    SyncConfinement();
}

// Drops every transient aid and flag tied to the sheet; SyncConfinement then sees no sheet and
// releases any grab.
void PlatineEditor::ForgetSheet()
{
    m_sheet = nullptr;
    m_band.reset();
    m_tempLine.reset();
    m_crossHair.reset();
    m_rubberPoints.clear();
    m_rubberWires = false;
    m_dragFromValid = false;
    m_direction = ScrollNone;
    m_scrollTimer.stop();
    m_placing = false;
    SyncConfinement();
}

// --- Buttons -----------------------------------------------------------------------

void PlatineEditor::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &rawAt)
{
    if (!m_sheet)
        return;
    // Aids left over from a mode the host switched away from are dropped before the press is
    // looked at.
    DropStaleActivity();
    TPlatine &sheet = *m_sheet;
    // Set by DblClick when it opens the properties dialog; the next press is consumed instead of
    // acted on.
    if (sheet.SuppressNextClick) {
        sheet.SuppressNextClick = false;
        return;
    }
    // at stays in device coordinates (clamped while the pointer is clipped); p is the same point
    // in sheet coordinates.
    const QPoint at = Confine(rawAt);
    const QPoint p = sheet.ToSheet(at);
    if (button == Qt::RightButton) {
        if (m_band) {
            Invalidate(m_band->DeviceArea(sheet));
            m_band.reset();
        }
        // The switch below reads the mode as changed here. A right click in text mode first
        // returns to select mode, then hits the ModeSelect case and asks for the popup.
        if (sheet.Mode == TPlatine::ModeSelect)
            SelectClick(at, modifiers, button);
        else if (sheet.Mode == TPlatine::ModeText)
            SetModeBySheet(TPlatine::ModeSelect);

        switch (sheet.Mode) {
        case TPlatine::ModeZoom: sheet.ZoomOut(at); break;
        case TPlatine::ModeSelect: emit sheet.OnPopupRequest(); break;
        case TPlatine::ModeWire: WireClick(at, button); break;
        case TPlatine::ModePlace:
            // A right click while placing ends the drag with keep false, discarding what was being
            // placed.
            if (sheet.Dragging)
                EndDrag(button);
            break;
        default: break;
        }
    } else if (button == Qt::LeftButton) {
        // A press on a connect point switches to wire mode first, so the switch below starts a
        // wire there on the same press.
        if (sheet.Mode == TPlatine::ModeSelect && OverConnectPoint(p))
            SetModeBySheet(TPlatine::ModeWire);
        // Runs only when the press did not switch to wire mode. SelectClick still follows for the
        // same press.
        if (sheet.Mode == TPlatine::ModeSelect)
            ToggleInversionAt(p);
        switch (sheet.Mode) {
        case TPlatine::ModeZoom:
            // The zoom band is anchored in sheet coordinates.
            m_band = std::make_unique<TSelector>();
            m_band->Start(p);
            Invalidate(m_band->DeviceArea(sheet));
            break;
        case TPlatine::ModeSelect: SelectClick(at, modifiers, button); break;
        case TPlatine::ModeWire: WireClick(at, button); break;
        case TPlatine::ModeText: CreateText(p); break;
        default: break;
        }
    }
    SyncConfinement();
}

void PlatineEditor::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &rawAt)
{
    if (!m_sheet)
        return;
    TPlatine &sheet = *m_sheet;
    const QPoint at = Confine(rawAt);
    if (sheet.Mode == TPlatine::ModeZoom) {
        // The band rectangle is normalised, so a drag up or left zooms the same as one down or
        // right.
        if (button == Qt::LeftButton && m_band) {
            m_band->Stop();
            Invalidate(m_band->DeviceArea(sheet));
            const TRect r = m_band->NormalisedRect();
            m_band.reset();
            sheet.ZoomToRect(r, at);
        }
    } else if (sheet.Mode == TPlatine::ModeSelect || sheet.Mode == TPlatine::ModePlace) {
        // Ends any selection band, then any drag, with the released button deciding keep or
        // discard in EndDrag.
        if (m_band)
            EndBand(true, modifiers);
        if (sheet.Dragging)
            EndDrag(button);
    }
    SyncConfinement();
    // Emitted on every release while a sheet is set, so the host refreshes its tools.
    emit sheet.OnAktTools();
}

void PlatineEditor::DblClick(const QPoint &at)
{
    // Acts only in select mode and when the sheet allows editing properties.
    if (!m_sheet || m_sheet->Mode != TPlatine::ModeSelect || !m_sheet->CanEditProperties())
        return;
    m_sheet->SuppressNextClick = true;
    m_sheet->EditSelectedProperties();
}

// Every object under the pointer is handled, not just the topmost. With Shift each one toggles and
// no drag starts. Without Shift, an unselected object replaces the selection while a selected one
// keeps it, so a group can be dragged. Only the left button starts a drag; a left press on empty
// space starts a band, deselecting first unless Shift is held.
void PlatineEditor::SelectClick(const QPoint &at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    TPlatine &sheet = *m_sheet;
    const QTransform toDevice = sheet.DeviceTransform();
    const bool shift = modifiers & Qt::ShiftModifier;
    bool hit = false;
    bool drag = false;
    for (int i = 0; i < sheet.ObjectCount(); ++i) {
        TBauteil *o = sheet.Object(i);
        if (!o->HitTest(at, toDevice))
            continue;
        hit = true;
        if (shift) {
            sheet.SetObjectSelected(o, !o->IsSelected());
            continue;
        }
        if (!o->IsSelected()) {
            sheet.DeselectAll();
            sheet.SetObjectSelected(o, true);
        }
        drag = drag || button == Qt::LeftButton;
    }
    if (drag) {
        StartDrag(at);
        return;
    }
    if (!hit && button == Qt::LeftButton) {
        if (!shift)
            sheet.DeselectAll();
        m_band = std::make_unique<TSelector>();
        m_band->Start(sheet.ToSheet(at));
        Invalidate(m_band->DeviceArea(sheet));
    }
}

bool PlatineEditor::OverConnectPoint(const QPoint &sheetPoint) const
{
    const QTransform toDevice = m_sheet->DeviceTransform();
    for (const auto &o : m_sheet->Objects())
        if (o->HitConnectPoint(sheetPoint, toDevice))
            return true;
    return false;
}

bool PlatineEditor::OverPinEdge(const QPoint &sheetPoint) const
{
    const QTransform toDevice = m_sheet->DeviceTransform();
    for (const auto &o : m_sheet->Objects())
        if (o->HitPin(sheetPoint, toDevice))
            return true;
    return false;
}

// Only the first object whose pin is hit counts. If that object is not a segment with a pin, the
// result is false and no other object is tried.
bool PlatineEditor::ToggleInversionAt(const QPoint &sheetPoint)
{
    const QTransform toDevice = m_sheet->DeviceTransform();
    for (const auto &o : m_sheet->Objects()) {
        if (!o->HitPin(sheetPoint, toDevice))
            continue;
        const TSegment *stub = AsSegment(o.get());
        TBauteilPin *pin = stub ? stub->Pin() : nullptr;
        if (!pin)
            return false;
        pin->Inverted = !pin->Inverted;
        m_sheet->Repaint();
        return true;
    }
    return false;
}

void PlatineEditor::CreateText(const QPoint &sheetPoint)
{
    TPlatine &sheet = *m_sheet;
    auto owned = MakeBauteil<TText>();
    // The new text is moved by the offset from its initial position to the snapped point.
    const QPoint at = sheet.SnapToGrid(sheetPoint);
    owned->MoveBy(at.x() - owned->X, at.y() - owned->Y);
    TPlatine *redrawOn = &sheet;
    // The callback captures the sheet, not the editor, so the text keeps redrawing on the sheet it
    // lives on.
    owned->OnNeuZeichnen = [redrawOn](TText *t) { redrawOn->RedrawObject(t); };
    TBauteil *text = sheet.AppendObject(std::move(owned));
    sheet.DeselectAll();
    sheet.SetObjectSelected(text, true);
    sheet.RedrawObject(text);
    EditObjectProperties(*text);
    // The dialog may have ended in anything; the sheet goes back to
    // selecting only if it is still shown here.
    if (m_sheet == redrawOn)
        SetModeBySheet(TPlatine::ModeSelect);
}

void PlatineEditor::SetModeBySheet(int mode)
{
    // The emit reaches OnSheetModeChange here through the connection made in SetSheet.
    m_sheet->Mode = uint8_t(mode);
    emit m_sheet->OnModeChange();
}

void PlatineEditor::OnSheetModeChange()
{
    if (!m_sheet || !m_surface)
        return;
    // On entering place mode the surface cursor is saved and the hand shown. While m_placing is
    // set RequestCursor does nothing, until EndDrag restores the saved cursor.
    if (m_sheet->Mode == TPlatine::ModePlace && !m_placing) {
        m_placing = true;
        m_savedCursor = m_surface->cursor();
        m_surface->setCursor(ScreenCursors::Get(ScreenCursors::Hand));
        m_cursorId = ScreenCursors::Hand;
    }
    SyncConfinement();
}

// --- Wires -------------------------------------------------------------------------

void PlatineEditor::WireClick(const QPoint &at, Qt::MouseButton button)
{
    TPlatine &sheet = *m_sheet;
    // While a wire is under way, each left click ends a segment and starts the next from its end;
    // a right click ends the wire.
    if (sheet.Dragging && m_tempLine) {
        if (button == Qt::RightButton) {
            EndWire();
            return;
        }
        ShowCrossHair(false);
        ShowTempLine(false);
        // From origin (10,10), a pointer at (30,14) becomes (30,10) before snapping.
        const QPoint end = sheet.SnapToGrid(Orthogonal(sheet.DragOrigin, sheet.ToSheet(at)));
        // A click on the point the line starts from adds nothing.
        if (end != sheet.DragOrigin)
            sheet.AddWire(sheet.DragOrigin, end);
        // The origin moves to the end even when no segment was added.
        sheet.DragOrigin = end;
        m_tempLine->From = end;
        m_tempLine->To = end;
        ShowTempLine(true);
        ShowCrossHair(true);
        return;
    }
    // A right click with no wire under way leaves wire mode for select.
    if (button == Qt::RightButton) {
        ShowCrossHair(false);
        SetModeBySheet(TPlatine::ModeSelect);
        RequestCursor(ScreenCursors::Default);
        return;
    }
    // The first left click anchors the temporary line at the snapped point. Setting Dragging and
    // CursorClipped keeps the pointer in the view and allows auto-scroll.
    m_tempLine = std::make_unique<TTempline>();
    m_tempLine->PenWidth = kTempLineWidth;
    sheet.DeselectAll();
    sheet.Dragging = true;
    sheet.CursorClipped = true;
    sheet.DragOrigin = sheet.SnapToGrid(sheet.ToSheet(at));
    m_tempLine->From = sheet.DragOrigin;
    m_tempLine->To = sheet.DragOrigin;
    ShowTempLine(true);
}

void PlatineEditor::EndWire()
{
    ShowTempLine(false);
    m_tempLine.reset();
    m_sheet->Dragging = false;
    m_sheet->CursorClipped = false;
    ShowCrossHair(false);
    SyncConfinement();
}

void PlatineEditor::ShowTempLine(bool shown)
{
    // Nothing is invalidated when the state does not change. Hiding and showing both invalidate
    // the line's area, so it is erased or drawn.
    if (!m_tempLine || m_tempLine->Shown == shown)
        return;
    m_tempLine->Shown = shown;
    Invalidate(m_tempLine->DeviceArea(*m_sheet));
}

void PlatineEditor::ShowCrossHair(bool shown)
{
    if (!m_crossHair || m_crossHair->Shown == shown)
        return;
    const QRect view = m_surface->rect();
    // The old position is invalidated before ShownAt takes the new Target, so both the erased and
    // the drawn lines repaint.
    if (m_crossHair->Shown) {
        Invalidate(m_crossHair->HorizontalArea(*m_sheet, view));
        Invalidate(m_crossHair->VerticalArea(*m_sheet, view));
    }
    m_crossHair->Shown = shown;
    if (shown) {
        m_crossHair->ShownAt = m_crossHair->Target;
        Invalidate(m_crossHair->HorizontalArea(*m_sheet, view));
        Invalidate(m_crossHair->VerticalArea(*m_sheet, view));
    }
}

void PlatineEditor::DropStaleActivity()
{
    // The host switches modes by itself (mode buttons, text command); what
    // the old mode had under way must not carry over into the new one.
    if (m_tempLine && m_sheet->Mode != TPlatine::ModeWire)
        EndWire();
    if (m_crossHair && m_crossHair->Shown && m_sheet->Mode != TPlatine::ModeWire)
        ShowCrossHair(false);
    // A band survives only in select, zoom and place modes.
    if (m_band && m_sheet->Mode != TPlatine::ModeSelect && m_sheet->Mode != TPlatine::ModeZoom
        && m_sheet->Mode != TPlatine::ModePlace) {
        Invalidate(m_band->DeviceArea(*m_sheet));
        m_band.reset();
    }
}

// --- Moving the pointer ----------------------------------------------------------------

void PlatineEditor::MouseMove(Qt::KeyboardModifiers modifiers, const QPoint &rawAt)
{
    if (!m_sheet)
        return;
    DropStaleActivity();
    TPlatine &sheet = *m_sheet;
    const QPoint at = Confine(rawAt);
    // Where the coordinates were clamped, the real pointer is put back at the clamped point, but
    // only where the platform allows warping.
    if (sheet.CursorClipped && at != rawAt && CanWarpPointer() && m_surface)
        QCursor::setPos(m_surface->mapToGlobal(at));
    // Kept for AutoScroll, which drags to the last pointer position without a new mouse event.
    m_lastAt = at;
    m_lastModifiers = modifiers;
    const QPoint p = sheet.ToSheet(at);

    if (sheet.Mode == TPlatine::ModeSelect) {
        // A connect point takes precedence over a pin edge when both are under the pointer.
        if (OverConnectPoint(p))
            RequestCursor(ScreenCursors::Anschluss);
        else if (OverPinEdge(p))
            RequestCursor(ScreenCursors::Invert);
        else
            RequestCursor(ScreenCursors::Default);
    } else if (sheet.Mode == TPlatine::ModeWire) {
        RequestCursor(ScreenCursors::None);
    }

    if (m_band && m_band->Active) {
        const QRect before = m_band->DeviceArea(sheet);
        // Shift makes the band square and Ctrl centres it; the old and new areas are both
        // invalidated.
        m_band->Square = modifiers & Qt::ShiftModifier;
        m_band->Centred = modifiers & Qt::ControlModifier;
        m_band->MoveTo(p);
        Invalidate(before);
        Invalidate(m_band->DeviceArea(sheet));
    }

    if (sheet.Dragging) {
        if (sheet.Mode == TPlatine::ModeSelect || sheet.Mode == TPlatine::ModePlace) {
            DragStep(at);
        } else if (sheet.Mode == TPlatine::ModeWire && m_tempLine) {
            const QPoint end = sheet.SnapToGrid(Orthogonal(sheet.DragOrigin, p));
            // Redrawn only when the end or origin changed, or when scrolling hid the line.
            if (end != m_tempLine->To || sheet.DragOrigin != m_tempLine->From || !m_tempLine->Shown) {
                ShowTempLine(false);
                m_tempLine->From = sheet.DragOrigin;
                m_tempLine->To = end;
                ShowTempLine(true);
            }
        }
    }

    if (sheet.Mode == TPlatine::ModeSelect) {
        sheet.ShowHoverHint(at);
    } else if (sheet.Mode == TPlatine::ModeWire) {
        // The cross hair is created on the first move in wire mode.
        if (!m_crossHair)
            m_crossHair = std::make_unique<TFadenKreuz>();
        const QPoint target = sheet.SnapToGrid(p);
        if (!m_crossHair->Shown || target != m_crossHair->ShownAt) {
            ShowCrossHair(false);
            m_crossHair->Target = target;
            ShowCrossHair(true);
        }
    }

    // Uses the raw point, so a grabbed pointer past the edge still counts as near it.
    UpdateDirection(rawAt);
    SyncConfinement();
}

QPoint PlatineEditor::Confine(const QPoint &at) const
{
    if (!m_sheet || !m_sheet->CursorClipped || !m_surface)
        return at;
    const QRect r = m_surface->rect();
    // QRect::right() is width-1: on a 200-pixel-wide surface, x 250 becomes 199.
    return {std::clamp(at.x(), r.left(), r.right()), std::clamp(at.y(), r.top(), r.bottom())};
}

void PlatineEditor::RequestCursor(int id)
{
    if (m_placing || !m_surface)
        return;
    m_cursorId = id;
    // The host sets cursors of its own on mode changes, so the one shown is
    // compared, not the one this editor asked for last.
    const QCursor wanted = ScreenCursors::Get(id);
    const QCursor shown = m_surface->cursor();
    // Bitmap cursors all share one shape, so their pixmap cache keys are compared as well.
    const bool same = shown.shape() == wanted.shape()
                      && (wanted.shape() != Qt::BitmapCursor || shown.pixmap().cacheKey() == wanted.pixmap().cacheKey());
    if (!same)
        m_surface->setCursor(wanted);
}

// --- Dragging ------------------------------------------------------------------------

void PlatineEditor::StartDrag(const QPoint &at)
{
    TPlatine &sheet = *m_sheet;
    // DragOrigin is kept in device coordinates and m_dragFrom in sheet coordinates.
    sheet.DragOrigin = at;
    m_dragFrom = sheet.ToSheet(at);
    m_dragFromValid = true;
    sheet.Dragging = true;
    StartRubberBandWires();
    sheet.CursorClipped = true;
}

TRect PlatineEditor::SelectedBounds(bool *found) const
{
    QRect bounds;
    for (const auto &o : m_sheet->Objects()) {
        if (!o->IsSelected())
            continue;
        const TRect b = o->GetBounds();
        if (!b.IsEmpty())
            bounds |= b.ToQRect();
    }
    *found = !bounds.isNull();
    return TRect::FromQRect(bounds);
}

void PlatineEditor::DragStep(const QPoint &at)
{
    TPlatine &sheet = *m_sheet;
    // A placing drag never ran StartDrag; the first step takes the DragOrigin that placing set.
    if (!m_dragFromValid) {
        // Placing starts from the point the pasted objects hang at.
        m_dragFrom = sheet.ToSheet(sheet.DragOrigin);
        m_dragFromValid = true;
    }
    const QPoint d = sheet.SnapToGrid(sheet.ToSheet(at) - m_dragFrom);
    // m_dragFrom does not advance on a zero step, so movements smaller than the grid add up until
    // one snaps to a full step.
    if (d.isNull())
        return;
    bool found = false;
    const TRect bounds = SelectedBounds(&found);
    if (!found)
        return;
    const TRect moved{bounds.Left + d.x(), bounds.Top + d.y(), bounds.Right + d.x(), bounds.Bottom + d.y()};
    // The step is refused if the selection would leave the sheet. For example, left 5 with d.x -10
    // gives -5. m_dragFrom stays put, so the move catches up once the pointer allows.
    if (moved.Left < 0 || moved.Top < 0 || moved.Right > sheet.SheetWidth || moved.Bottom > sheet.SheetHeight)
        return;
    sheet.Moved = true;
    // Detaching happens once per drag, on its first real move; EndDrag resets FirstMove.
    if (sheet.FirstMove) {
        sheet.FirstMove = false;
        sheet.DetachSelected();
    }
    InvalidateSheetArea(bounds.Inflated(kDragInvalidateMargin));
    for (const auto &o : sheet.Objects())
        if (o->IsSelected())
            o->MoveBy(d.x(), d.y());
    InvalidateSheetArea(moved.Inflated(kDragInvalidateMargin));

    if (m_rubberWires) {
        InvalidateRubberLines();
        for (TGummibandPoint &g : m_rubberPoints)
            g.Current += d;
        // All points move by the same d, so the first point stands for all. Steps (0,8) then (3,0)
        // total (3,8), and rubber wires are dropped for the rest of the drag.
        if (!m_rubberPoints.empty() && !PurelyAlongAnAxis(m_rubberPoints.front().Current - m_rubberPoints.front().Origin))
            m_rubberWires = false;
        InvalidateRubberLines();
    }
    m_dragFrom += d;
    // DragOrigin follows the applied steps in device coordinates, not the pointer.
    sheet.DragOrigin = sheet.ToDevice(m_dragFrom);
}

void PlatineEditor::StartRubberBandWires()
{
    m_rubberPoints.clear();
    m_rubberWires = false;
    // Without rubber bands dragged wires simply leave their neighbours.
    if (!Release::Has(Feature::RubberBandWires))
        return;
    const TPlatine &sheet = *m_sheet;
    std::vector<const TSegment *> selected;
    std::vector<const TSegment *> others;
    for (const auto &o : sheet.Objects()) {
        if (const TSegment *s = AsSegment(o.get()))
            (s->IsSelected() ? selected : others).push_back(s);
    }
    auto add = [this](const QPoint &p) {
        for (const TGummibandPoint &g : m_rubberPoints)
            if (g.Origin == p)
                return;
        m_rubberPoints.push_back({p, p});
    };
    // Each end of a selected segment where an unselected segment ends becomes one point. Points
    // are deduplicated by origin.
    for (const TSegment *s : selected)
        for (const TSegment *u : others)
            for (const QPoint &end : {s->P1(), s->P2()})
                if (u->EndsAt(end))
                    add(end);
    m_rubberWires = !m_rubberPoints.empty();
}

void PlatineEditor::InvalidateRubberLines()
{
    for (const TGummibandPoint &g : m_rubberPoints) {
        const TRect line{std::min(g.Origin.x(), g.Current.x()), std::min(g.Origin.y(), g.Current.y()),
                         std::max(g.Origin.x(), g.Current.x()), std::max(g.Origin.y(), g.Current.y())};
        InvalidateSheetArea(line.Inflated(4 + kRubberLineWidth));
    }
}

void PlatineEditor::FinishRubberBandWires()
{
    TPlatine &sheet = *m_sheet;
    InvalidateRubberLines();
    // Only after a real move, each point that moved purely along one axis gets a new segment from
    // its origin to its current position.
    if (m_rubberWires && sheet.Moved) {
        for (const TGummibandPoint &g : m_rubberPoints)
            if (PurelyAlongAnAxis(g.Current - g.Origin))
                sheet.AddSegment(g.Origin, g.Current);
        sheet.CleanAll();
    }
    m_rubberPoints.clear();
    m_rubberWires = false;
}

void PlatineEditor::CancelPlacing()
{
    // Ending with the right button discards what is being placed.
    if (m_sheet && m_sheet->Mode == TPlatine::ModePlace && m_sheet->Dragging)
        EndDrag(Qt::RightButton);
}

void PlatineEditor::EndDrag(Qt::MouseButton button)
{
    TPlatine &sheet = *m_sheet;
    // Rubber-band segments are added while the selection still sits where it was dropped.
    FinishRubberBandWires();
    // Only a left-button release keeps; any other button discards.
    const bool keep = button == Qt::LeftButton;
    if (sheet.Mode == TPlatine::ModePlace) {
        const bool fromLibrary = sheet.PlacingFromLibrary;
        sheet.Moved = false;
        sheet.EndPlacing(keep);
        m_placing = false;
        // Free the pointer before a dialog may open below.
        SyncConfinement();
        if (m_surface)
            m_surface->setCursor(m_savedCursor);
        m_cursorId = kHostCursor;
        // A hardware component from the library opens its dialog at once; its
        // pin stubs come after it, so it is looked for among the placed objects.
        const SimulationHardwareServices *hardware = sheet.RootSheet ? sheet.RootSheet->SimServices.hardware
                                                                      : sheet.SimServices.hardware;
        bool placedHardware = false;
        for (const auto &o : sheet.Objects())
            if (TIOBauteil *c = o->IsSelected() ? AsComponent(o.get()) : nullptr; c && hardware)
                placedHardware = placedHardware || hardware->IsHardware(*c);
        if (fromLibrary && keep && placedHardware)
            sheet.EditSelectedProperties();
    } else {
        // Outside placing, keeping cleans up the moved selection and any other button deletes it.
        if (keep)
            sheet.CleanSelected();
        else
            sheet.DeleteSelection();
        sheet.Moved = false;
    }
    // Every drag flag is reset so the next press starts fresh, and the next placing step re-reads
    // DragOrigin.
    sheet.Dragging = false;
    sheet.CursorClipped = false;
    sheet.PlacingFromLibrary = false;
    sheet.FirstMove = true;
    m_dragFromValid = false;
    SyncConfinement();
    sheet.Repaint();
}

// --- Rubber band -----------------------------------------------------------------------

void PlatineEditor::EndBand(bool selectObjects, Qt::KeyboardModifiers modifiers)
{
    TPlatine &sheet = *m_sheet;
    m_band->Stop();
    Invalidate(m_band->DeviceArea(sheet));
    const QRect r = m_band->NormalisedRect().ToQRect();
    m_band.reset();
    if (!selectObjects)
        return;
    // With Shift the band adds to what is selected; without it the press
    // has deselected everything already.
    Q_UNUSED(modifiers);
    // Objects whose non-empty bounds merely intersect the band are selected; they need not lie
    // inside it.
    for (int i = 0; i < sheet.ObjectCount(); ++i) {
        TBauteil *o = sheet.Object(i);
        const TRect b = o->GetBounds();
        if (!b.IsEmpty() && b.ToQRect().intersects(r))
            sheet.SetObjectSelected(o, true);
    }
}

// --- Auto-scrolling ----------------------------------------------------------------------

void PlatineEditor::UpdateDirection(const QPoint &at)
{
    if (!m_surface)
        return;
    const QRect r = m_surface->rect();
    int direction = ScrollNone;
    // Later tests override earlier ones, so vertical beats horizontal; near the top-left corner
    // the direction is Up.
    if (at.x() > r.right() - kScrollMargin)
        direction = ScrollRight;
    if (at.x() < r.left() + kScrollMargin)
        direction = ScrollLeft;
    if (at.y() > r.bottom() - kScrollMargin)
        direction = ScrollDown;
    if (at.y() < r.top() + kScrollMargin)
        direction = ScrollUp;
    m_direction = direction;
    // The aids are hidden because the view is about to scroll under them.
    if (direction != ScrollNone) {
        ShowCrossHair(false);
        ShowTempLine(false);
    }
    // The timer runs only while the pointer is clipped, that is, during a drag or wire.
    if (direction != ScrollNone && m_sheet && m_sheet->CursorClipped) {
        if (!m_scrollTimer.isActive())
            m_scrollTimer.start();
    } else {
        m_scrollTimer.stop();
    }
}

void PlatineEditor::AutoScroll()
{
    if (!m_sheet || !m_sheet->CursorClipped || m_direction == ScrollNone) {
        m_scrollTimer.stop();
        return;
    }
    TPlatine &sheet = *m_sheet;
    // The step grows with zoom: at zoom 1.5, round(3.0) gives 3 per tick.
    const int step = Num::RoundToInt(sheet.Zoom() * 2);
    int x = sheet.ViewX;
    int y = sheet.ViewY;
    switch (m_direction) {
    case ScrollUp: y -= step; break;
    case ScrollDown: y += step; break;
    case ScrollLeft: x -= step; break;
    case ScrollRight: x += step; break;
    default: break;
    }
    // The temporary line is hidden before the view moves; the next mouse move draws it again.
    ShowTempLine(false);
    sheet.SetView(x, y);
    emit sheet.OnChange();
    sheet.Repaint();
    // What hangs at the pointer follows the scrolled view at once instead of
    // waiting for the next movement of the mouse.
    if (sheet.Dragging && (sheet.Mode == TPlatine::ModeSelect || sheet.Mode == TPlatine::ModePlace))
        DragStep(m_lastAt);
}

// --- Pointer confinement ---------------------------------------------------------------

void PlatineEditor::SyncConfinement()
{
    const bool wanted = m_sheet && m_sheet->CursorClipped;
    // Acts only when the wanted state changes. m_confined records it even when no grab is made
    // because the platform cannot warp or the surface is hidden.
    if (wanted == m_confined || !m_surface)
        return;
    m_confined = wanted;
    // Where the pointer can be warped, the grab keeps every movement coming
    // here so it can be put back into the view; elsewhere the coordinates
    // are clamped (Confine).
    if (!CanWarpPointer() || !m_surface->isVisible())
        return;
    if (wanted)
        m_surface->grabMouse();
    else
        m_surface->releaseMouse();
}

// --- Painting --------------------------------------------------------------------------

void PlatineEditor::Invalidate(const QRect &device)
{
    if (m_surface && !device.isEmpty())
        m_surface->update(device);
}

void PlatineEditor::InvalidateSheetArea(const TRect &sheet)
{
    // The converted rectangle is widened by two device pixels on each side.
    if (m_sheet)
        Invalidate(m_sheet->ToDevice(sheet).adjusted(-2, -2, 2, 2));
}

void PlatineEditor::PaintAids(QPainter &canvas) const
{
    if (!m_sheet)
        return;
    const TPlatine &sheet = *m_sheet;
    // Rubber lines are drawn in sheet coordinates through the device transform, only during a
    // drag; lines of zero length are skipped.
    if (m_rubberWires && sheet.Dragging) {
        canvas.save();
        canvas.setTransform(sheet.DeviceTransform());
        canvas.setPen(QPen(QColor(255, 0, 0), kRubberLineWidth, Qt::SolidLine, Qt::RoundCap));
        for (const TGummibandPoint &g : m_rubberPoints)
            if (g.Origin != g.Current)
                canvas.drawLine(g.Origin, g.Current);
        canvas.restore();
    }
    if (m_tempLine && sheet.Mode == TPlatine::ModeWire)
        m_tempLine->Draw(canvas, sheet);
    if (m_crossHair && sheet.Mode == TPlatine::ModeWire)
        m_crossHair->Draw(canvas, sheet, m_surface->rect());
    // The band is drawn last, over the wire aids.
    if (m_band)
        m_band->Draw(canvas, sheet);
}
