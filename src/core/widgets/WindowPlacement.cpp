#include "core/widgets/WindowPlacement.h"
#include "core/paint/WindowFit.h"
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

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

// The frame an X11 window manager announces for the window
// (_NET_FRAME_EXTENTS, set when it frames the window, before it maps it).
// Qt's own figure is worked out from the window tree and can be caught
// half-way while the window manager builds the frame.
std::optional<QMargins> AnnouncedFrame(const QWidget &w)
{
    // Other platforms (the offscreen one among them) may answer for X11
    // without being connected to a window manager.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    const WId id = w.internalWinId();
    if (!c || !id)
        return std::nullopt;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        static const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (r)
            atom = r->atom;
        std::free(r);
    }
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(id), atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> frame;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        // Device pixels; the window's ratio turns them into Qt's.
        const qreal ratio = w.devicePixelRatioF();
        const auto px = [ratio](uint32_t n) { return int(std::lround(n / ratio)); };
        frame = QMargins(px(v[0]), px(v[2]), px(v[1]), px(v[3])); // left, right, top, bottom
    }
    std::free(r);
    return frame;
}

// The window's own frame once it has one, else the last one seen.
QMargins KnownFrameOf(const QWidget &w)
{
    if (w.windowFlags() & Qt::FramelessWindowHint)
        return {};
    std::optional<QMargins> own = AnnouncedFrame(w);
    if (!own && w.isVisible()) {
        const QRect frame = w.frameGeometry();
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

QRect Beside(const QWidget &window, const QRect &bounds, const QRect &other, const QSize &smallest)
{
    return WindowFit::Beside(Described(window, bounds), other, UsableScreenAreas(), kClearance, smallest);
}

void KeepSize(QWidget &window) { window.setProperty(kKeepSizeProperty, true); }

} // namespace WindowPlacement
