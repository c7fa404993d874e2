#include "help/widgets/HelpViewer.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/widgets/WindowPlacement.h"
#include "help/HelpFiles.h"
#include "help/widgets/HelpWindow.h"
#include "props/HelpButton.h"
#include "props/WindowFrame.h"
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace HelpViewer {
namespace {

struct ViewerState {
    QPointer<THelpWindow> window;
    Tell tell;
    bool told = false;
    // The size the help takes where there is room: the one it opened with
    // or the user gave it. `placed` is the size it was last given beside a
    // dialog, made smaller where the room was small.
    QSize wanted;
    QSize placed;
};

ViewerState &State()
{
    static ViewerState state;
    return state;
}

// F1 (or Shift+F1) in a dialog presses its help button, so that the key
// and the button ask for the same topic; a dialog that shows none (no
// topic, a stand-alone program) takes F1 as any other key.
class DialogHelpKey : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() != Qt::Key_F1 || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *dialog = widget ? qobject_cast<QDialog *>(widget->window()) : nullptr;
        THelpButton *help = dialog ? THelpButton::Of(*dialog) : nullptr;
        if (!help || !help->isVisibleTo(dialog) || !help->isEnabled())
            return false;
        help->click();
        return true;
    }
};

// The dialog the help is asked from: the modal one waiting for the user,
// else the active window when it is a dialog.
QWidget *AskingDialog()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != State().window)
        return modal;
    QWidget *active = QApplication::activeWindow();
    return qobject_cast<QDialog *>(active) ? active : nullptr;
}

// The dialog's row of buttons on the desktop: that of its help button,
// else its button box (empty: none known).
QRect ButtonRowOf(const QWidget &dialog)
{
    if (const THelpButton *help = THelpButton::Of(dialog))
        if (const QRect row = help->RowOnDesktop(); row.isValid())
            return row;
    for (const QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        if (box->window() == &dialog && box->isVisibleTo(&dialog))
            return QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    return {};
}

// Whether the help is placed beside a dialog wherever it lies, or only
// where that gives it back some of the size it was made smaller from.
enum class Placing { Always, WhereItGrows };

// Puts the help beside the dialog (WindowPlacement::Beside): at its size
// where there is room, made smaller into the largest room around the
// dialog down to kReadableSize, else over the dialog's fields, never over
// its buttons. Made smaller for one dialog, it takes its size again where
// the next one leaves room (WhereItGrows: only then; a help at its own
// size stays where it is).
void PlaceBeside(THelpWindow &help, const QWidget &dialog, Placing placing = Placing::Always)
{
    ViewerState &s = State();
    if (help.size() != s.placed) // the size it opened with, or the user's
        s.wanted = help.size();
    if (placing == Placing::WhereItGrows && help.size() == s.wanted)
        return;
    const QRect at = WindowPlacement::Beside(help, QRect(help.geometry().topLeft(), s.wanted), WindowFrame::Of(dialog),
                                             ButtonRowOf(dialog), kReadableSize);
    const bool grows = at.width() >= help.width() && at.height() >= help.height() && at.size() != help.size();
    if (placing == Placing::WhereItGrows && !grows)
        return;
    help.setGeometry(at);
    s.placed = at.size();
}

// Places the help for `dialog`: beside it where it is out of sight or
// over the dialog; where it lies in sight clear of it, it stays, unless
// it was made smaller for an earlier dialog and this one leaves it room
// to grow.
void PlaceFor(THelpWindow &help, const QWidget &dialog, bool inSight)
{
    const bool clear = inSight && !WindowFrame::Of(help).intersects(WindowFrame::Of(dialog));
    PlaceBeside(help, dialog, clear ? Placing::WhereItGrows : Placing::Always);
}

// Shows the help restored and in front, with the keyboard. Asked from a
// dialog, it lies beside it unless it was in sight already clear of it
// (and not made smaller for an earlier dialog: PlaceFor); a
// modal dialog does not block it (the window system sees no owner: the
// help is minimised, raised and closed on its own, and never blocks the
// dialog or the program).
void BringForward(THelpWindow &help, QWidget *dialog, bool inSight)
{
    help.winId(); // its native window, for the owner below
    if (QWindow *window = help.windowHandle())
        window->setTransientParent(dialog && dialog->isModal() ? dialog->windowHandle() : nullptr);
    if (help.isMinimized())
        help.setWindowState(help.windowState() & ~Qt::WindowMinimized);
    if (dialog)
        PlaceFor(help, *dialog->window(), inSight);
    help.show();
    help.raise();
    help.activateWindow();
}

// Whether `window` goes with `help` (its own dialog, or one of that
// dialog's): such a dialog must not become the help's owner in turn.
bool BelongsToHelp(const QWindow *window, const QWindow *help)
{
    for (int depth = 0; window && depth < 32; ++depth, window = window->transientParent())
        if (window == help)
            return true;
    return false;
}

// A modal dialog that opens while the help is shown would block the help
// until F1 is pressed in the dialog: the help goes with the waiting dialog
// instead, so the user can read and use it while the dialog waits. Open,
// it stays in sight beside the dialog (PlaceFor), also where the click that opened
// the dialog raised the main window over it; the dialog keeps the
// keyboard. Minimised, it stays so.
void FollowTheWaitingDialog()
{
    THelpWindow *help = State().window;
    QWidget *modal = QApplication::activeModalWidget();
    if (!help || !modal || modal->window() == help)
        return;
    QWindow *window = help->windowHandle();
    QWindow *dialog = modal->window()->windowHandle();
    if (!window || !dialog || BelongsToHelp(dialog, window))
        return;
    window->setTransientParent(dialog);
    if (!help->isVisible() || help->isMinimized())
        return;
    PlaceFor(*help, *modal->window(), true);
    help->raise();
}

class HelpBlockedWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Later, once the window system has seen the dialog shown.
        if (event->type() == QEvent::WindowBlocked)
            QMetaObject::invokeMethod(this, [] { FollowTheWaitingDialog(); }, Qt::QueuedConnection);
        return false;
    }
};

