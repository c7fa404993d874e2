#include "core/widgets/X11Windows.h"
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

namespace X11Windows {

xcb_connection_t *Connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *c, const QByteArray &name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

bool KeepAbove(const QWidget &window, bool above)
{
    xcb_connection_t *c = Connection();
    if (!c || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    static const xcb_atom_t state = Atom(c, QByteArrayLiteral("_NET_WM_STATE"));
    static const xcb_atom_t aboveState = Atom(c, QByteArrayLiteral("_NET_WM_STATE_ABOVE"));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen || state == XCB_ATOM_NONE || aboveState == XCB_ATOM_NONE)
        return false;
    // An EWMH _NET_WM_STATE request: sent to the root window, from a
    // normal application (source indication 1).
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window.winId());
    request.type = state;
    request.data.data32[0] = above ? 1 : 0; // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
    request.data.data32[1] = aboveState;
    request.data.data32[3] = 1;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    if (!above) {
        // In front of the normal windows, before anything the user does next.
        const uint32_t front[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c, request.window, XCB_CONFIG_WINDOW_STACK_MODE, front);
    }
    xcb_flush(c);
    return true;
}

} // namespace X11Windows
