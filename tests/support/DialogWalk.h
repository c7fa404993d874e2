#pragma once
// Dialogs as their user meets them: opened the way the program opens
// them, acted on while they are shown (the opening blocks in them), and
// closed again. The walks over every dialog of a program build on these
// (WholeNumberWalk.h, CutTextWalk.h).
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace dialogwalk {

// Opens a dialog the way the program does; returns once it closed.
using Opener = std::function<void()>;

// A dialog as its user reaches it.
struct DialogUnderTest {
    QString name;
    // An opener on a new object of its own, for each field and typing.
    std::function<Opener()> make;
    // Brings fields forward that the dialog shows only on a choice (a kind
    // chosen, an entry selected), on every opening, without changing what
    // the fields hold.
    std::function<void(QDialog &)> prepare = {};
};

// For the dialogs' preparations: the user's click on a list's row, and on
// a radio button or check box that is not yet checked.
inline void ClickRow(QListWidget &list, int row)
{
    if (QListWidgetItem *item = list.item(row))
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

inline void Tick(QAbstractButton &button)
{
    if (!button.isChecked())
        QTest::mouseClick(&button, Qt::LeftButton);
}

inline QAbstractButton *OkButton(QDialog &dialog)
{
    for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
        if (b->isVisibleTo(&dialog) && b->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
            return b;
    return nullptr;
}

inline void CancelShown(QDialog &dialog)
{
    for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
        const QString text = b->text().remove(QLatin1Char('&'));
        if (b->isVisibleTo(&dialog) && (text == QLatin1String("Abbrechen") || text == QLatin1String("Cancel"))) {
            b->click();
            return;
        }
    }
    dialog.reject();
}

// Opens with `open` and runs `act` on the dialog it shows (the opening
// blocks in it); message boxes on the way are confirmed. False when the
// opening ended without a dialog. A dialog opened from within another
// passes that one as `outer`.
inline bool WithDialog(const Opener &open, std::function<void(QDialog &)> act, QDialog *outer = nullptr)
{
    auto waiting = std::make_shared<bool>(true);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll, waiting, outer] {
        if (!*waiting)
            return;
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (auto *box = qobject_cast<QMessageBox *>(d); box && box->isVisible()) {
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        } else if (d && d != outer && d->isVisible()) {
            *waiting = false;
            act(*d);
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
    open();
    const bool shown = !*waiting;
    *waiting = false;
    return shown;
}

// Confirms every message box that opens while it lives and notes its
// text.
class MessageAnswerer {
public:
    MessageAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
                messages << box->text();
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
            }
        });
        m_timer.start(5);
    }
    QStringList messages;

private:
    QTimer m_timer;
};

} // namespace dialogwalk
