#pragma once
#include "platform/OfficeSuite.h"
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <deque>
#include <functional>

class QProcess;

// Hands jobs to the office suite through the program's script, one at a
// time and in the order given: a second job waits for the first and never
// mixes with it. Nothing waits on the suite: the script runs as a process of
// its own, its job goes to its standard input as UTF-8 (never its command
// line), and the result comes back on this object's thread. A job is given
// up where the suite has not done it within the setup's bound and working
// time (which grows with the job's cells) and has shown no sign of working
// on it (the script's "working") for the working time, and in any case at
// the setup's ceiling: its script is asked to end (SIGTERM), so that it
// leaves the suite's document usable and removes its files, and killed only
// after the setup's grace. The result's message is for the user, in the
// current language: why a job failed or was given up, or where the suite
// shows a document done on another desktop; a failure also goes to the
// log.
class OfficeAutomation : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool ok, const QString &message)>;
    // Makes a job (its "kind" and contents) on a thread of its own: it
    // holds copies of what it needs, nothing it shares with the interface.
    using MakeJob = std::function<QJsonObject()>;
    // Runs on this object's thread once the suite is found, keeps what the
    // caller keeps of a hand-over (a template resolved) and gives the job's
    // maker.
    using Prepare = std::function<MakeJob()>;

    static OfficeAutomation &Instance();
    explicit OfficeAutomation(QObject *parent = nullptr);
    ~OfficeAutomation() override;

    // The one place the exports ask whether the suite is there: where it
    // offers `program`, the job (for a table of `cells` cells) is prepared,
    // queued in its place and made on a thread of its own; else false,
    // and nothing is prepared or made.
    bool Hand(OfficeSuite::Program program, qint64 cells, const Prepare &prepare, Done done = {});
    // Queues `job` for `suite` as found by the caller; the suite's starter,
    // pipe and bound are added here. False, and nothing queued, where the
    // suite is not usable.
    bool Run(const OfficeSuite &suite, QJsonObject job, qint64 cells = 0, Done done = {});
    // No job runs or waits.
    bool Idle() const { return !m_process && m_queue.empty(); }
    // Gives the running job up now, as its bound does.
    void GiveUp();

signals:
    void Finished(bool ok, const QString &message);

private:
    struct Job {
        quint64 id = 0;
        OfficeSuite suite;
        QByteArray input;
        bool made = false;
        QProcessEnvironment environment;
        qint64 timeoutMs = 0;
        qint64 stallMs = 0;
        qint64 ceilingMs = 0;
        Done done;
    };
    // The starter, pipe and bound the script is told besides the job (and
    // the setup's extras).
    static QJsonObject Transport(const OfficeSuite &suite);
    static QByteArray Input(QJsonObject job, const QJsonObject &transport);
    void Made(quint64 id, QByteArray input);
    void StartNext();
    void Finish(bool ok, const QString &message);
    // What the script says on its standard output, line by line.
    void Output(const QByteArray &output);
    void Said(const QByteArray &line);

    std::deque<Job> m_queue;
    quint64 m_lastJob = 0;
    QThreadPool m_builders;
    QProcess *m_process = nullptr;
    Done m_done;
    QTimer m_timeout;
    // From the end asked for to the kill.
    QTimer m_grace;
    bool m_timedOut = false;
    QElapsedTimer m_running;
    // Since the script last said the suite works, how long it may be quiet
    // beyond the job's bound, and how long the job may take at most.
    QElapsedTimer m_sinceSign;
    qint64 m_stallMs = 0;
    qint64 m_ceilingMs = 0;
    QByteArray m_output;
    // The display the suite shows the document on, where the script found
    // it another than the program's.
    QString m_shownOn;
};
