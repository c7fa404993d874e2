/*
 * A frame widget on a designer page. It holds one element as its child, inset by kFrameMargin on
 * each side, paints the grid and sizing handles around it, and turns mouse input into moves and
 * resizes. Hold reparents the element into the frame and Release returns it to the page at the
 * same page position, so calls pair. A drag off a handle does not move the frame: it reports
 * grid-snapped offsets in Pending through OnChange. A drag on a handle shows a rubber band on the
 * page and applies the size on release.
 */
#include "frontpanel/widgets/Sizer.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "core/program/MainState.h"
#include "core/text/Numbers.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Element.h"
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

using namespace ElementGeometry;

TSizer::TSizer(QWidget *page, SizerHost &host) : QWidget(page), m_host(host)
{
    setMouseTracking(true);
}

TSizer::~TSizer() = default;

void TSizer::Hold(TFP_Element *element)
{
    m_element = element;
    const QRect g = element->geometry();
    // With margin m, an element at (x,y) of size w×h gives a frame at (x−m,y−m) of size
    // (w+2m)×(h+2m).
    setGeometry(g.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin));
    element->setParent(this);
    element->move(kFrameMargin, kFrameMargin);
    element->show();
    show();
}

TFP_Element *TSizer::Release(QWidget *page)
{
    TFP_Element *e = m_element;
    m_element = nullptr;
    if (e) {
        e->setParent(page);
        // Returns the element to its page position; null when nothing is held.
        e->move(pos() + QPoint(kFrameMargin, kFrameMargin));
    }
    return e;
}

void TSizer::SetSizeable(bool sizeable)
{
    if (sizeable == m_sizeable)
        return;
    m_sizeable = sizeable;
    update();
}

void TSizer::FitToElement()
{
    if (m_element)
        resize(m_element->width() + 2 * kFrameMargin, m_element->height() + 2 * kFrameMargin);
}

void TSizer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Colors::ToQColor(PanelGlobals::FrontPanelColor));
    const int g = PanelGlobals::GridSize;
    // The grid shows only while designing: not in stand-alone mode, not while the simulation runs,
    // and not for grid sizes of 1 or less.
    if (PanelGlobals::GridVisible && g > 1 && !MainState::StandAloneMode && !MainState::SimulationRunning) {
        p.setPen(QPen(Colors::ToQColor(PanelGlobals::GridColor), 0));
        const QPoint o = GridOffset(pos(), g);
        // The offset start may lie left of zero, so one extra line is drawn to reach past the
        // right edge.
        for (int k = 0; k <= width() / g + 1; ++k)
            p.drawLine(o.x() + k * g, 0, o.x() + k * g, height());
        for (int k = 0; k <= height() / g + 1; ++k)
            p.drawLine(0, o.y() + k * g, width(), o.y() + k * g);
    }
    // No handles are painted during a move.
    if (Moving || !m_element)
        return;
    const bool h = m_element->GetBisteHSkalierbar(), v = m_element->GetBisteVSkalierbar();
    for (int n = 1; n <= kHandleCount; ++n) {
        // A handle is black only when the frame is sizeable and the element scales in that
        // handle's direction; otherwise it is grey.
        const bool usable = m_sizeable && HandleUsable(n, h, v);
        const QRect r = HandleRect(n, width(), height());
        p.fillRect(QRect(r.topLeft(), r.bottomRight() + QPoint(1, 1)), usable ? QColor(0, 0, 0) : QColor(128, 128, 128));
    }
}

void TSizer::StartMove(QPoint at)
{
    m_press = at;
    Moving = true;
    if (OnSetMoving)
        OnSetMoving(*this);
    update();
}

void TSizer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore(); // the page's menu
        return;
    }
    // The host takes the press first; when it answers true the frame does nothing more.
    if (m_host.FramePressed(*this, mapToParent(event->position().toPoint())))
        return;
    // Shift+press on a selected element takes it out of the selection.
    if (event->modifiers() & Qt::ShiftModifier) {
        m_host.FrameShiftPressed(*this);
        return;
    }
    const QPoint at = event->position().toPoint();
    const int handle = m_element ? HandleAt(at, width(), height(), m_element->GetBisteHSkalierbar(),
                                            m_element->GetBisteVSkalierbar())
                                 : 0;
    // On a frame that is not sizeable, a press on a handle starts a move instead.
    if (handle && m_sizeable) {
        ResizeHandle = handle;
        update();
        const bool exact = event->modifiers() & Qt::ControlModifier;
        const int g = PanelGlobals::GridSize;
        // Ctrl keeps the exact start; otherwise the start is snapped to the grid.
        m_resizeStart = exact ? at : QPoint(SnapTowardZero(at.x(), g), SnapTowardZero(at.y(), g));
        m_band = ResizeBand(handle, width(), height(), 0, 0, m_element->GetAspectRatio(), 2 * m_element->FrameInset());
        ShowBand(m_band);
        return;
    }
    StartMove(at);
}

