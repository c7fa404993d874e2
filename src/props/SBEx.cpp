#include "props/SBEx.h"
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The wheel of a control on a scroll box's page: the control keeps it while
// it (or its edit part) holds the keyboard focus, the box's view gets it
// otherwise, where it scrolls as over the page itself.
class TUnfocusedWheelToBox : public QObject {
public:
    explicit TUnfocusedWheelToBox(TScrollBoxEx *box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        const auto *control = static_cast<QWidget *>(watched);
        const QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == control || control->isAncestorOf(focus)))
            return false;
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QWidget *view = m_box->viewport();
        QWheelEvent scroll(view->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                           wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                           wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(view, &scroll);
        // Handled: the turn goes no further up from the control.
        event->accept();
        return true;
    }

private:
    TScrollBoxEx *m_box;
};

} // namespace

TScrollBoxEx::TScrollBoxEx(QWidget *parent) : QScrollArea(parent)
{
    ConnectBar(horizontalScrollBar(), true);
    ConnectBar(verticalScrollBar(), false);
}

void TScrollBoxEx::ConnectBar(QScrollBar *bar, bool horz)
{
    // The bar's own actions (arrows, page clicks, dragging) arrive here as
    // scroll requests too, so OnScroll hears about every kind of scrolling.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, horz](int action) {
        if (m_applying)
            return;
        uint16_t code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: return;
        }
        // Without smooth scrolling the view waits for the thumb's release.
        if (code == SB_THUMBTRACK)
            bar->setTracking(SmoothScrolling);
        if (OnScroll)
            OnScroll(this, code, horz);
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, horz] {
        if (OnScroll)
            OnScroll(this, SB_ENDSCROLL, horz);
    });
}

void TScrollBoxEx::ApplyScroll(QScrollBar *bar, uint16_t code, int position)
{
    m_applying = true;
    switch (code) {
    case SB_LINEUP: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_TOP: bar->setValue(bar->minimum()); break;
    case SB_BOTTOM: bar->setValue(bar->maximum()); break;
    case SB_THUMBPOSITION: bar->setValue(position); break;
    case SB_THUMBTRACK:
        if (SmoothScrolling)
            bar->setValue(position);
        break;
    default: break;
    }
    m_applying = false;
}

void TScrollBoxEx::ScrollMessage(uint16_t code, bool horz, int position)
{
    if (WillsteZoom && !(QApplication::mouseButtons() & Qt::LeftButton)) {
        switch (code) {
        case SB_LINEUP:
        case SB_PAGEUP: m_gesture = ZoomGesture::Up; break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN: m_gesture = ZoomGesture::Down; break;
        case SB_ENDSCROLL:
            if (m_gesture == ZoomGesture::Down && OnZoomDown)
                OnZoomDown(this);
            else if (m_gesture == ZoomGesture::Up && OnZoomUp)
                OnZoomUp(this);
            m_gesture = ZoomGesture::None;
            break;
        default: break;
        }
        return;
    }
    ApplyScroll(horz ? horizontalScrollBar() : verticalScrollBar(), code, position);
    if (OnScroll)
        OnScroll(this, code, horz);
}

void TScrollBoxEx::ScrollUnlessFocused(QWidget *control)
{
    if (!m_wheelFilter)
        m_wheelFilter = new TUnfocusedWheelToBox(this);
    // Without the wheel among its focus reasons, a turn that scrolls past the
    // control leaves the focus where the user put it.
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(m_wheelFilter);
}

void TScrollBoxEx::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const bool horz = delta.y() == 0 && delta.x() != 0;
    const int amount = horz ? delta.x() : delta.y();
    if (amount == 0) {
        event->ignore();
        return;
    }
    ScrollMessage(amount > 0 ? SB_LINEUP : SB_LINEDOWN, horz);
    ScrollMessage(SB_ENDSCROLL, horz);
    event->accept();
}

namespace {

// The Windows virtual-key code of a navigation key, 0 for other keys.
uint16_t SpecialKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

} // namespace

bool TScrollBoxEx::WantsSpecialKey(uint16_t charCode)
{
    bool wanted = false;
    if (OnWantSpecialKey)
        OnWantSpecialKey(this, charCode, wanted);
    return wanted;
}

void TScrollBoxEx::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels and Enter confirms the dialog the box sits in, whichever
    // row has the focus.
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    const uint16_t special = SpecialKeyCode(event->key());
    if (special != 0 && !WantsSpecialKey(special)) {
        // Not ours: the dialog moves the focus, the box does not scroll.
        event->ignore();
        return;
    }
    if (OnKeyDown)
        OnKeyDown(this, event);
    if (OnKeyPress && !event->text().isEmpty())
        OnKeyPress(this, event);
    event->accept();
}

void TScrollBoxEx::keyReleaseEvent(QKeyEvent *event)
{
    if (OnKeyUp)
        OnKeyUp(this, event);
    else
        QScrollArea::keyReleaseEvent(event);
}
