#include "help/widgets/HelpViewer.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/widgets/WindowPlacement.h"
#include "core/widgets/X11Windows.h"
#include "help/HelpFiles.h"
#include "help/widgets/HelpWindowSize.h"
#include "help/widgets/HelpWindow.h"
#include "props/HelpButton.h"
#include "props/WindowFrame.h"
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace HelpViewer {
namespace {

struct ViewerState {
    QPointer<THelpWindow> window;
    Tell tell;
    bool told = false;
    // The size the help takes where there is room: the one it opened with
    // or the user gave it. `given` are the sizes the program gave it since
    // beside dialogs (made smaller where the room was small), the latest
    // last: none of them is the user's, even where the window manager
    // reports it late, after the program asked for the next.
    QSize wanted;
    QList<QSize> given;
    // Where the user's size is kept beyond the run, and the size kept there
    // (the window's own where none was: it needs no keeping).
    QString settingsFile;
    QSize stored;
    // The window manager keeps the help above the other windows while a
    // dialog it lies beside waits (KeepInSightBeside).
    bool keptAbove = false;
};

ViewerState &State()
{
    static ViewerState state;
    return state;
}

// Takes the help's size as the one it opens with or the user gave it,
// unless the program gave it that size.
void TakeUsersSize(const QSize &size)
{
    ViewerState &s = State();
    if (size.isValid() && !size.isEmpty() && !s.given.contains(size))
        s.wanted = size;
}

// Notes a size the program gives the help. A report comes late only while
// the window manager still has earlier requests to answer: a few sizes back
// is as far as one can reach.
void NoteGiven(const QSize &size)
{
    constexpr qsizetype kKept = 8;
    ViewerState &s = State();
    s.given.removeAll(size);
    s.given.append(size);
    if (s.given.size() > kKept)
        s.given.removeFirst();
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
    TakeUsersSize(help.size()); // the size it opened with, or the user's
    if (placing == Placing::WhereItGrows && help.size() == s.wanted)
        return;
    const QRect at = WindowPlacement::Beside(help, QRect(help.geometry().topLeft(), s.wanted), WindowFrame::Of(dialog),
                                             ButtonRowOf(dialog), kReadableSize);
    const bool grows = at.width() >= help.width() && at.height() >= help.height() && at.size() != help.size();
    if (placing == Placing::WhereItGrows && !grows)
        return;
    WindowPlacement::Place(help, at);
    NoteGiven(at.size());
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

// Stacks the help among the other windows again, in front, once no modal
// dialog waits any more (one that waits still keeps it above).
void ReleaseWhenNoDialogWaits()
{
    ViewerState &s = State();
    THelpWindow *help = s.window;
    if (!s.keptAbove || !help) {
        s.keptAbove = false;
        return;
    }
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->window() != help && modal->isVisible())
        return;
    s.keptAbove = false;
    X11Windows::KeepAbove(*help, false);
}

// A modal dialog the help was kept in sight beside: when it goes, the
// help is let go (once the dialog's loop has ended).
class WaitingDialogWatch : public QObject {
public:
    static constexpr const char *kName = "HelpWaitingDialogWatch";
    explicit WaitingDialogWatch(QWidget &dialog) : QObject(&dialog)
    {
        setObjectName(QLatin1String(kName));
        dialog.installEventFilter(this);
        connect(&dialog, &QObject::destroyed, qApp, [] { ReleaseWhenNoDialogWaits(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            QMetaObject::invokeMethod(qApp, [] { ReleaseWhenNoDialogWaits(); }, Qt::QueuedConnection);
        return false;
    }
};

// Keeps the help in sight beside a modal dialog while the dialog waits:
// above the other windows (X11Windows::KeepAbove). The window manager
// raises a modal dialog together with the main window it belongs to (when
// it opens, and at each click into it); a help raised only once would then
// lie behind the main window again.
void KeepInSightBeside(THelpWindow &help, QWidget &dialog)
{
    if (!dialog.isModal() || !help.isVisible() || help.isMinimized())
        return;
    // (Watches are found by name: they declare no meta object of their own.)
    if (!dialog.findChild<QObject *>(QLatin1String(WaitingDialogWatch::kName), Qt::FindDirectChildrenOnly))
        new WaitingDialogWatch(dialog);
    if (X11Windows::KeepAbove(help, true))
        State().keptAbove = true;
}

// The window that does not wait for the user (the parts list) but has a
// help button of its own, which the help asked from it goes with until it
// is hidden (GoWith); none: the help goes with no such window.
QPointer<QWidget> &Owner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Whether `window`, asked for help, does not wait for the user but has a
// help button of its own (the parts list).
bool DoesNotWaitAndHasItsOwnHelp(const QWidget &window)
{
    return !window.isModal() && THelpButton::Of(window);
}

// The window the help goes with: each time the user comes back to it (a
// click into it, which the window manager answers by raising it over the
// help where the screen had no room beside it), the help comes in sight
// over it again, leaving the window the keyboard; hidden (closed), it lets
// go of the help.
class OwnerWatch : public QObject {
public:
    static constexpr const char *kName = "HelpOwnerWatch";
    explicit OwnerWatch(QWidget &owner) : QObject(&owner), m_owner(owner)
    {
        setObjectName(QLatin1String(kName));
        owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (Owner() != &m_owner)
            return false;
        if (event->type() == QEvent::Hide) {
            Owner() = nullptr;
        } else if (event->type() == QEvent::WindowActivate) {
            // Once the window manager has raised the window: over a help
            // beside it nothing is to be done.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    THelpWindow *help = State().window;
                    if (help && Owner() == &m_owner && m_owner.isActiveWindow() && help->isVisible() &&
                        !help->isMinimized() && WindowFrame::Of(*help).intersects(WindowFrame::Of(m_owner)))
                        help->raise();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget &m_owner;
};

// The help asked from a window that does not wait for the user but has a
// help button of its own goes with it while it shows (OwnerWatch).
void GoWith(QWidget &owner)
{
    if (!owner.findChild<QObject *>(QLatin1String(OwnerWatch::kName), Qt::FindDirectChildrenOnly))
        new OwnerWatch(owner);
    Owner() = &owner;
}

// Shows the help restored and in front, with the keyboard. Asked from a
// dialog, it lies beside it unless it was in sight already clear of it
// (and not made smaller for an earlier dialog: PlaceFor), in sight while a
// modal one waits (KeepInSightBeside) and, asked from a window that does
// not wait but has its own help button, with that window while it shows
// (GoWith); a modal dialog does not block it (the window system sees no
// owner that waits: the help is minimised, raised and closed on its own,
// and never blocks the dialog or the program).
void BringForward(THelpWindow &help, QWidget *dialog, bool inSight)
{
    help.winId(); // its native window, for the owner below
    if (QWindow *window = help.windowHandle())
        window->setTransientParent(dialog && dialog->isModal() ? dialog->windowHandle() : nullptr);
    Owner() = nullptr;
    if (dialog && DoesNotWaitAndHasItsOwnHelp(*dialog->window()))
        GoWith(*dialog->window());
    if (help.isMinimized())
        help.setWindowState(help.windowState() & ~Qt::WindowMinimized);
    if (dialog)
        PlaceFor(help, *dialog->window(), inSight);
    help.show();
    help.raise();
    help.activateWindow();
    if (dialog)
        KeepInSightBeside(help, *dialog->window());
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
// it stays in sight beside the dialog (PlaceFor, KeepInSightBeside), also
// where a click on the main window raised that over it before; the dialog
// keeps the keyboard. Minimised, it stays so.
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
    KeepInSightBeside(*help, *modal->window());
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

// The size the help opens with: the one the user gave it last, in this
// run or (the settings file) an earlier one, within the screen; none: the
// window's own.
QSize OpeningSize()
{
    ViewerState &s = State();
    if (!s.wanted.isValid()) {
        s.stored = HelpWindowSize::Read(s.settingsFile);
        s.wanted = s.stored;
    }
    s.given.clear();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return s.wanted.isValid() && screen ? s.wanted.boundedTo(screen->availableSize()) : s.wanted;
}

// Keeps the size the user gave the help (not one it was made smaller to
// beside a dialog; of a maximised help, its normal size) for its next
// opening, in the settings file too.
void KeepUsersSize(const THelpWindow &help)
{
    ViewerState &s = State();
    const QSize now = help.isMaximized() || help.isFullScreen() ? help.normalGeometry().size() : help.size();
    TakeUsersSize(now);
    if (s.wanted.isValid() && s.wanted != s.stored) {
        HelpWindowSize::Write(s.settingsFile, s.wanted);
        s.stored = s.wanted;
    }
}

// The user closing the help: its size is kept.
class HelpClosingWatch : public QObject {
public:
    explicit HelpClosingWatch(THelpWindow &help) : QObject(&help), m_help(help) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_help && event->type() == QEvent::Close)
            KeepUsersSize(m_help);
        return false;
    }

private:
    THelpWindow &m_help;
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
        if (const QSize size = OpeningSize(); size.isValid())
            window->resize(size);
        else
            s.stored = window->size(); // its own size needs no keeping
        window->installEventFilter(new HelpClosingWatch(*window));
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

void SetSettingsFile(const QString &path)
{
    ViewerState &s = State();
    s.settingsFile = path;
    // A new run: the size comes from the file at the next opening.
    s.wanted = QSize();
    s.stored = QSize();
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
    Owner() = nullptr;
    if (THelpWindow *help = State().window.data()) {
        KeepUsersSize(*help);
        delete help;
    }
}

} // namespace HelpViewer
