#pragma once
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// Where a window may lie: wholly on one screen, with the title bar of its
// frame inside the screen's usable area, so that the user can always reach
// and drag it. The arithmetic without windows; WindowPlacement applies it.
namespace WindowFit {

struct Window {
    QRect Client;            // the client area on the desktop
    QMargins Frame;          // the window manager's frame around it
    QSize MinimumClient;     // the smallest client size the window takes
    bool Resizable = true;   // a window of fixed size is moved, never shrunk
};

// The client area `window` takes on the screens (their usable areas): on
// the screen it overlaps most, or on the nearest one when it lies off
// every screen. A window larger than its screen is shrunk when it may be
// resized, to no less than its minimum; what still does not fit reaches
// beyond the right and bottom edges, never the left and top ones, where
// the title bar is. A window that fits keeps its place. Without screens
// nothing moves.
QRect Fit(const Window &window, const QList<QRect> &screens);

} // namespace WindowFit
