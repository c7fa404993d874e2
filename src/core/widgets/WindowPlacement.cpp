#include "core/widgets/WindowPlacement.h"
#include "core/widgets/X11Windows.h"
#include "core/paint/WindowFit.h"
#include "props/WindowFrame.h"
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

const char *const kKeepSizeProperty = "zentrovaWindowKeepsSize";

// The frame the window manager drew around the last framed window (or,
// before one was seen, around a shown one): the best guess for a window it
// has not framed yet (none on platforms without frames).
QMargins g_lastFrame;

bool IsPlacedWindow(const QWidget &w)
{
    if (!w.isWindow())
        return false;
    const Qt::WindowType type = w.windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return false;
    return !(w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Device pixels into the window's own (Qt's).
QMargins InWindowPixels(const QMargins &device, const QWidget &w)
{
    const qreal ratio = w.devicePixelRatioF();
    const auto px = [ratio](int n) { return int(std::lround(n / ratio)); };
    return QMargins(px(device.left()), px(device.top()), px(device.right()), px(device.bottom()));
}

// The frame the window manager announces for the window. Qt's own figure
// is worked out from the window tree and can be caught half-way while the
// window manager builds the frame.
std::optional<QMargins> AnnouncedFrame(const QWidget &w)
{
    xcb_connection_t *c = X11Windows::Connection();
    const WId id = w.internalWinId();
    if (!c || !id)
        return std::nullopt;
    const std::optional<QMargins> frame = X11Windows::FrameExtents(c, xcb_window_t(id));
    return frame ? std::optional<QMargins>(InWindowPixels(*frame, w)) : std::nullopt;
}

// Whether the window manager says it answers `request`
// (_NET_SUPPORTED on the root window).
bool ManagerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t request)
{
    static const xcb_atom_t supported = X11Windows::Atom(c, QByteArrayLiteral("_NET_SUPPORTED"));
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool found = false;
    if (r && r->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        const int count = xcb_get_property_value_length(r) / 4;
        found = std::find(atoms, atoms + count, request) != atoms + count;
    }
    std::free(r);
    return found;
}

// The frame the window manager gives a plain top-level window, as it
// estimates it when asked (_NET_REQUEST_FRAME_EXTENTS) for a probe window
// of the program's own that is never shown; the estimate comes as the
// probe's _NET_FRAME_EXTENTS. Never waited for: a call before the answer
// came gets none (nullopt) and asks again, so a late answer, or one from a
// window manager that started after the program, counts from then on. The
// first answer is kept; nullopt where the window manager does not (yet)
// answer such requests.
struct PlainFrameProbe {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    std::optional<QMargins> answer;
};

PlainFrameProbe &PlainFrameAsked()
{
    static PlainFrameProbe probe;
    return probe;
}

std::optional<QMargins> PlainWindowFrame()
{
    xcb_connection_t *c = X11Windows::Connection();
    PlainFrameProbe &probe = PlainFrameAsked();
    if (probe.connection != c) // another connection (a new application): its ids are not ours
        probe = PlainFrameProbe{c, 0, std::nullopt};
    if (!c || probe.answer)
        return probe.answer;
    if (probe.window) {
        probe.answer = X11Windows::FrameExtents(c, probe.window);
        if (probe.answer) {
            xcb_destroy_window(c, probe.window);
            xcb_flush(c);
            probe.window = 0;
            return probe.answer;
        }
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t request = X11Windows::Atom(c, QByteArrayLiteral("_NET_REQUEST_FRAME_EXTENTS"));
    if (!screen || request == XCB_ATOM_NONE || !ManagerSupports(c, screen->root, request))
        return std::nullopt;
    if (!probe.window) {
        probe.window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe.window, screen->root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe.window;
    message.type = request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    return std::nullopt;
}

// The window's own frame once it has one; for a hidden window not framed
// yet, the one the window manager gives a plain window; else the last one
// seen.
QMargins KnownFrameOf(const QWidget &w)
{
    if (w.windowFlags() & Qt::FramelessWindowHint)
        return {};
    std::optional<QMargins> own = AnnouncedFrame(w);
    if (!own && !w.isVisible())
        if (const std::optional<QMargins> plain = PlainWindowFrame())
            own = InWindowPixels(*plain, w);
    if (!own && w.isVisible()) {
        const QRect frame = WindowFrame::Of(w);
        const QRect client = w.geometry();
        const QMargins qt(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                          frame.bottom() - client.bottom());
        if (qt.left() >= 0 && qt.top() >= 0 && qt.right() >= 0 && qt.bottom() >= 0)
            own = qt;
    }
    if (own && !own->isNull())
        g_lastFrame = *own;
    if (own && !own->isNull())
        return *own;
    // None seen yet: the one around a window the program shows.
    if (g_lastFrame.isNull())
        for (const QWidget *shown : QApplication::topLevelWidgets())
            if (shown != &w && shown->isVisible() && IsPlacedWindow(*shown) &&
                !(shown->windowFlags() & Qt::FramelessWindowHint))
                if (const std::optional<QMargins> frame = AnnouncedFrame(*shown); frame && !frame->isNull()) {
                    g_lastFrame = *frame;
                    break;
                }
    return g_lastFrame;
}

void FitNow(QWidget &w)
{
    if (!w.isVisible() || !IsPlacedWindow(w))
        return;
    const QRect now = w.geometry();
    const QRect fitted = WindowPlacement::Fitted(w, now);
    if (fitted != now)
        w.setGeometry(fitted);
}

class PlacementWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched->isWidgetType() && !event->spontaneous()) {
            auto *w = static_cast<QWidget *>(watched);
            if (!IsPlacedWindow(*w))
                return false;
            // A place the program gave: fitted before the window appears.
            if (w->testAttribute(Qt::WA_Moved))
                FitNow(*w);
            Forget(w);
            m_awaitingFrame.append(w);
        } else if (type == QEvent::Expose && watched->isWindowType() && !m_awaitingFrame.isEmpty()) {
            auto *window = static_cast<QWindow *>(watched);
            if (!window->isExposed())
                return false;
            for (qsizetype i = 0; i < m_awaitingFrame.size(); ++i) {
                QPointer<QWidget> w = m_awaitingFrame[i];
                if (!w || w->windowHandle() != window)
                    continue;
                m_awaitingFrame.removeAt(i);
                // Framed now: once more with its own frame, after the
                // window system has finished this event.
                QMetaObject::invokeMethod(
                    this, [w] { if (w) FitNow(*w); }, Qt::QueuedConnection);
                break;
            }
        } else if (type == QEvent::Hide && watched->isWidgetType()) {
            Forget(static_cast<QWidget *>(watched));
        }
        return false;
    }

