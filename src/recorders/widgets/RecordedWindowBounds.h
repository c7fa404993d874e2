#pragma once
#include <QRect>

class QWidget;

// The bounds the oscilloscope's and the logic analyser's windows keep in
// their components' records. Docked, the element sizes the window and the
// record keeps the bounds it gave (its layout is no setting, and hidden or
// shown, before or after the first layout, a docked window writes the same);
// floating, they are the window's own place and size.
class TRecordedWindowBounds {
public:
    // The record's bounds: a floating window takes them (at least
    // `minimum` in size), a docked one only notes them.
    void Apply(QWidget &window, const QRect &bounds, const QSize &minimum);
    // The bounds the record takes now.
    QRect Recorded(const QWidget &window) const;
    // Before a floating window docks: the record keeps where it floated.
    void KeepFloating(const QWidget &window);

private:
    QRect m_given;
};
