#include "components/panel_io/trust/OutsideTrust.h"
#include "core/files/IniFile.h"
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/program/Publics.h"
#include "core/files/WinPath.h"
#include <QDir>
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
    bool refused = false;
};

State &TheState()
{
    static State state;
    return state;
}

QStringList StoredFolders()
{
    const State &s = TheState();
    QStringList folders = s.sessionFolders;
    if (s.settingsFile.isEmpty())
        return folders;
    const IniFile ini(s.settingsFile, false);
    for (const QString &key : ini.ReadSection(kSection))
        folders.append(ini.ReadString(kSection, key, QString()));
    return folders;
}

template <class Fn>
void ForEachActor(const TPlatine &sheet, Fn fn)
{
    for (const auto &o : sheet.Objects()) {
        if (auto *actor = dynamic_cast<TOutsideActor *>(o.get()))
            fn(*actor);
        if (auto *macro = dynamic_cast<TMakro *>(o.get()); macro && macro->InnerSheet())
            ForEachActor(*macro->InnerSheet(), fn);
    }
}

} // namespace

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
    ForEachActor(root, [&list](TOutsideActor &a) { list.append(a.OutsideDescription()); });
    return list;
}

bool ReviewProject(TPlatine &root, const QString &folder)
{
    State &s = TheState();
    s.refused = false;
    const QStringList actors = ActorDescriptions(root);
    if (actors.isEmpty())
        return true;
    bool trusted = MainState::StandAloneMode || IsTrusted(folder);
    if (!trusted) {
        trusted = s.question && s.question(folder, actors);
        if (trusted)
            Trust(folder);
    }
    s.refused = !trusted;
    if (trusted)
        ForEachActor(root, [](TOutsideActor &a) { a.OutsideTrusted(); });
    return trusted;
}

bool Allows()
{
    return MainState::StandAloneMode || !TheState().refused;
}

void Reset()
{
    TheState().refused = false;
}

} // namespace OutsideTrust
