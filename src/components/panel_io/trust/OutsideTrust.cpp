#include "components/panel_io/trust/OutsideTrust.h"
#include "core/files/IniFile.h"
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/program/Publics.h"
#include "core/files/WinPath.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace OutsideTrust {
namespace {

const QString kSection = QStringLiteral("TrustedFolders");

// The trust state of the running program: the installed question, where
// trusted folders are remembered, and whether the open project was refused.
struct State {
    Question question;
    QString settingsFile;
    QStringList sessionFolders; // trusted without a settings file
    QStringList ownFolders;     // the program's own (its examples)
    uint64_t lastQuestion = 0;  // the token of the latest question
    uint64_t resetAfter = 0;    // holds up to this token are void
    QHash<uint64_t, QString> askedFolders; // the folder each question named
};

State &TheState()
{
    static State state;
    return state;
}

QStringList StoredFolders()
{
    const State &s = TheState();
    QStringList folders = s.sessionFolders + s.ownFolders;
    if (s.settingsFile.isEmpty())
        return folders;
    const IniFile ini(s.settingsFile, false);
    for (const QString &key : ini.ReadSection(kSection))
        folders.append(ini.ReadString(kSection, key, QString()));
    return folders;
}

// The macros, outermost first, a component lies in: the question names
// them, lest a component inside a macro read as the project's own.
using MacroPath = QStringList;

QString MacroCaption(const TMakro &macro)
{
    return macro.MacroName.trimmed().isEmpty() ? macro.BiboName() : macro.MacroName.trimmed();
}

// The macros the sheet lies in, outermost first.
MacroPath MacroPathOf(const TPlatine *sheet)
{
    MacroPath path;
    for (; sheet; sheet = sheet->ParentSheet)
        if (const auto *macro = dynamic_cast<const TMakro *>(sheet->OwnerMacro))
            path.prepend(MacroCaption(*macro));
    return path;
}

// The question's line of an actor: "EXE1: /usr/bin/gnuplot", with the
// macros it lies in ("EXE1: /usr/bin/gnuplot (in the macro "Pump")").
QString LineOf(const TOutsideActor &actor, const MacroPath &macros)
{
    if (macros.isEmpty())
        return actor.OutsideDescription();
    QStringList quoted;
    for (const QString &name : macros)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return actor.OutsideDescription() + Sprachen::Pick(QStringLiteral(" (im Makro %1)"), QStringLiteral(" (in the macro %1)"),
                                                       QStringLiteral(" (dans la macro %1)"))
                                            .arg(quoted.join(QStringLiteral(" > ")));
}

template <class Fn>
void ForEachActor(const TPlatine &sheet, Fn fn, const MacroPath &macros = {});

// The actor an object is or carries, and those inside it when it is a macro;
// `macros`: the macros the object lies in.
template <class Fn>
void ActorsOf(TBauteil *o, Fn fn, const MacroPath &macros)
{
    if (auto *actor = dynamic_cast<TOutsideActor *>(o); actor && actor->ActsOutside())
        fn(*actor, macros);
    if (auto *holder = dynamic_cast<TOutsideActorHolder *>(o);
        holder && holder->HeldActor() && holder->HeldActor()->ActsOutside())
        fn(*holder->HeldActor(), macros);
    if (auto *macro = dynamic_cast<TMakro *>(o); macro && macro->InnerSheet())
        ForEachActor(*macro->InnerSheet(), fn, macros + MacroPath{MacroCaption(*macro)});
}

template <class Fn>
void ForEachActor(const TPlatine &sheet, Fn fn, const MacroPath &macros)
{
    for (const auto &o : sheet.Objects())
        ActorsOf(o.get(), fn, macros);
}

// An actor to ask about, with the macros it lies in.
struct AskedActor {
    TOutsideActor *actor;
    MacroPath macros;
};

// Asks about `actors` (none may be empty). They are held before the question
// is asked: its message box runs an event loop in which the simulation may
// be started, and until the answer is "Yes" they must not act.
bool Review(TPlatine &root, const std::vector<AskedActor> &actors, const QString &folder, Subject what)
{
    State &s = TheState();
    if (MainState::StandAloneMode || IsTrusted(folder)) {
        for (const AskedActor &a : actors) {
            a.actor->ReleaseOutside();
            a.actor->OutsideTrusted();
        }
        return true;
    }
    const uint64_t token = ++s.lastQuestion;
    s.askedFolders.insert(token, folder);
    QStringList descriptions;
    for (const AskedActor &a : actors) {
        a.actor->HoldOutside(token);
        descriptions.append(LineOf(*a.actor, a.macros));
    }
    // The folder as the trust list would keep it, whichever way the
    // project, the macro or the pasted part named it.
    const QString key = FolderKey(folder);
    if (!s.question || !s.question(what, key.isEmpty() ? folder : key, descriptions))
        return false;
    Trust(folder);
    // The design may have changed while the question was open: the held
    // actors are found again rather than through the pointers above. They
    // are bound only after the walk: binding may change the sheet (a user
    // library gives its component new pins and wires), which must not cut
    // the walk short and leave the actors after it held.
    std::vector<TOutsideActor *> released;
    ForEachActor(root, [token, &released](TOutsideActor &a, const MacroPath &) {
        if (a.OutsideHold() == token)
            released.push_back(&a);
    });
    for (TOutsideActor *a : released)
        a->ReleaseOutside();
    for (TOutsideActor *a : released)
        a->OutsideTrusted();
    return true;
}

} // namespace

