#pragma once
#include <QObject>

class QSocketNotifier;

// Turns the termination signals of the system (SIGTERM, SIGINT, SIGHUP) into
// a Qt signal in the user-interface thread, so the program closes in its own
// order (stop the run, save states) instead of dying mid-step. A stand-alone
// program without a visible window is ended this way.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the handlers could not be installed.
    bool Installed() const { return m_notifier != nullptr; }

signals:
    void TerminationRequested(int signalNumber);

private:
    void ReadSignal();
    QSocketNotifier *m_notifier = nullptr;
};
