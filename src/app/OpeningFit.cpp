/*
 * Refits a sheet to its view after every resize of the view, until the first mouse press, wheel or
 * key press there. The filter only queues Fit, which runs from the event loop; the first input
 * ends fitting for good.
 */
#include "app/OpeningFit.h"
#include "core/sheet/Platine.h"
#include <QEvent>
#include <QWidget>

OpeningFit::OpeningFit(QWidget *viewport, TPlatine *sheet, std::function<void()> fitted)
    : QObject(viewport), m_viewport(viewport), m_sheet(sheet), m_fitted(std::move(fitted))
{
    viewport->installEventFilter(this);
}

bool OpeningFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport || !m_active)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        // The view takes its new size after this filter: fit once it has.
        QMetaObject::invokeMethod(this, &OpeningFit::Fit, Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // Removing the filter stops every later call, so a resize after user input never refits.
        m_active = false;
        m_viewport->removeEventFilter(this);
        break;
    default:
        break;
    }
    return false;
}

void OpeningFit::Fit()
{
    if (!m_active || !m_sheet || !m_sheet->Visible)
        return;
    m_sheet->FitObjects(false);
    if (m_fitted)
        m_fitted();
}
