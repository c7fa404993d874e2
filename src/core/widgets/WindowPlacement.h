#pragma once
#include "core/paint/WindowFit.h"
#include <QList>
#include <QRect>

class QWidget;

// The one place where windows meet the screens. Every window the program
// shows (main window, front panel, dialogs, tool windows) lies wholly on a
// screen with its title bar reachable, the window manager's frame counted,
// whatever place it was given: a stored place from another desktop, a
// place off every screen today, or one whose title bar would lie above the
// screen's edge (WindowFit has the rules).
//
// Watching the windows: when a window is shown in the normal state at a
// place the program gave it, it is fitted before it appears, with the frame
// the window manager drew around earlier windows; once the window manager
// has framed it, it is fitted again with its own frame. Where the window
// manager places a window itself, only that second look applies. A window
// the user moves later is left where the user put it. Maximised, minimised
// and full-screen windows, pop-ups and tool tips are not touched; a window
// that is never shown is never moved.
namespace WindowPlacement {

// Starts watching (once per program; later calls do nothing).
void Install();

// The client area `window` takes when given `bounds`: fitted on the
// screens as above. A window of fixed size, or one whose size belongs to
// what it shows (KeepSize), is only moved.
QRect Fitted(const QWidget &window, const QRect &bounds);

// As Fitted; then, where its frame hides any of `keepVisible` (rectangles
// on the desktop kept a few pixels clear), moved at its size to the
// nearest place that hides least of them and of `avoid`
// (WindowFit::LeastHiding).
QRect LeastHiding(const QWidget &window, const QRect &bounds, const QList<QRect> &keepVisible,
                  const QList<QRect> &avoid);

// Whether the frame of `window` at `bounds` hides any of `keepVisible`,
// kept as clear as LeastHiding keeps it.
bool Hides(const QWidget &window, const QRect &bounds, const QList<QRect> &keepVisible);

// Where `window` (now at `bounds`) may lie inside `view`, a view on the
// desktop, beside its content (`shown` bounds it) once the content is
// fitted, `margin` pixels around it, into the rest of the view: the best
// first (WindowFit::RoomsBeside), the content kept at no less than half its
// size.
QList<WindowFit::Room> RoomsBeside(const QWidget &window, const QRect &bounds, const QRect &view, const QRect &shown,
                                   int margin);
// The same, with the frame reaching out of the view as far as the screen
// allows, hiding the least of `avoid` (WindowFit::RoomsReachingOut).
QList<WindowFit::Room> RoomsReachingOut(const QWidget &window, const QRect &bounds, const QRect &view,
                                        const QRect &shown, const QList<QRect> &avoid, int margin);

// The client area `window` (now at `bounds`) takes beside `other`, the
// frame of another window on the desktop: to its right or left, whichever
// has room; where neither has, made smaller (to no less than `readable`)
// into the largest room beside it; else over it where it hides none of
// `buttons` (the other's row of buttons on the desktop) and the least of
// the rest (WindowFit::Beside).
QRect Beside(const QWidget &window, const QRect &bounds, const QRect &other, const QRect &buttons,
             const QSize &readable);

// Gives the window the client area `bounds`. Qt asks the window system
// only for bounds other than the window's last reported ones, and takes
// every report as the window's place, a late one too: a report that
// answers an earlier request of the program can name the very bounds it
// asks for now, while the window manager is still to put the window
// elsewhere. A shown window is then asked for them all the same.
void Place(QWidget &window, const QRect &bounds);

// The window is moved onto a screen but never shrunk (the front panel,
// whose size is part of the project).
void KeepSize(QWidget &window);

// Forgets the frames seen so far, as in a program that has framed no
// window yet (where the desktop tests start a program's first steps). The
// window manager's answer for a plain window, asked for at the program's
// start, stays.
void ForgetFrames();
// Forgets that answer too: it is asked for anew at the next need.
void ForgetPlainFrame();

} // namespace WindowPlacement
