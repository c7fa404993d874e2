#pragma once
#include <QProcess>
#include <QStringList>
#include <functional>

// Whether the embedded web browser (Qt WebEngine) can start its page
// processes here. Its sandbox refuses to start for a program run as root,
// and ends the whole program where the system does not give it what it
// needs (a user namespace with its uid and gid maps, new PID and network
// namespaces: Ubuntu 23.10 and later, for one, make the user namespace but
// deny it its capabilities). A window asks before it makes a web view and
// says why no page shows instead. The program never switches the sandbox
// off itself.
//
// The answer is found once per run, by children of the program: one that
// makes the namespaces as the sandbox does, and then the check program
// "zentrova-browser-check" beside the program, which starts the engine with
// its sandbox on the empty page and says whether its page process lived.
// StartCheck() begins that in the background, so the window seldom waits.
namespace BrowserSandbox {

enum class Refusal {
    None,      // the browser starts
    Root,      // the program runs as root with the sandbox on
    NoSandbox, // the sandbox cannot start on this system
    NoAnswer,  // the engine did not answer the start check in time
};

// Whether the user switched the sandbox off: QTWEBENGINE_DISABLE_SANDBOX set
// (`disableSandbox`), "--no-sandbox" among the engine's flags (`chromiumFlags`,
// QTWEBENGINE_CHROMIUM_FLAGS) or, when those are not set, among the program's
// arguments after "--webEngineArgs".
bool SwitchedOff(bool disableSandbox, const QString *chromiumFlags, const QStringList &arguments);

// The refusal for the given facts; `check` (what this system allows) is
// asked only when it decides.
Refusal Decide(bool switchedOff, bool root, const std::function<Refusal()> &check);

// Whether a child of this process can make what the sandbox makes: a user
// namespace with new PID and network namespaces, "deny" written to its
// setgroups, its uid and gid maps, and a chroot inside.
bool NamespacesUsable();

// The refusal that the end of the check program means: `finished` false
// when it did not end within its bound.
Refusal FromCheck(bool finished, QProcess::ExitStatus status, int exitCode);

// The check program: "zentrova-browser-check" in the program's folder
// unless SetCheckProgram named another (tests; empty: the one beside the
// program).
QString CheckProgram();
void SetCheckProgram(const QString &path);

// Runs the engine's check with `program` and waits for its answer.
Refusal RunEngineCheck(const QString &program);

// Begins this run's check in the background where it will decide (not
// switched off, not root). Here() takes its answer.
void StartCheck();

// The refusal of this process (its environment, arguments and user); the
// first call that needs the check waits for it (bounded), later calls
// repeat its answer.
Refusal Here();

// The reason a window shows in place of the page, in the current language;
// empty for Refusal::None.
QString Reason(Refusal refusal);

} // namespace BrowserSandbox
