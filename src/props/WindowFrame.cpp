/*
 * Adds the native window's current frame margins to the widget's geometry; without a native
 * window, returns Qt's frameGeometry.
 */
#include "props/WindowFrame.h"
#include <QWidget>
#include <QWindow>

QRect WindowFrame::Of(const QWidget &window)
{
    const QWindow *handle = window.isWindow() ? window.windowHandle() : nullptr;
    if (!handle || !handle->handle())
        return window.frameGeometry();
    return window.geometry().marginsAdded(handle->frameMargins());
}
