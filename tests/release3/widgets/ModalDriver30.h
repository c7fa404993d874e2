#pragma once
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

// Runs `act` on the next modal dialog once it is shown (the operation that
// opened it blocks in it until `act` ends it). A dialog opened from within
// another passes that one as `outer`.
inline void WhenShown(std::function<void(QDialog &)> act, QDialog *outer = nullptr)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll, outer] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d != outer && d->isVisible()) {
            act(*d);
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}
