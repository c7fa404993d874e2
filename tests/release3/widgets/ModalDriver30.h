#pragma once
#include "support/DialogWatch.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <type_traits>

// Runs `act` on the next modal dialog once it is shown (the operation that
// opened it blocks in it until `act` ends it). A dialog opened from within
// another passes that one as `outer`. The watch belongs to the test's
// ScopedDialogWatches (its fixture's): it stops at the test's end, and the
// test fails there when no dialog showed, naming `what`, or else the line
// that armed the watch. `WhenShown<TFoo_Dlg>` acts on a `TFoo_Dlg`: where a
// dialog of another class shows, the test fails naming it, and the dialog
// is cancelled.
template <class Dialog = QDialog>
void WhenShown(std::type_identity_t<std::function<void(Dialog &)>> act, const QDialog *outer = nullptr, QString what = {},
               const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (what.isEmpty())
        what = QStringLiteral("%1 (awaited at %2:%3)")
                   .arg(std::is_same_v<Dialog, QDialog>
                            ? QStringLiteral("a modal dialog")
                            : QStringLiteral("a ") + testsupport::ClassNameOf(typeid(Dialog)),
                        QFileInfo(QString::fromUtf8(file)).fileName())
                   .arg(line);
    testsupport::WatchForDialog(std::move(what), testsupport::ActOn<Dialog>(std::move(act)), outer);
}

// Runs `operation` and gives the classes of the modal dialogs that opened
// meanwhile (each is rejected); nothing keeps waiting after the call.
inline QStringList DialogsOpenedDuring(const std::function<void()> &operation)
{
    QStringList opened;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&opened] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            opened << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    poll.start(5);
    operation();
    QApplication::processEvents();
    return opened;
}

// Whether a modal dialog opened while `operation` ran (one that did is
// rejected).
inline bool DialogOpenedDuring(const std::function<void()> &operation)
{
    return !DialogsOpenedDuring(operation).isEmpty();
}

// The folder the tests' screenshots go to, made when missing.
inline QString ScreenshotFolder()
{
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}
