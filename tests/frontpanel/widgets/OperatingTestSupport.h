#pragma once
// Input a user gives operating elements: wheel notches, keys with and
// without repeat, and the element's picture and record.
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/indicators/IndicatorTestSupport.h"
#include "support/PanelTestSupport.h"
#include <QKeyEvent>
#include <QWheelEvent>

namespace operating {

inline void Wheel(QWidget *w, int delta)
{
    QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

inline void Key(QWidget *w, Qt::Key key, bool press = true, bool autoRepeat = false)
{
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

inline QImage Painted(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w.render(&image);
    return image;
}

// The element's whole record.
using indicatortest::Record;

// Reads `bytes` into `e`; the whole record is consumed.
inline bool Read(TFP_Element &e, const QByteArray &bytes, int version = 41)
{
    ValueReader r(bytes);
    e.LoadFromStream(r, version);
    return r.AtEnd();
}

inline void Hotkey(TFP_Element &e, int index, uint16_t key, int action)
{
    e.HotkeyList()[size_t(index)]->Key = key;
    e.HotkeyList()[size_t(index)]->Action = action;
}

inline void Tap(TFP_Element &e, uint16_t key)
{
    e.HotkeyDown(key, 0);
    e.HotkeyUp(key, 0);
}

} // namespace operating
