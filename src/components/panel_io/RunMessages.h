#pragma once
#include <QString>
#include <functional>

// How the components of this library tell the user about a failure during a
// run (a file that cannot be written, a missing sound device) without
// stopping it. The main window installs a message box; without one the
// message goes to the log.
namespace RunMessages {

using Reporter = std::function<void(const QString &message)>;
void SetReporter(Reporter reporter);
void Report(const QString &message);

} // namespace RunMessages

// Reports the first failure of a run and keeps quiet about the rest, so a
// failing component does not flood the user while the run goes on.
class TRunReport {
public:
    void Reset() { m_reported = false; }
    void Once(const QString &message)
    {
        if (m_reported)
            return;
        m_reported = true;
        RunMessages::Report(message);
    }
    bool Reported() const { return m_reported; }

private:
    bool m_reported = false;
};