bool HoldIsLive(uint64_t question)
{
    return question != 0 && question > TheState().resetAfter;
}

void InstallQuestion(Question question)
{
    TheState().question = std::move(question);
}

void SetSettingsFile(const QString &path)
{
    TheState().settingsFile = path;
}

QString FolderKey(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    QString local = QDir::cleanPath(WinPath::ToLocal(folder));
    const QString canonical = QFileInfo(local).canonicalFilePath();
    if (!canonical.isEmpty())
        local = canonical;
    while (local.size() > 1 && local.endsWith(QLatin1Char('/')))
        local.chop(1);
    return local;
}

void SetOwnFolders(const QStringList &folders)
{
    TheState().ownFolders = folders;
}

bool IsTrusted(const QString &folder)
{
    const QString key = FolderKey(folder);
    if (key.isEmpty())
        return false;
    for (const QString &stored : StoredFolders())
        if (FolderKey(stored) == key)
            return true;
    return false;
}

void Trust(const QString &folder)
{
    const QString key = FolderKey(folder);
    if (key.isEmpty() || IsTrusted(key))
        return;
    State &s = TheState();
    if (s.settingsFile.isEmpty()) {
        s.sessionFolders.append(key);
        return;
    }
    IniFile ini(s.settingsFile, false);
    int n = 1;
    while (ini.ValueExists(kSection, QStringLiteral("Folder%1").arg(n)))
        ++n;
    ini.WriteString(kSection, QStringLiteral("Folder%1").arg(n), key);
    // A settings file that cannot be written still trusts for the session.
    if (!ini.UpdateFile())
        s.sessionFolders.append(key);
}

QStringList ActorDescriptions(const TPlatine &root)
{
    QStringList list;
    ForEachActor(root, [&list](TOutsideActor &a, const MacroPath &macros) { list.append(LineOf(a, macros)); });
    return list;
}

bool ReviewProject(TPlatine &root, const QString &folder)
{
    std::vector<AskedActor> actors;
    ForEachActor(root, [&actors](TOutsideActor &a, const MacroPath &macros) { actors.push_back({&a, macros}); });
    return actors.empty() || Review(root, actors, folder, Subject::Project);
}

bool ReviewAdded(TPlatine &root, const std::vector<TBauteil *> &added, const QString &folder, Subject what)
{
    std::vector<AskedActor> actors;
    for (TBauteil *o : added) {
        const auto *macro = dynamic_cast<const TMakro *>(o);
        ActorsOf(
            o, [&actors](TOutsideActor &a, const MacroPath &macros) { actors.push_back({&a, macros}); },
            MacroPathOf(macro ? macro->HoldingSheet() : o->Sheet));
    }
    return actors.empty() || Review(root, actors, folder, what);
}

bool SelectionHeld(const TPlatine &sheet)
{
    return HeldSelectionFolder(sheet).has_value();
}

std::optional<QString> HeldSelectionFolder(const TPlatine &sheet)
{
    std::optional<QString> folder;
    for (const auto &o : sheet.Objects())
        if (o->IsSelected())
            ActorsOf(
                o.get(),
                [&folder](TOutsideActor &a, const MacroPath &) {
                    if (!folder && a.OutsideHeld())
                        folder = TheState().askedFolders.value(a.OutsideHold());
                },
                {});
    return folder;
}

bool Allows(const TOutsideActor &actor)
{
    return MainState::StandAloneMode || !actor.OutsideHeld();
}

void Reset()
{
    State &s = TheState();
    s.resetAfter = s.lastQuestion;
    s.askedFolders.clear();
}

} // namespace OutsideTrust

QString TOutsideActor::DescribedAs(const QString &designator, const QString &target, Target kind)
{
    QString shown = target.trimmed();
    if (shown.isEmpty()) {
        switch (kind) {
        case Target::Program:
            shown = Sprachen::Pick("kein Programm eingestellt", "no program set", "aucun programme indiqué");
            break;
        case Target::Library:
            shown = Sprachen::Pick("keine Bibliothek eingestellt", "no library set", "aucune bibliothèque indiquée");
            break;
        case Target::File:
            shown = Sprachen::Pick("keine Datei eingestellt", "no file set", "aucun fichier indiqué");
            break;
        case Target::MailServer:
            shown = Sprachen::Pick("kein Mail-Server eingestellt", "no mail server set",
                                   "aucun serveur de courriel indiqué");
            break;
        case Target::Host:
            shown = Sprachen::Pick("kein Host eingestellt", "no host set", "aucun hôte indiqué");
            break;
        }
    }
    return designator + QStringLiteral(": ") + shown;
}

bool TOutsideActor::OutsideHeld() const
{
    return OutsideTrust::HoldIsLive(m_hold);
}
