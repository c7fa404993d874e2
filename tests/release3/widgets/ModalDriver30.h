#pragma once
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QString>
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

// The folder the tests' screenshots go to, made when missing.
inline QString ScreenshotFolder()
{
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}
