#pragma once

class QWidget;

// The title bar the window manager puts over a window: a window narrower
// than its title bar needs shows its title cut in the middle ("serielle
// ... ittstelle").
namespace TitleBar {

// The width the title bar needs to show the window's title whole: the
// title in bold, the window icon on the left and minimise, maximise and
// close on the right, square buttons about as high as the bar.
int Needs(const QWidget &window);

// From now on `window` is, whenever it shows or its title changes while it
// shows, at least as wide as its title bar needs, in whatever language the
// title is.
void KeepWhole(QWidget &window);

} // namespace TitleBar
