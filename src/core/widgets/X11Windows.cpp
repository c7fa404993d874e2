/*
 * Sends the few requests to an X11 window manager that Qt has no call for, over the xcb connection
 * Qt itself uses. Connection gives that connection only on the xcb platform, and Atom and
 * FrameExtents each make one blocking round trip and free the reply. AskForGeometry turns a client
 * rectangle into device pixels. It reads the window's gravity and frame to decide which corner the
 * position names, then sends a configure request. KeepAbove sends an EWMH state message to the
 * root window. Both need a top-level widget whose native window already exists, and both flush so
 * the requests leave at once.
 */
#include "core/widgets/X11Windows.h"
#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

namespace X11Windows {

xcb_connection_t *Connection()
{
    // The platform name is checked before the native interface is asked for, since other platforms
    // may answer for X11 without a window manager behind them.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *c, const QByteArray &name)
{
    // This is a blocking round trip with only_if_exists 0, so the server creates the atom if it
    // does not exist yet; a failed request gives a null reply and so XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    // std::free on a null reply does nothing, so one free covers both outcomes.
    std::free(r);
    return atom;
}

std::optional<QMargins> FrameExtents(xcb_connection_t *c, xcb_window_t id)
{
    // Interned once, on the connection of the first call; later calls reuse that atom whatever
    // connection they pass.
    static const xcb_atom_t atom = Atom(c, QByteArrayLiteral("_NET_FRAME_EXTENTS"));
    // Asks for 4 values of 32 bits from offset 0, typed CARDINAL; a property of another type comes
    // back with no value and fails the length check below.
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> frame;
    // Only exactly four 32-bit values (16 bytes) are accepted; anything else leaves the result
    // empty.
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        // The property's order is left, right, top, bottom while QMargins takes left, top, right,
        // bottom, so extents (4, 4, 24, 4) give QMargins(4, 24, 4, 4).
        frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
    }
    std::free(r);
    return frame;
}

namespace {

// The gravity the window asks for (WM_NORMAL_HINTS); north-west, the
// default, where it asks for none.
uint32_t GravityOf(xcb_connection_t *c, xcb_window_t id)
{
    // A property shorter than the full 18-value structure counts as giving no gravity.
    constexpr uint32_t kHintsLength = 18; // WM_SIZE_HINTS, in 32-bit values
    // Bit 9 of the first value (the flags) says the gravity field is filled in.
    constexpr uint32_t kGravityGiven = 1u << 9;
    // The gravity is the 18th value, index 17.
    constexpr uint32_t kGravityAt = 17;
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kHintsLength), nullptr);
    uint32_t gravity = XCB_GRAVITY_NORTH_WEST;
    // The value length is in bytes, hence the factor 4.
    if (r && r->format == 32 && uint32_t(xcb_get_property_value_length(r)) >= kHintsLength * 4) {
        const auto *hints = static_cast<const uint32_t *>(xcb_get_property_value(r));
        if (hints[0] & kGravityGiven)
            gravity = hints[kGravityAt];
    }
    std::free(r);
    return gravity;
}

} // namespace

bool AskForGeometry(const QWidget &window, const QRect &client)
{
    xcb_connection_t *c = Connection();
    // A child widget, or one without a native window yet, has no X11 window to configure.
    if (!c || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    const auto id = xcb_window_t(window.internalWinId());
    // Qt's logical coordinates become device pixels: with ratio 2, client x 100 gives 200.
    const qreal ratio = window.devicePixelRatioF();
    int x = qRound(client.x() * ratio);
    int y = qRound(client.y() * ratio);
    // The place a request names is that of the window's reference point:
    // the client area's corner where the window asks for static gravity
    // (as Qt's windows do), else (north-west) the frame's.
    if (GravityOf(c, id) != XCB_GRAVITY_STATIC)
        if (const std::optional<QMargins> frame = FrameExtents(c, id)) {
            // Moves the named point to the frame's corner: a frame with left 4 and top 24 turns
            // (200, 300) into (196, 276).
            x -= frame->left();
            y -= frame->top();
        }
    // The size is always the client area's, in device pixels; only the position depends on
    // gravity.
    const uint32_t values[] = {uint32_t(x), uint32_t(y), uint32_t(qRound(client.width() * ratio)),
                               uint32_t(qRound(client.height() * ratio))};
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // xcb_flush returns a positive value on success, so a failed connection gives false.
    return xcb_flush(c) > 0;
}

bool KeepAbove(const QWidget &window, bool above)
{
    xcb_connection_t *c = Connection();
    if (!c || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    static const xcb_atom_t state = Atom(c, QByteArrayLiteral("_NET_WM_STATE"));
    static const xcb_atom_t aboveState = Atom(c, QByteArrayLiteral("_NET_WM_STATE_ABOVE"));
    // The message goes to the first screen's root window.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Both atoms must exist, or the message would name no state.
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
    // data32[2], a second property, stays 0 from the {} initialisation; index 3 is the source
    // indication.
    request.data.data32[3] = 1;
    // Propagate is 0; the redirect and notify masks make the window manager, which selects them on
    // the root, receive the request.
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    if (!above) {
        // In front of the normal windows, before anything the user does next.
        const uint32_t front[] = {XCB_STACK_MODE_ABOVE};
        // Stack mode with no sibling named puts the window on top of its siblings.
        xcb_configure_window(c, request.window, XCB_CONFIG_WINDOW_STACK_MODE, front);
    }
    xcb_flush(c);
    // True once sent; the window manager's answer is not awaited.
    return true;
}

} // namespace X11Windows
