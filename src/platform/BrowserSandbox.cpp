#include "platform/BrowserSandbox.h"
#include "core/text/Sprachen.h"
#include <QCoreApplication>
#include <cerrno>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BrowserSandbox {
namespace {

constexpr QLatin1String kBrowserNoSandbox("--no-sandbox");

// Whether a process of this user may make a user namespace: a child tries
// and reports, so this process stays as it is.
bool UserNamespacesAllowed()
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool SwitchedOff(bool disableSandbox, const QString *chromiumFlags, const QStringList &arguments)
{
    if (disableSandbox)
        return true;
    // The engine's flags stand in for the program's own when they are set.
    if (chromiumFlags)
        return chromiumFlags->split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(kBrowserNoSandbox);
    const qsizetype engineArgs = arguments.indexOf(QStringLiteral("--webEngineArgs"));
    return engineArgs >= 0 && arguments.mid(engineArgs + 1).contains(kBrowserNoSandbox);
}

Refusal Decide(bool switchedOff, bool root, const std::function<bool()> &userNamespaces)
{
    if (switchedOff)
        return Refusal::None;
    if (root)
        return Refusal::Root;
    return userNamespaces() ? Refusal::None : Refusal::NoNamespaces;
}

Refusal Here()
{
    const bool hasFlags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    const QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    return Decide(SwitchedOff(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), hasFlags ? &flags : nullptr, arguments),
                  geteuid() == 0, &UserNamespacesAllowed);
}

QString Reason(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::Root:
        return Sprachen::Pick("Hier wird keine Seite gezeigt: Der eingebaute Browser startet nicht für ein Programm, das als "
                              "root läuft (seine Sandbox verweigert es). Die Links lassen sich weiter bearbeiten.",
                              "No page is shown here: the built-in browser does not start for a program run as root "
                              "(its sandbox refuses it). The links can still be edited.",
                              "Aucune page n'est affichée ici : le navigateur intégré ne démarre pas pour un programme "
                              "exécuté en tant que root (son bac à sable le refuse). Les liens restent modifiables.");
    case Refusal::NoNamespaces:
        return Sprachen::Pick("Hier wird keine Seite gezeigt: Der eingebaute Browser findet auf diesem System keine "
                              "nutzbare Sandbox (Benutzer-Namensräume sind abgeschaltet). Die Links lassen sich weiter "
                              "bearbeiten.",
                              "No page is shown here: the built-in browser finds no usable sandbox on this system (user "
                              "namespaces are switched off). The links can still be edited.",
                              "Aucune page n'est affichée ici : le navigateur intégré ne trouve aucun bac à sable "
                              "utilisable sur ce système (les espaces de noms utilisateur sont désactivés). Les liens "
                              "restent modifiables.");
    }
    return {};
}

} // namespace BrowserSandbox
