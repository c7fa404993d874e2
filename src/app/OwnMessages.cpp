#include "app/OwnMessages.h"
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QtDebug>
#include <utility>

namespace {

const QString kOwnCaption = QStringLiteral("Zentrova");

void LogOwnMessage(const QString &text)
{
    qWarning().noquote() << text;
}

} // namespace

OwnMessages::OwnMessages(std::function<QWidget *()> parent, QObject *owner)
    : QObject(owner), m_parent(std::move(parent))
{
}

OwnMessages::~OwnMessages()
{
    // A box of the run still open goes with the messages it belongs to.
    delete m_runBox.data();
}

OwnMessages::Way OwnMessages::Now() const
{
    if (m_ending)
        return Way::LogOnly;
    if (m_inRun)
        return Way::BesideRun;
    return Way::Box;
}

void OwnMessages::Ending()
{
    m_ending = true;
    // Each was logged when it came.
    m_runMessages.clear();
}

void OwnMessages::RunStarting()
{
    if (std::exchange(m_inRun, true))
        return;
    m_runTold.clear();
}

void OwnMessages::RunStartFailed()
{
    m_inRun = false;
}

void OwnMessages::RunStopped()
{
    m_inRun = false;
}

void OwnMessages::Tell(QMessageBox::Icon icon, const QString &text)
{
    switch (Now()) {
    case Way::LogOnly:
        LogOwnMessage(text);
        return;
    case Way::BesideRun:
        ShowBesideRun({icon, kOwnCaption, text});
        return;
    case Way::Box:
        break;
    }
    LogOwnMessage(text);
    QMessageBox box(icon, kOwnCaption, text, QMessageBox::Ok, m_parent());
    box.exec();
}

void OwnMessages::TellNote(const QString &note)
{
    if (note.isEmpty())
        return;
    // A writer the run drives may save at every step: its note once.
    if (Now() == Way::BesideRun)
        ShowOncePerRun(QMessageBox::Information, kOwnCaption, note);
    else
        Tell(QMessageBox::Information, note);
}

void OwnMessages::TellCommandBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    switch (Now()) {
    case Way::LogOnly:
        LogOwnMessage(text);
        return;
    case Way::BesideRun:
        // Every start of a run, and every start while one runs, saves the
        // backup: a backup that cannot be written is told once per run.
        ShowOncePerRun(icon, caption, text);
        return;
    case Way::Box:
        break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, m_parent());
    box.exec();
}

void OwnMessages::TellRunMessage(const QString &message)
{
    ShowBesideRun({QMessageBox::Warning, kOwnCaption, message});
}

void OwnMessages::ShowOncePerRun(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // The log has it from its first time.
    if (m_runTold.contains(text))
        return;
    m_runTold.insert(text);
    ShowBesideRun({icon, caption, text});
}

// Shown once the step that raised it is over, from the event loop, and
// never modal: a box that waited for its answer would hold the run (a fast
// run's loop waits in its event processing until the box is answered).
void OwnMessages::ShowBesideRun(RunMessage message)
{
    LogOwnMessage(message.text);
    if (m_ending)
        return;
    m_runMessages.append(std::move(message));
    if (m_runMessagesDue || m_runBox)
        return;
    m_runMessagesDue = true;
    QTimer::singleShot(0, this, [this] {
        m_runMessagesDue = false;
        ShowNextRunMessage();
    });
}

// One box at a time: the messages that came meanwhile follow it. A box
// goes over the window it belongs to; one shown before that window (a
// built program's front panel, which comes up as its run starts, after its
// project told what its open had to say) would stay under it: the window
// manager keeps a box over its window only when the window was there first.
void OwnMessages::ShowNextRunMessage()
{
    if (m_ending || m_runBox || m_runMessages.isEmpty())
        return;
    QWidget *window = m_parent();
    if (window && !window->isVisible()) {
        WaitForWindow(window);
        return;
    }
    const RunMessage message = m_runMessages.takeFirst();
    auto *box = new QMessageBox(message.icon, message.caption, message.text, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    connect(box, &QDialog::finished, this, [this] {
        m_runBox = nullptr;
        QTimer::singleShot(0, this, &OwnMessages::ShowNextRunMessage);
    });
    m_runBox = box;
    box->show();
}

void OwnMessages::WaitForWindow(QWidget *window)
{
    if (m_awaitedWindow == window)
        return;
    if (m_awaitedWindow)
        m_awaitedWindow->removeEventFilter(this);
    m_awaitedWindow = window;
    window->installEventFilter(this);
}

bool OwnMessages::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_awaitedWindow && event->type() == QEvent::Show) {
        m_awaitedWindow->removeEventFilter(this);
        m_awaitedWindow = nullptr;
        // The window is shown once its show event is over.
        QTimer::singleShot(0, this, &OwnMessages::ShowNextRunMessage);
    }
    return QObject::eventFilter(watched, event);
}
