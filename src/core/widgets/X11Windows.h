#pragma once
// The few requests the program makes of an X11 window manager itself,
// where Qt has none: the connection and atoms they go through, and a
// window kept above the others.
#include <QByteArray>
#include <QMargins>
#include <optional>
#include <xcb/xcb.h>

class QRect;
class QWidget;

namespace X11Windows {

// The connection to the X server, where the program shows its windows
// there; nullptr elsewhere. Other platforms (the offscreen one among them)
// may answer for X11 without being connected to a window manager.
xcb_connection_t *Connection();

// The atom of `name` on that connection (XCB_ATOM_NONE where it fails).
xcb_atom_t Atom(xcb_connection_t *c, const QByteArray &name);

// The frame the window manager announces around the window `id`
// (_NET_FRAME_EXTENTS, set when it frames the window, before it maps it),
// in device pixels; none where it announced none.
std::optional<QMargins> FrameExtents(xcb_connection_t *c, xcb_window_t id);

// Asks the window manager for `client` (on the desktop) as the client area
// of `window`, as Qt asks when the window's geometry changes. False where
// there is no X11 window to ask for.
bool AskForGeometry(const QWidget &window, const QRect &client);

// Asks the window manager to keep `window` (shown) above the normal
// windows (_NET_WM_STATE_ABOVE), or to stack it among them again, in front
// of them. A window manager that raises a dialog together with the window
// it belongs to (as openbox raises the main window with its modal dialog)
// then leaves the kept window above both. The requests are sent at once,
// so they come before whatever the user does next. False where there is
// no X11 window to ask for.
bool KeepAbove(const QWidget &window, bool above);

} // namespace X11Windows