void TSizer::ShowBand(const Band &b)
{
    // Created once, as a child of the page, so the band can reach beyond the frame.
    if (!m_rubber)
        m_rubber = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    // Normalized so that dragging past the opposite edge still gives a positive rectangle;
    // translated from frame to page coordinates.
    const Band n = b.Normalized().Translated(pos());
    // The band's right and bottom are exclusive: left 0, right 100 gives a QRect 100 wide.
    m_rubber->setGeometry(QRect(QPoint(n.left, n.top), QPoint(n.right - 1, n.bottom - 1)));
    m_rubber->show();
    m_rubber->raise();
}

void TSizer::UpdateBand(QPoint at, Qt::KeyboardModifiers mods)
{
    const int g = PanelGlobals::GridSize;
    if (!(mods & Qt::ControlModifier))
        at = QPoint(SnapTowardZero(at.x(), g), SnapTowardZero(at.y(), g));
    const QPoint d = at - m_resizeStart;
    const Extended ratio = m_element->GetAspectRatio();
    Band b = ResizeBand(ResizeHandle, width(), height(), d.x(), d.y(), ratio, 2 * m_element->FrameInset());
    // With Shift, edges snap in page coordinates and the band is then moved back into frame
    // coordinates.
    if (mods & Qt::ShiftModifier)
        b = SnapBandEdges(b.Translated(pos()), ResizeHandle, g, ratio, d.x(), d.y()).Translated(-pos());
    if (!(b == m_band)) {
        m_band = b;
        ShowBand(b);
    }
}

void TSizer::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int handle = m_element ? HandleAt(at, width(), height(), m_element->GetBisteHSkalierbar(),
                                            m_element->GetBisteVSkalierbar())
                                 : 0;
    static const Qt::CursorShape shapes[] = {Qt::ArrowCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
                                             Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeVerCursor,
                                             Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor};
    // The shapes are indexed by the handle number, where 0 (no handle) is the arrow.
    setCursor(m_sizeable ? shapes[handle] : Qt::ArrowCursor);
    m_host.FrameMouseMoved(mapToParent(at));
    if (ResizeHandle) {
        if (m_sizeable)
            UpdateBand(at, event->modifiers());
        return;
    }
    // A left-button drag starts a move even when its press did not start one, for example after a
    // Shift press.
    if (!Moving && (event->buttons() & Qt::LeftButton))
        StartMove(at);
    if (!Moving)
        return;
    // The offset is measured from the press point, not from the last move, and Pending carries the
    // whole drag so far.
    int dx = at.x() - m_press.x(), dy = at.y() - m_press.y();
    if (!(event->modifiers() & Qt::ControlModifier)) {
        dx = SnapTowardZero(dx, PanelGlobals::GridSize);
        dy = SnapTowardZero(dy, PanelGlobals::GridSize);
    }
    // Nothing is reported until the snapped offset leaves zero.
    if (dx == 0 && dy == 0)
        return;
    Pending = QPoint(dx, dy);
    if (OnChange)
        OnChange(*this);
}

void TSizer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    if (m_rubber)
        m_rubber->hide();
    Moving = false;
    if (OnResetMoving)
        OnResetMoving(*this);
    update();
    // Applies a resize: the frame follows the band's top-left corner, the element takes the band's
    // size, and FitToElement wraps the frame around it.
    if (ResizeHandle && m_element) {
        ResizeHandle = 0;
        const Band n = m_band.Normalized();
        const QSize size = ElementSizeFromBand(n);
        move(pos() + QPoint(n.left - 5, n.top - 5));
        m_element->resize(size);
        FitToElement();
        if (MachTransparent)
            MachTransparent(*this);
    }
    // After either a move or a resize, the host hears an empty Pending, which marks the end of the
    // drag.
    Pending = QPoint();
    if (OnChange)
        OnChange(*this);
}

void TSizer::mouseDoubleClickEvent(QMouseEvent *)
{
    if (!m_element)
        return;
    // The toolkit turns the second press into this event: no press to skip.
    EditElementProperties(*m_element);
    const Extended r = m_element->GetAspectRatio();
    // A positive aspect ratio sets the width from the height after the dialog. For example, height
    // 60, inset 2 and ratio 1.5 give 56 × 1.5 = 84, plus 4, so 88.
    if (r > 0) {
        const int inset = m_element->FrameInset();
        m_element->resize(Num::RoundToInt((m_element->height() - 2 * inset) * r) + 2 * inset, m_element->height());
    }
    FitToElement();
    m_element->update();
}