private:
    void Forget(const QWidget *w)
    {
        m_awaitingFrame.removeIf([w](const QPointer<QWidget> &p) { return !p || p == w; });
    }

    QList<QPointer<QWidget>> m_awaitingFrame;
};

} // namespace

namespace WindowPlacement {

void Install()
{
    // Asked now, without waiting: the answer is in by the time the program
    // places its first window.
    PlainWindowFrame();
    static PlacementWatcher *watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new PlacementWatcher(qApp);
    qApp->installEventFilter(watcher);
}

namespace {

QList<QRect> UsableScreenAreas()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}

WindowFit::Window Described(const QWidget &window, const QRect &bounds)
{
    WindowFit::Window w;
    w.Client = bounds;
    w.Frame = KnownFrameOf(window);
    w.MinimumClient = window.minimumSize().expandedTo(window.minimumSizeHint());
    w.Resizable = window.minimumSize() != window.maximumSize() && !window.property(kKeepSizeProperty).toBool();
    return w;
}

// What a window keeps clear of the rectangles it should not hide.
constexpr int kClearance = 8;

// Smaller than half its size, content beside a window is no longer what
// the user opened: the window then rather hides the least of it.
constexpr double kLeastContentScale = 0.5;

} // namespace

QRect Fitted(const QWidget &window, const QRect &bounds)
{
    return WindowFit::Fit(Described(window, bounds), UsableScreenAreas());
}

QRect LeastHiding(const QWidget &window, const QRect &bounds, const QList<QRect> &keepVisible,
                  const QList<QRect> &avoid)
{
    return WindowFit::LeastHiding(Described(window, bounds), keepVisible, avoid, UsableScreenAreas(), kClearance);
}

bool Hides(const QWidget &window, const QRect &bounds, const QList<QRect> &keepVisible)
{
    return WindowFit::Hidden(Described(window, bounds), keepVisible, kClearance) > 0;
}

QList<WindowFit::Room> RoomsBeside(const QWidget &window, const QRect &bounds, const QRect &view, const QRect &shown,
                                   int margin)
{
    return WindowFit::RoomsBeside(Described(window, bounds), view, shown, margin, kClearance, kLeastContentScale);
}

QList<WindowFit::Room> RoomsReachingOut(const QWidget &window, const QRect &bounds, const QRect &view,
                                        const QRect &shown, const QList<QRect> &avoid, int margin)
{
    return WindowFit::RoomsReachingOut(Described(window, bounds), view, shown, avoid, UsableScreenAreas(), margin,
                                       kClearance, kLeastContentScale);
}

QRect Beside(const QWidget &window, const QRect &bounds, const QRect &other, const QRect &buttons,
             const QSize &readable)
{
    return WindowFit::Beside(Described(window, bounds), other, buttons, UsableScreenAreas(), kClearance, readable);
}

void Place(QWidget &window, const QRect &bounds)
{
    const QWindow *handle = window.windowHandle();
    const bool reported = window.geometry() == bounds || (handle && handle->geometry() == bounds);
    window.setGeometry(bounds);
    if (reported && window.isVisible() && IsPlacedWindow(window))
        X11Windows::AskForGeometry(window, bounds);
}

void KeepSize(QWidget &window) { window.setProperty(kKeepSizeProperty, true); }

void ForgetFrames() { g_lastFrame = QMargins(); }

void ForgetPlainFrame()
{
    PlainFrameProbe &probe = PlainFrameAsked();
    if (probe.window && probe.connection == X11Windows::Connection()) {
        xcb_destroy_window(probe.connection, probe.window);
        xcb_flush(probe.connection);
    }
    probe = PlainFrameProbe();
}

} // namespace WindowPlacement
