#pragma once
#include <QRect>

class QWidget;

// Where a window lies on the desktop with the frame the window manager put
// round it, as the window system has it now. QWidget::frameGeometry() keeps
// the frame it saw at the window's last move or resize: a window manager
// that announces its frame only after the window settled (openbox under
// load does) leaves it without the frame, or with a part of it, until the
// user moves the window. The window's own platform window learns every
// change of the frame, so the frame is taken from there; a window without
// one (never shown, or a child widget) keeps Qt's.
namespace WindowFrame {

QRect Of(const QWidget &window);

} // namespace WindowFrame
