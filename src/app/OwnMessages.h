#pragma once
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// The messages the program gives on its own, not in answer to a question
// the user is waiting for: what a save still has to tell (a copy a cut-short
// save left beside the file), a failure during a run, settings the close
// could not write, a port the system refused, the start's warning. Every one
// of them goes to the log (stderr), and one rule, Now(), decides whether and
// how a box shows it:
// - while the program ends (the desktop ends it, or the window goes without
//   being closed) no box opens;
// - while a run starts or runs, no box may hold it: the message shows after
//   the step in a box that blocks nothing, and a save's note once per run;
// - otherwise a box the user answers.
// The boxes of the file commands (a save that failed, the start's backup
// among them) follow the same rule. Whether the program ends is known here
// and nowhere else. The simulation control says when a run starts, fails to
// start and stops; the main window passes that on here.
class OwnMessages : public QObject {
    Q_OBJECT
public:
    enum class Way {
        Box,       // a box the user answers
        BesideRun, // after the step, in a box that blocks nothing
        LogOnly,   // the program ends: no box at all
    };

    // `parent` gives the window the boxes belong to when they open (a
    // stand-alone program's front panel, its only window).
    explicit OwnMessages(std::function<QWidget *()> parent, QObject *owner = nullptr);
    ~OwnMessages() override;

    // The one rule: how a message the program gives on its own reaches the
    // user now.
    Way Now() const;

    // From now on the program ends: nothing opens any more, and the run's
    // messages not shown yet stay in the log.
    void Ending();
    bool IsEnding() const { return m_ending; }

    // What the simulation control says of its runs. A run's start is
    // announced once: while one is under way (a built program's start,
    // announced before its project opens, is its run's), the start that
    // follows belongs to the same run and forgets nothing it told.
    void RunStarting();
    void RunStartFailed();
    void RunStopped();
    bool InRun() const { return m_inRun; }

    // A box with `icon`, by the rule.
    void Tell(QMessageBox::Icon icon, const QString &text);
    // A save's note (information): during a run each distinct note once.
    void TellNote(const QString &note);
    // A file command's error or information box, captioned `caption`: a
    // box the user answers (not logged: he is there to read it); during a
    // run's start or a run (its backup saved at every start) after the
    // step, blocking nothing, each distinct text once per run; while the
    // program ends (the close saves what it keeps) only logged.
    void TellCommandBox(QMessageBox::Icon icon, const QString &caption, const QString &text);
    // A failure of a run, or of what a run left (the states not saved): it
    // never holds the run, so it shows after the step in a box that blocks
    // nothing, one box after the other.
    void TellRunMessage(const QString &message);

    // The run's box shown now, if any (one at a time).
    QMessageBox *RunBox() const { return m_runBox; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RunMessage {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
    };
    // Beside the run, unless this run told `text` already.
    void ShowOncePerRun(QMessageBox::Icon icon, const QString &caption, const QString &text);
    // Shown after the step in a box that blocks nothing.
    void ShowBesideRun(RunMessage message);
    void ShowNextRunMessage();
    // The window the boxes belong to is not up yet: the run's next box
    // shows once it is, so that the window manager keeps the box over it.
    void WaitForWindow(QWidget *window);

    std::function<QWidget *()> m_parent;
    bool m_ending = false;
    bool m_inRun = false;
    // The notes and command boxes told in the current run, each once.
    QSet<QString> m_runTold;
    // The run's messages not shown yet, and the box that shows one now.
    QList<RunMessage> m_runMessages;
    QPointer<QMessageBox> m_runBox;
    bool m_runMessagesDue = false;
    QPointer<QWidget> m_awaitedWindow;
};
