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

// Runs `operation` and says whether a modal dialog opened meanwhile (one
// that does is rejected). Unlike a WhenShown waiting for a dialog that never
// comes, nothing keeps waiting after the call to act on a later dialog.
inline bool DialogOpenedDuring(const std::function<void()> &operation)
{
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&opened] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            opened = true;
            d->reject();
        }
    });
    poll.start(5);
    operation();
    QApplication::processEvents();
    return opened;
}

// The folder the tests' screenshots go to, made when missing.
inline QString ScreenshotFolder()
{
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}
