#pragma once
#include <QStringList>
#include <functional>

// Whether the embedded web browser (Qt WebEngine) can start its page
// processes here. Its sandbox refuses to start for a program run as root,
// and finds none where unprivileged user namespaces are switched off; the
// engine then ends the whole program. A window asks before it makes a web
// view and says why no page shows instead.
namespace BrowserSandbox {

enum class Refusal {
    None,         // the browser starts
    Root,         // the program runs as root with the sandbox on
    NoNamespaces, // no user namespaces for the sandbox
};

// Whether the user switched the sandbox off: QTWEBENGINE_DISABLE_SANDBOX set
// (`disableSandbox`), "--no-sandbox" among the engine's flags (`chromiumFlags`,
// QTWEBENGINE_CHROMIUM_FLAGS) or, when those are not set, among the program's
// arguments after "--webEngineArgs".
bool SwitchedOff(bool disableSandbox, const QString *chromiumFlags, const QStringList &arguments);

// The refusal for the given facts; `userNamespaces` is asked only when it
// decides.
Refusal Decide(bool switchedOff, bool root, const std::function<bool()> &userNamespaces);

// The refusal of this process (its environment, arguments and user).
Refusal Here();

// The reason a window shows in place of the page, in the current language;
// empty for Refusal::None.
QString Reason(Refusal refusal);

} // namespace BrowserSandbox
