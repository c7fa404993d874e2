#include "recorders/widgets/RecordedWindowBounds.h"
#include <QWidget>
#include <algorithm>

void TRecordedWindowBounds::Apply(QWidget &window, const QRect &bounds, const QSize &minimum)
{
    m_given = bounds;
    if (!window.parentWidget())
        window.setGeometry(bounds.x(), bounds.y(), std::max(bounds.width(), minimum.width()),
                           std::max(bounds.height(), minimum.height()));
}

QRect TRecordedWindowBounds::Recorded(const QWidget &window) const
{
    // The client area, as Apply sets it (x() and y() of a floating window
    // would be its frame's corner).
    return window.parentWidget() ? m_given : window.geometry();
}

void TRecordedWindowBounds::KeepFloating(const QWidget &window)
{
    if (!window.parentWidget())
        m_given = window.geometry();
}
