// The editor view during a run: the sheets take no editing, the view is a
// zoom tool, and a driven wire under the pointer shows its driving output's
// value in the hint box.
#include "app/HintBox.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/model/Segment.h"
#include "core/simulation/SimulationControl.h"
#include <QMouseEvent>

namespace {
// Offsets in pixels from the pointer to the hint box, so the box sits to the right of the pointer
// and slightly above it.
constexpr int kHintOffsetX = 22;
constexpr int kHintOffsetY = -6;
} // namespace

// Filters the view's events while the circuit runs: it returns true to swallow presses, releases,
// moves and double clicks, so no editing reaches the sheet, and it returns false for every other
// event.
bool TForm1::RunTimeViewEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        // A left press starts a zoom band; its corner is stored in sheet coordinates so that a
        // scroll during the drag does not move it.
        if (mouse->button() == Qt::LeftButton) {
            m_runBandStart = CurrentSheet->ToSheet(at);
            m_runBandActive = true;
        } else if (mouse->button() == Qt::RightButton) {
            // A right press zooms out around the centre of the visible viewport, then the scroll
            // box follows the sheet's new view.
            const QWidget *view = PlatineScrollbox->viewport();
            CurrentSheet->ZoomOut(QPoint(view->width() / 2, view->height() / 2));
            PlatineScrollbox->FollowSheetView();
            CurrentSheet->Repaint();
        }
        // Presses of other buttons are swallowed as well.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Acts only when a band was started, so a release without a matching left press does
        // nothing.
        if (mouse->button() == Qt::LeftButton && m_runBandActive) {
            m_runBandActive = false;
            const QPoint at = mouse->position().toPoint();
            const QPoint end = CurrentSheet->ToSheet(at);
            // Both corners are in sheet coordinates; the release point is also passed in device
            // coordinates.
            CurrentSheet->ZoomToRect(TRect{m_runBandStart.x(), m_runBandStart.y(), end.x(), end.y()}, at);
            PlatineScrollbox->FollowSheetView();
        }
        return true;
    }
    case QEvent::MouseMove: {
        // While a band is being dragged, the hint target is left unchanged.
        if (m_runBandActive)
            return true;
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Takes the first wire segment under the pointer that has a net and whose net has a
        // driving pin; a hit segment whose net has no driver does not stop the search.
        TBauteilPin *target = nullptr;
        const QTransform toDevice = CurrentSheet->DeviceTransform();
        for (const auto &o : CurrentSheet->Objects()) {
            const auto *segment = dynamic_cast<const TSegment *>(o.get());
            if (segment && segment->Net != 0 && segment->HitTest(at, toDevice)) {
                target = CurrentSheet->FindNetDriver(segment->Net);
                if (target)
                    break;
            }
        }
        // Set even when nothing was found, so moving off a wire clears the target to null.
        m_simulation->PinHintTarget = target;
        if (target) {
            // The pointer is in viewport coordinates, but the hint box is placed in form
            // coordinates. For example, a pointer at (100, 50) with the viewport's origin at (0,
            // 40) on the form puts the box at (122, 84).
            const QPoint panel = PlatineScrollbox->viewport()->mapTo(this, QPoint(0, 0));
            HintBox->move(at.x() + panel.x() + kHintOffsetX, at.y() + panel.y() + kHintOffsetY);
        }
        return true;
    }
    // Double clicks are swallowed so that they open no component or macro during a run.
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}
