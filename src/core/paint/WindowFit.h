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

// The client area, at the same size, where `window` hides least of what
// should stay in sight (rectangles on the desktop, each kept `gap` pixels
// clear). First fitted as Fit does; a window that then hides none of
// `keepVisible` stays. One that does moves to the nearest place on its
// screen that hides the least of `keepVisible` and `avoid` together (their
// areas under its frame added up): `avoid` is what it may stay over but
// should not move onto.
QRect LeastHiding(const Window &window, const QList<QRect> &keepVisible, const QList<QRect> &avoid,
                  const QList<QRect> &screens, int gap);

// How much of `keepVisible` (each grown by `gap`) the frame of `window`
// hides: the areas under it added up; 0 where it hides nothing.
qint64 Hidden(const Window &window, const QList<QRect> &keepVisible, int gap);

// A view that shows content (`shown`, the bounding rectangle of what it
// shows, on the desktop) and the room on it for `window` beside that
// content: the window's frame along one edge inside `view` at its size, as
// near its place as that edge allows, and the rest of the view, `gap`
// clear of the frame, for the content, which is fitted there with
// `margin` pixels around it, made smaller by `scale`.
struct Room {
    QRect content; // where the content goes, on the desktop
    QRect client;  // the window's client area
    double scale;  // the content's new size to its size now
};
// The rooms where the content keeps at least `least` of its size (it never
// grows), the one where it keeps the most first; on a tie right before
// below, left and above.
QList<Room> RoomsBeside(const Window &window, const QRect &view, const QRect &shown, int margin, int gap,
                        double least);
// The rooms where the frame lies along an edge of the view reaching out
// across it, as far as the screen the view lies on allows (over what lies
// around the view: a scroll bar, a status line, another window), and the
// content in the rest of the view: for a window larger than the view or too
// large beside the content inside it. Those where the frame hides least of
// `avoid` (each grown by `gap`) first, of those the one where the content
// keeps most; on a tie right before below, left and above.
QList<Room> RoomsReachingOut(const Window &window, const QRect &view, const QRect &shown, const QList<QRect> &avoid,
                             const QList<QRect> &screens, int margin, int gap, double least);

// The client area where `window` lies beside `other` (another window's
// frame on the desktop, such as a dialog, kept `gap` pixels clear), on the
// screen `other` lies on: at its size to the right of it where there is
// room, else to its left, level with its top as far as the screen allows.
// Where neither side holds it, a resizable window is made smaller to fit
// into the free room beside it (right, left, below or above) where it
// keeps the most of its area, to no less than `readable`. Where no room
// holds it at that size (a window of fixed size: at its own), it goes over
// `other` where it hides nothing of `buttons` (the other's row of buttons,
// on the desktop; an empty rectangle where it has none), or the least of
// them where every place hides some, and the least of the rest of `other`.
QRect Beside(const Window &window, const QRect &other, const QRect &buttons, const QList<QRect> &screens, int gap,
             const QSize &readable);

} // namespace WindowFit
