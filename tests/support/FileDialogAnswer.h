#pragma once
// Answers the next file dialog with a path, once it shows: typed into the
// name field as a user would (a focused field ignores selectFile()).
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace testsupport {

// The poll lives as a child of `owner`: an answer no dialog took ends with it.
inline void AnswerNextFileDialog(QObject *owner, const QString &path)
{
    auto *poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [poll, path] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return;
                name->setText(path);
                static_cast<QDialog *>(d)->accept();
                poll->stop();
                poll->deleteLater();
                return;
            }
    });
    poll->start(20);
}

} // namespace testsupport
