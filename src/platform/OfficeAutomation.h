#pragma once
#include "platform/OfficeSuite.h"
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class QProcess;

// Hands jobs to the office suite through the program's script, one at a
// time and in the order given: a second job waits for the first and never
// mixes with it. Nothing waits on the suite: the script runs as a process of
// its own, its job goes to its standard input (never its command line), and
// the result comes back on this object's thread. A job the suite does not
// take within the setup's bound and working time is given up; a failure is
// told on standard error only.
class OfficeAutomation : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool ok, const QString &message)>;

    static OfficeAutomation &Instance();
    explicit OfficeAutomation(QObject *parent = nullptr);
    ~OfficeAutomation() override;

    // Queues `job` (its "kind" and contents; the suite's starter, pipe and
    // bound are added here) for the suite found now. False, and nothing
    // queued, where the suite is not usable.
    bool Run(QJsonObject job, Done done = {});
    // No job runs or waits.
    bool Idle() const { return !m_process && m_queue.empty(); }

signals:
    void Finished(bool ok, const QString &message);

private:
    struct Job {
        OfficeSuite suite;
        QByteArray input;
        QProcessEnvironment environment;
        int timeoutMs = 0;
        Done done;
    };
    void StartNext();
    void Finish(bool ok, const QString &message);

    std::deque<Job> m_queue;
    QProcess *m_process = nullptr;
    Done m_done;
    QTimer m_timeout;
    bool m_timedOut = false;
};
