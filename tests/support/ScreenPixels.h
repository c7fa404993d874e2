#pragma once
#include "frontpanel/widgets/PanelRefresh.h"
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

// What the window system shows of a widget, for tests of partial repaints:
// the pixels the repaints so far left in the top-level window's backing
// store, not a fresh rendering.
namespace screenpixels {

// The repaints asked for, done now (the window system asks for them a few
// milliseconds later).
inline void Sync(QWidget &widget)
{
    QApplication::processEvents();
    QEvent request(QEvent::UpdateRequest);
    QApplication::sendEvent(widget.window(), &request);
}

// The part `part` (in the top-level window's coordinates) as it is on screen.
inline QImage Screen(QWidget &window, const QRect &part)
{
    Sync(window);
    return window.screen()
        ->grabWindow(window.winId(), part.x(), part.y(), part.width(), part.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget as it is on screen.
inline QImage Screen(QWidget &widget)
{
    QWidget &window = *widget.window();
    return Screen(window, QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()));
}

// The widget as painting it whole now shows it.
inline QImage Rendered(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pictures wait for the panel's refresh while this lives, as during a run.
class ScopedDeferredPictures {
public:
    ScopedDeferredPictures() { PanelRefresh::SetDeferred(true); }
    ~ScopedDeferredPictures() { PanelRefresh::SetDeferred(false); }
    ScopedDeferredPictures(const ScopedDeferredPictures &) = delete;
    ScopedDeferredPictures &operator=(const ScopedDeferredPictures &) = delete;
};

} // namespace screenpixels
