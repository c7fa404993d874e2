/*
 * Starts a private X display (Xvfb) with a window manager (openbox) for tests, ends both again,
 * and reads and drives its windows through XCB. The constructor starts the server and, only once
 * that succeeds, the manager; each failure leaves a reason in m_reason. The destructor ends the
 * manager before the server. The window queries climb from a widget's native window to its
 * top-level window or frame. CaughtUp makes a round trip through the window manager with a probe
 * window and a native event filter, and Framed builds on it before it compares frame geometries.
 */
#include "support/DesktopSession.h"
#include "props/WindowFrame.h"
#include "core/widgets/X11Windows.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>
#include <QGuiApplication>
#include <QTest>
#include <xcb/xcb.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

// Generous: only a desktop that never comes up waits this long.
constexpr auto kStartLimit = std::chrono::seconds(60);

// Starts `program` with `arguments`; its output goes nowhere, and it ends
// when this process ends. `keepOpen` stays open in the program, even when
// it is close-on-exec.
pid_t SpawnDesktopProgram(const QString &program, const QStringList &arguments, const QByteArray &display,
                          const QByteArray &configHome, int keepOpen = -1)
{
    // The argument byte arrays are built before fork and must outlive execv, because argv points
    // into their data; the program path comes first as argv[0].
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString &a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The parent gets the child's pid, or -1 if fork fails, which EndDesktopProgram later ignores;
    // only the child goes on below.
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If /dev/null cannot be opened, the child keeps the inherited standard streams.
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    // Closes every other inherited descriptor up to 1023, so the program holds none of the test's
    // open files.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepOpen)
            ::close(fd);
    // pipe2 made the descriptor close-on-exec; clearing its descriptor flags keeps it open across
    // execv.
    if (keepOpen >= 0)
        ::fcntl(keepOpen, F_SETFD, 0);
    // An empty value leaves the inherited variable as it is.
    if (!display.isEmpty())
        ::setenv("DISPLAY", display.constData(), 1);
    if (!configHome.isEmpty())
        ::setenv("XDG_CONFIG_HOME", configHome.constData(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// WNOHANG returns 0 while the child runs and -1 on error, so only an ended child yields true; that
// call also reaps it.
bool EndedAlready(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

// SIGTERM and then a blocking wait that reaps the child; setting pid to -1 makes a second call do
// nothing.
void EndDesktopProgram(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

} // namespace

// The server has to be up first, because the window manager is given its display.
DesktopSession::DesktopSession(int width, int height)
{
    if (!m_folder.isValid())
        m_reason = QStringLiteral("no temporary folder for the desktop");
    else if (StartServer(width, height))
        StartWindowManager();
}

// The manager ends while its display still exists, and the server ends after it.
DesktopSession::~DesktopSession()
{
    EndDesktopProgram(m_windowManager);
    EndDesktopProgram(m_server);
}

// One reason shared by every session for the whole process, returned by reference so that callers
// can set it.
QString &DesktopSession::SkipReason()
{
    static QString reason;
    return reason;
}

bool DesktopSession::StartServer(int width, int height)
{
    // Searches PATH and returns an empty string when nothing is found.
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) {
        m_reason = QStringLiteral("Xvfb is not installed (package xvfb)");
        return false;
    }
    // Xvfb picks a free display itself and writes its number to the pipe.
    int pipe[2];
    // Close-on-exec keeps both ends out of other children; only Xvfb is handed the write end,
    // through keepOpen.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        m_reason = QStringLiteral("no pipe for Xvfb");
        return false;
    }
    // For example, 1280 and 1024 give the screen "1280x1024x24", at 24-bit depth.
    QStringList arguments{QStringLiteral("-displayfd"), QString::number(pipe[1]), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")};
    // A display of the caller's choice (ZEN_TEST_DISPLAY=":14"), which it
    // writes to the pipe as well.
    if (const QByteArray chosen = qgetenv("ZEN_TEST_DISPLAY"); chosen.startsWith(':'))
        arguments.prepend(QString::fromLatin1(chosen));
    // The empty display and config home leave Xvfb with the parent's environment.
    m_server = SpawnDesktopProgram(server, arguments, {}, {}, pipe[1]);
    ::close(pipe[1]);
    // Because the parent closed its write end, a read returns end of file once Xvfb ends or closes
    // the pipe, and does not block forever.
    QByteArray number;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // Reads until a newline ends the display number or the deadline passes.
    for (auto now = std::chrono::steady_clock::now(); !number.endsWith('\n') && now < deadline;
         now = std::chrono::steady_clock::now()) {
        pollfd p{pipe[0], POLLIN, 0};
        // Rounding up keeps 0.3 ms left from becoming a 0 ms poll that returns at once.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        // An interrupted poll retries; any other error stops the loop.
        if (::poll(&p, 1, int(left.count())) < 0 && errno != EINTR)
            break;
        // On a timeout revents stays zero, and the loop checks the deadline again.
        if (!(p.revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[16];
        // 0 means end of file: Xvfb ended or closed the pipe without writing a number.
        const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, n);
    }
    ::close(pipe[0]);
    // Digits without a newline count as a failed start.
    if (!number.endsWith('\n')) {
        m_reason = QStringLiteral("Xvfb did not start");
        return false;
    }
    // For example, "14\n" becomes ":14".
    m_display = ':' + number.trimmed();
    return true;
}

bool DesktopSession::StartWindowManager()
{
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (manager.isEmpty()) {
        m_reason = QStringLiteral("openbox is not installed (package openbox)");
        return false;
    }
    // openbox runs the start command once it manages the screen; its own
    // settings folder keeps a user's configuration out.
    const QString ready = m_folder.filePath(QStringLiteral("openbox-ready"));
    // The startup command creates the ready file. XDG_CONFIG_HOME points at the session's config
    // subfolder.
    m_windowManager = SpawnDesktopProgram(manager,
                                          {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                           QStringLiteral("touch %1").arg(ready)},
                                          m_display, QFile::encodeName(m_folder.filePath(QStringLiteral("config"))));
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // Polls every 10 ms for the file.
    while (!QFileInfo::exists(ready)) {
        // EndedAlready has already reaped the process, so the pid is cleared to keep the
        // destructor from signalling a reused pid.
        if (EndedAlready(m_windowManager)) {
            m_windowManager = -1;
            m_reason = QStringLiteral("openbox ended at its start");
            return false;
        }
        // On a timeout the manager is left running; the destructor ends it.
        if (std::chrono::steady_clock::now() > deadline) {
            m_reason = QStringLiteral("openbox did not start");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

namespace {

// The window holding `window` whose parent is the root (its frame, once it
// has one); XCB_WINDOW_NONE when the server does not know it.
xcb_window_t OutermostWindow(xcb_connection_t *c, const QWidget &window)
{
    // internalWinId is 0 for a widget without a native window; the loop is then skipped and
    // XCB_WINDOW_NONE is returned.
    xcb_window_t id = xcb_window_t(window.internalWinId());
    while (id) {
        // Each step is one round trip to the server; xcb replies are freed with free.
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        // A parent that is the root marks the top level: the manager's frame once the window is
        // reparented, or the window itself while it is unframed.
        const bool top = tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top)
            break;
        id = parent;
    }
    return id;
}

} // namespace

bool DesktopSession::StackedAbove(const QWidget &upper, const QWidget &lower)
{
    xcb_connection_t *c = X11Windows::Connection();
    const xcb_window_t up = c ? OutermostWindow(c, upper) : xcb_window_t(XCB_WINDOW_NONE);
    const xcb_window_t low = c ? OutermostWindow(c, lower) : xcb_window_t(XCB_WINDOW_NONE);
    // A missing connection or an unknown window gives false, not an order.
    if (!up || !low)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return false;
    // The root's children, bottom first.
    const xcb_window_t *children = xcb_query_tree_children(tree);
    int upAt = -1;
    int lowAt = -1;
    // Later children stack higher. For up at index 5 and low at 2 the result is true; one window
    // passed as both gives equal indices and false.
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        if (children[i] == up)
            upAt = i;
        if (children[i] == low)
            lowAt = i;
    }
    std::free(tree);
    return upAt >= 0 && lowAt >= 0 && upAt > lowAt;
}

QRect DesktopSession::FrameOnDesktop(const QWidget &window)
{
    xcb_connection_t *c = X11Windows::Connection();
    const xcb_window_t id = c ? OutermostWindow(c, window) : xcb_window_t(XCB_WINDOW_NONE);
    // Without a connection, or for a window the server does not know, Qt's own geometry is
    // returned.
    if (!id)
        return window.geometry();
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!g)
        return window.geometry();
    const int border = g->border_width;
    // The position is relative to the root, the outermost window's parent; the border counts on
    // both sides.
    const QRect frame(g->x, g->y, g->width + 2 * border, g->height + 2 * border);
    std::free(g);
    // Device pixels become logical ones: with ratio 2, a 200x100 frame becomes 100x50.
    const qreal ratio = window.devicePixelRatioF();
    return QRect(QPoint(qRound(frame.x() / ratio), qRound(frame.y() / ratio)),
                 QSize(qRound(frame.width() / ratio), qRound(frame.height() / ratio)));
}

bool DesktopSession::AnnounceFrame(const QWidget &window, const QMargins &frame)
{
    xcb_connection_t *c = X11Windows::Connection();
    if (!c || !window.internalWinId())
        return false;
    const xcb_atom_t atom = X11Windows::Atom(c, QByteArrayLiteral("_NET_FRAME_EXTENTS"));
    if (atom == XCB_ATOM_NONE)
        return false;
    const qreal ratio = window.devicePixelRatioF();
    // The property orders the extents left, right, top, bottom, in device pixels.
    const uint32_t extents[4] = {uint32_t(qRound(frame.left() * ratio)), uint32_t(qRound(frame.right() * ratio)),
                                 uint32_t(qRound(frame.top() * ratio)), uint32_t(qRound(frame.bottom() * ratio))};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.internalWinId()), atom, XCB_ATOM_CARDINAL,
                        32, 4, extents);
    // xcb_flush returns a value of 0 or less once the connection has failed.
    return xcb_flush(c) > 0;
}

bool DesktopSession::MoveAsUser(const QWidget &window, std::optional<QPoint> frameTopLeft, const QSize &size)
{
    xcb_connection_t *c = X11Windows::Connection();
    if (!c || !window.internalWinId())
        return false;
    const xcb_atom_t moveResize = X11Windows::Atom(c, QByteArrayLiteral("_NET_MOVERESIZE_WINDOW"));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (moveResize == XCB_ATOM_NONE || !screen)
        return false;
    const qreal ratio = window.devicePixelRatioF();
    // North-west gravity: the position is that of the frame's top left
    // corner, which also stays where it is while the window is sized.
    constexpr uint32_t kNorthWest = 1;
    constexpr uint32_t kFromTheUser = 2u << 12; // a pager's request, for the user
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window.internalWinId());
    request.type = moveResize;
    // Bits 0 to 7 hold the gravity, bits 8 to 11 mark which of x, y, width and height are given,
    // and bits 12 and 13 hold the source. Position and size together give 1 | 0xF00 | 0x2000.
    request.data.data32[0] = kNorthWest | kFromTheUser;
    if (frameTopLeft) {
        request.data.data32[0] |= 1u << 8 | 1u << 9;
        request.data.data32[1] = uint32_t(qRound(frameTopLeft->x() * ratio));
        request.data.data32[2] = uint32_t(qRound(frameTopLeft->y() * ratio));
    }
    if (size.isValid()) {
        request.data.data32[0] |= 1u << 10 | 1u << 11;
        request.data.data32[3] = uint32_t(qRound(size.width() * ratio));
        request.data.data32[4] = uint32_t(qRound(size.height() * ratio));
    }
    // Sent to the root with the substructure masks, so the window manager, which redirects them,
    // receives the request.
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    return xcb_flush(c) > 0;
}

bool DesktopSession::ReportLate(const QWidget &window, const QRect &client)
{
    xcb_connection_t *c = X11Windows::Connection();
    if (!c || !window.internalWinId())
        return false;
    const qreal ratio = window.devicePixelRatioF();
    // As a window manager reports a framed window's place: in the root
    // window's coordinates, sent by itself.
    xcb_configure_notify_event_t report{};
    // A synthetic ConfigureNotify sent to the window itself, carrying root coordinates converted
    // to device pixels and narrowed to X's 16-bit fields.
    report.response_type = XCB_CONFIGURE_NOTIFY;
    report.event = xcb_window_t(window.internalWinId());
    report.window = report.event;
    report.above_sibling = XCB_WINDOW_NONE;
    report.x = int16_t(qRound(client.x() * ratio));
    report.y = int16_t(qRound(client.y() * ratio));
    report.width = uint16_t(qRound(client.width() * ratio));
    report.height = uint16_t(qRound(client.height() * ratio));
    xcb_send_event(c, 0, report.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&report));
    return xcb_flush(c) > 0;
}

