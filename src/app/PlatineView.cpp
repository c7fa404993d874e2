/*
 * Shows one sheet in a scroll area and passes the viewport's mouse events to a PlatineEditor. The
 * scroll bars and the sheet's ViewX/ViewY are kept in step both ways: FollowSheetView pushes the
 * sheet's offset into the bars, and user scrolling pushes the bars' values into the sheet. The
 * sheet's signals drive repaints, re-following and ModeChanged, and its destruction clears the
 * pointer both here and in the editor.
 */
#include "app/PlatineView.h"
#include "app/PlatineEditor.h"
#include "core/sheet/Platine.h"
#include "core/program/Release.h"
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

PlatineView::PlatineView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The sheet paints every pixel it covers; no background fill first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, MouseMove also runs while no button is held.
    viewport()->setMouseTracking(true);
    m_editor = new PlatineEditor(viewport(), this);
}

PlatineView::~PlatineView() = default;

void PlatineView::SetSheet(TPlatine *sheet)
{
    // Removes every connection from the old sheet to this view, the destroyed handler included, so
    // later signals from it no longer arrive here.
    if (m_sheet)
        disconnect(m_sheet, nullptr, this, nullptr);
    m_sheet = sheet;
    m_editor->SetSheet(sheet);
    if (m_sheet) {
        m_sheet->ParentSize = viewport()->size();
        connect(m_sheet, &TPlatine::UpdateRequested, this, &PlatineView::OnUpdateRequested);
        connect(m_sheet, &TPlatine::OnChange, this, &PlatineView::FollowSheetView);
        connect(m_sheet, &TPlatine::OnModeChange, this, [this] {
            if (m_sheet)
                emit ModeChanged(m_sheet->Mode);
        });
        // The view does not own the sheet, so clearing the pointer first keeps the paint and event
        // handlers from using a destroyed sheet.
        connect(m_sheet, &QObject::destroyed, this, [this] {
            m_sheet = nullptr;
            m_editor->ForgetSheet();
            viewport()->update();
        });
        FollowSheetView();
    }
    viewport()->update();
}

void PlatineView::UpdateScrollRanges()
{
    if (!m_sheet)
        return;
    const QSize page = viewport()->size();
    // The range ends the last page at the sheet's edge. A 1500 pixel sheet in a 600 pixel viewport
    // gives 0 to 900, and a narrower sheet gives 0 to 0; the single step is 600 / 20 = 30.
    horizontalScrollBar()->setRange(0, std::max(0, m_sheet->PixelWidth() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 20));
    verticalScrollBar()->setRange(0, std::max(0, m_sheet->PixelHeight() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 20));
}

void PlatineView::FollowSheetView()
{
    if (!m_sheet)
        return;
    // setValue calls scrollContentsBy, which this flag turns into a no-op. No SetView then runs
    // with the new x and the old y, and no pixels are shifted; one SetView and a full repaint
    // follow instead.
    m_following = true;
    UpdateScrollRanges();
    horizontalScrollBar()->setValue(m_sheet->ViewX);
    verticalScrollBar()->setValue(m_sheet->ViewY);
    m_following = false;
    // setValue clamps to the range, so a ViewX of 1200 with a range of 0 to 900 comes back to the
    // sheet as 900.
    m_sheet->SetView(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}

void PlatineView::OnUpdateRequested(const QRect &rect)
{
    if (rect.isNull())
        viewport()->update();
    else
        viewport()->update(rect);
}

void PlatineView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    if (!m_sheet) {
        painter.fillRect(area, palette().color(QPalette::Dark));
        return;
    }
    // Beyond the sheet's edge, when the view is larger than the sheet.
    const QRect sheetArea(-m_sheet->ViewX, -m_sheet->ViewY, m_sheet->PixelWidth(), m_sheet->PixelHeight());
    if (!sheetArea.contains(area))
        painter.fillRect(area, palette().color(QPalette::Dark));
    m_sheet->Paint(painter, area);
    // Keeps the aids inside the exposed rectangle, which the sheet has just repainted.
    painter.setClipRect(area);
    m_editor->PaintAids(painter);
}

void PlatineView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!m_sheet)
        return;
    m_sheet->ParentSize = viewport()->size();
    FollowSheetView();
}

void PlatineView::scrollContentsBy(int dx, int dy)
{
    if (!m_sheet || m_following)
        return;
    m_sheet->SetView(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Shifts the pixels already shown, so only the uncovered strip is repainted, with the sheet's
    // new offset already set.
    viewport()->scroll(dx, dy);
}

void PlatineView::wheelEvent(QWheelEvent *event)
{
    const bool zoomMode = m_sheet && (m_sheet->Mode == TPlatine::ModeZoom || m_sheet->Mode == TPlatine::ModeSelect);
    // Outside zoom or select mode, without the WheelZoom feature or for a horizontal-only turn,
    // the wheel scrolls as usual.
    if (!zoomMode || !Release::Has(Feature::WheelZoom) || event->angleDelta().y() == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const QPoint cursor = event->position().toPoint();
    const QPoint moved = m_sheet->ZoomAtCursor(event->angleDelta().y() > 0, cursor);
    // The pointer follows to the viewport point that ZoomAtCursor returns, mapped to screen
    // coordinates.
    QCursor::setPos(viewport()->mapToGlobal(moved));
    event->accept();
}

void PlatineView::mousePressEvent(QMouseEvent *event)
{
    m_editor->MouseDown(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void PlatineView::mouseMoveEvent(QMouseEvent *event)
{
    m_editor->MouseMove(event->modifiers(), event->position().toPoint());
    event->accept();
}

void PlatineView::mouseReleaseEvent(QMouseEvent *event)
{
    m_editor->MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void PlatineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click: the properties first, then the
    // press, which the opened dialog has made the sheet ignore.
    if (event->button() == Qt::LeftButton)
        m_editor->DblClick(event->position().toPoint());
    m_editor->MouseDown(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}
