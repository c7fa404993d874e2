#pragma once
// A desktop of its own for tests that need a real window manager (frames,
// minimising, stacking), which the offscreen platform cannot show: an Xvfb
// server on a free display with openbox managing it. The session starts
// both in its constructor and ends them in its destructor; without the two
// programs it says why in Reason() and the tests skip.
#include <QByteArray>
#include <QMargins>
#include <QStandardPaths>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <sys/types.h>

class QWidget;

namespace testsupport {

class DesktopSession {
public:
    // A screen of width x height pixels.
    DesktopSession(int width, int height);
    ~DesktopSession();
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;

    bool Ready() const { return m_reason.isEmpty(); }
    // Why there is no desktop (empty when there is one).
    QString Reason() const { return m_reason; }
    // ":N", the value for DISPLAY.
    QByteArray Display() const { return m_display; }

    // The reason the tests of this program skip, set once by its main.
    static QString &SkipReason();

    // Where the window lies on the desktop with the frame the window
    // manager put round it, as the X server has it (the outermost window
    // holding it); the client area while it has no frame.
    static QRect FrameOnDesktop(const QWidget &window);
    // The window manager has taken every request the program made so far,
    // and the program every report it sent of them. The window manager
    // answers requests in turn, on a busy machine late: until then a
    // report of an earlier place may still be on its way, and the program
    // takes it as the window's place when it comes, whatever it asked for
    // meanwhile. Waits for that (a request of its own that the window
    // manager answers in turn, and its answer taken in by the program);
    // false where the answer never came.
    static bool CaughtUp();
    // The window manager framed the window, and the program has taken in
    // where the frame lies and how big the window is (CaughtUp): the frame
    // on the desktop is the one the program takes (WindowFrame). Until
    // then a point computed from the window's widgets may lie elsewhere on
    // the screen.
    static bool Framed(const QWidget &window);
    // Announces `frame` as the frame round `window` (_NET_FRAME_EXTENTS on
    // its client window), as a window manager does when it changes it, and
    // leaves the window where it is.
    static bool AnnounceFrame(const QWidget &window, const QMargins &frame);
    // Tells the window that its client area lies at `client` on the
    // desktop (a synthetic ConfigureNotify), as a window manager does that
    // answers an earlier request of the program late, after the program
    // asked for another place; the window itself stays where it is.
    static bool ReportLate(const QWidget &window, const QRect &client);
    // Whether the window manager stacks `upper` (its frame) above `lower`
    // on the desktop, as the X server has it.
    static bool StackedAbove(const QWidget &upper, const QWidget &lower);
    // Whether the window manager keeps the window above the normal ones
    // (_NET_WM_STATE_ABOVE, as it announces on the window).
    static bool KeptAbove(const QWidget &window);

    // Moves and sizes the window as a user does, by its frame: the window
    // manager takes it as it takes a drag of the title bar or of an edge
    // (asked as a pager asks it for the user: _NET_MOVERESIZE_WINDOW), and
    // the program hears of it only from the window manager. The top left
    // corner of the frame goes to `frameTopLeft`, where one is given; the
    // client area takes `size`, where it is valid. The answer is whether
    // the request went out: the caller waits for the window to get there.
    static bool MoveAsUser(const QWidget &window, std::optional<QPoint> frameTopLeft, const QSize &size = {});

    // Pointer and keys through the X server (xdotool with `arguments`), as
    // a user's hand gives them: they reach the program as the window system
    // delivers them, so a window that a modal one blocks does not take them.
    static bool Xdo(const QStringList &arguments);

private:
    bool StartServer(int width, int height);
    bool StartWindowManager();

    QTemporaryDir m_folder;
    QByteArray m_display;
    QString m_reason;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};

} // namespace testsupport

// Skips the current test where the pointer and keys cannot go through the
// X server.
#define ZEN_NEEDS_XDOTOOL()                                                                                            \
    do {                                                                                                               \
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())                                       \
            GTEST_SKIP() << "xdotool is not installed (package xdotool)";                                              \
    } while (false)

// Skips the current test when the program runs without a desktop.
#define ZEN_NEEDS_DESKTOP()                                                                                           \
    do {                                                                                                               \
        if (!::testsupport::DesktopSession::SkipReason().isEmpty())                                                    \
            GTEST_SKIP() << ::testsupport::DesktopSession::SkipReason().toStdString();                                 \
    } while (false)
