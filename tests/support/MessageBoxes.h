#pragma once
// The message boxes a window shows, read and closed with OK as a user would.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace testsupport {

// The message box shown now (the last the application lists), if any.
inline QMessageBox *ShownMessageBox()
{
    QMessageBox *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            shown = box;
    return shown;
}

// The texts of the message boxes shown while `action` runs, in their order:
// a box that runs modally is answered as soon as it shows, one that stays
// open over its window once `action` is done.
inline QStringList MessagesShownDuring(const std::function<void()> &action)
{
    QStringList texts;
    const auto answer = [&texts] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            texts << box->text();
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        }
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, answer);
    poll.start(10);
    action();
    poll.stop();
    answer();
    return texts;
}

} // namespace testsupport