bool DesktopSession::KeptAbove(const QWidget &window)
{
    xcb_connection_t *c = X11Windows::Connection();
    if (!c || !window.internalWinId())
        return false;
    // These atoms are looked up once, on the connection of the first call, and reused for the rest
    // of the process.
    static const xcb_atom_t state = X11Windows::Atom(c, QByteArrayLiteral("_NET_WM_STATE"));
    static const xcb_atom_t above = X11Windows::Atom(c, QByteArrayLiteral("_NET_WM_STATE_ABOVE"));
    // Reads up to 64 32-bit units of _NET_WM_STATE from the window.
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window.internalWinId()), state, XCB_ATOM_ATOM, 0, 64), nullptr);
    bool kept = false;
    if (r && r->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        // The value length is in bytes, so dividing by 4 gives the number of atoms.
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            kept = kept || atoms[i] == above;
    }
    // r may be null, which free accepts.
    std::free(r);
    return kept;
}

bool DesktopSession::Xdo(const QStringList &arguments)
{
    // Blocks until xdotool ends; an exit code of 0 is the only success. A failed start (-2) or a
    // crash (-1) also gives false.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

namespace {

// Whether the program has taken from its event queue the change of
// `property` on `window`.
class PropertyChangeWatch final : public QAbstractNativeEventFilter {
public:
    // The filter is installed for exactly the watch's lifetime. Copying is deleted because a copy
    // would remove the filter a second time.
    PropertyChangeWatch(xcb_window_t window, xcb_atom_t property) : m_window(window), m_property(property)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyChangeWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    PropertyChangeWatch(const PropertyChangeWatch &) = delete;
    PropertyChangeWatch &operator=(const PropertyChangeWatch &) = delete;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        // Always returns false, so Qt still handles every event it sees.
        if (type != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The mask clears the bit that marks events sent with SendEvent.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            // Once set, the flag stays true.
            m_seen = m_seen || (change->window == m_window && change->atom == m_property);
        }
        return false;
    }
    bool Seen() const { return m_seen; }

private:
    xcb_window_t m_window;
    xcb_atom_t m_property;
    bool m_seen = false;
};

} // namespace