void TellOnce(const QString &text)
{
    ViewerState &s = State();
    if (s.told)
        return;
    s.told = true;
    const QString caption = Sprachen::Pick("Hilfe", "Help", "Aide");
    if (s.tell)
        s.tell(caption, text);
    else
        QMessageBox::information(QApplication::activeWindow(), caption, text);
}

} // namespace

QString MissingText(const QString &collection)
{
    return Sprachen::Pick("Die Hilfe wurde nicht gefunden. Gesucht wurde: %1",
                          "The help was not found. It was looked for at: %1",
                          "L'aide est introuvable. Elle a été cherchée ici : %1")
        .arg(QDir::toNativeSeparators(collection));
}

QString DamagedText(const QString &collection)
{
    return Sprachen::Pick("Die Hilfe kann nicht gelesen werden, die Datei ist beschädigt: %1",
                          "The help cannot be read; the file is damaged: %1",
                          "L'aide ne peut pas être lue, le fichier est endommagé : %1")
        .arg(QDir::toNativeSeparators(collection));
}

void Show(const QString &helpBase, int helpNumber, const QString &className)
{
    if (MainState::StandAloneMode)
        return;
    ViewerState &s = State();
    const int language = Sprachen::LanguageIndex();
    const QString collection = HelpFiles::Collection(helpBase, language);
    if (s.window && s.window->Collection() != collection)
        Close(); // the program's language changed
    if (!s.window) {
        if (!QFileInfo(collection).isFile()) {
            TellOnce(MissingText(collection));
            return;
        }
        auto window = std::make_unique<THelpWindow>(collection, language);
        if (!window->Open()) {
            TellOnce(DamagedText(collection));
            return;
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        s.window = window.release();
        s.window->winId(); // its native window, watched for a dialog that would block it
        if (QWindow *native = s.window->windowHandle())
            native->installEventFilter(new HelpBlockedWatch(s.window));
        // The help goes with the program.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, s.window, [] { Close(); });
    }
    QWidget *dialog = AskingDialog();
    const bool inSight = s.window->isVisible() && !s.window->isMinimized();
    s.window->ShowTopic(helpNumber, className);
    BringForward(*s.window, dialog, inSight);
}

void Install(Tell tell)
{
    State().tell = std::move(tell);
    State().told = false;
    Publics::SetClassHelpViewer([](const QString &helpBase, int32_t context, const QString &className) {
        Show(helpBase, context, className);
    });
    static QPointer<DialogHelpKey> key;
    if (!key && qApp) {
        key = new DialogHelpKey;
        key->setParent(qApp);
        qApp->installEventFilter(key);
    }
}

void Uninstall()
{
    Close();
    Publics::SetHelpViewer({});
    State().tell = {};
}

THelpWindow *Window()
{
    return State().window.data();
}

void Close()
{
    delete State().window.data();
}

} // namespace HelpViewer
