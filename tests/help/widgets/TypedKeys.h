#pragma once
// Text typed key by key as a user types it, letters beyond ASCII too
// ("Zähler", "Maß", "entrée"), which QTest::keyClicks cannot send.
#include <QString>
#include <QTest>
#include <QWidget>

namespace helptest {

inline void TypeKeys(QWidget &widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(&widget, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace helptest