bool DesktopSession::CaughtUp()
{
    xcb_connection_t *c = X11Windows::Connection();
    const xcb_screen_t *screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    if (!screen)
        return false;
    static const xcb_atom_t request = X11Windows::Atom(c, QByteArrayLiteral("_NET_REQUEST_FRAME_EXTENTS"));
    static const xcb_atom_t extents = X11Windows::Atom(c, QByteArrayLiteral("_NET_FRAME_EXTENTS"));
    // The window manager answers the request of a window never shown for
    // its frame by setting the window's property: after every request
    // before it, and the program hears of the change after every report
    // sent before.
    const xcb_window_t probe = xcb_generate_id(c);
    // The probe asks for property-change events, so the manager's setting of _NET_FRAME_EXTENTS
    // reaches this program.
    const uint32_t changes[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    // A 1x1 window at the origin that is never mapped.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, changes);
    // The watch is installed before the request goes out, so the answer cannot be dispatched
    // before the filter is there to see it.
    const PropertyChangeWatch answer(probe, extents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    // qWaitFor keeps processing events while it waits, here for at most kStartLimit, 60000 ms.
    const bool answered = QTest::qWaitFor([&] { return answer.Seen(); }, int(std::chrono::milliseconds(kStartLimit).count()));
    // The probe is destroyed whether or not the answer came.
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    // The reports taken in before the answer, delivered to their windows.
    QCoreApplication::processEvents();
    return answered;
}

bool DesktopSession::Framed(const QWidget &window)
{
    if (!CaughtUp())
        return false;
    const QRect frame = FrameOnDesktop(window);
    // The frame's top must lie above the client's top, as a title bar puts it, and the frame must
    // equal WindowFrame::Of for the window.
    return frame.top() < window.geometry().top() && frame == WindowFrame::Of(window);
}

} // namespace testsupport
