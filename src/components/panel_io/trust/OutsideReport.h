#pragma once
#include <QString>
#include <functional>

// Failures of outside actors that the user should hear of (a missing
// program, a refused e-mail login). The main window installs a reporter that
// shows the text; without one the text goes to the program's log. The
// components report each failure once per run, so a failing step does not
// flood the user.
namespace OutsideReport {

using Reporter = std::function<void(const QString &text)>;
// An empty reporter puts the log back.
void Install(Reporter reporter);
// Hands the text to the reporter on the caller's thread.
void Report(const QString &text);

} // namespace OutsideReport
