/*
 * Loads maker libraries at run time and keeps a process-wide registry of them, which each
 * MakerLibrary joins on construction and leaves on destruction. Load maps the Windows name to a
 * shared object through the settings file, looks for that file in the search folders, opens it
 * with dlopen and resolves every declared entry, keeping addresses only when all of them resolve.
 * Unload runs BeforeUnload, clears the addresses and closes the handle. The search folders are the
 * program folder, then LD_LIBRARY_PATH, /etc/ld.so.conf and the standard folders, each absolute
 * and listed once.
 */
#include "platform/MakerLibrary.h"
#include "core/files/IniFile.h"
#include "core/files/WinPath.h"
#include "core/program/DeviceSettingsFiles.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <dlfcn.h>

namespace {

// The section in which each Windows name maps to a shared object; SharedObject, MappingHint and
// SetSharedObject all use it.
const QString kSection = QStringLiteral("Libraries");

// Empty by default, and then SettingsFileName builds the path from the program folder.
QString &SettingsOverride()
{
    static QString path;
    return path;
}

// A function-local static, so it is built on first use and a binding constructed during another
// file's static initialization still finds it. The pointers are not owned.
std::vector<MakerLibrary *> &Declared()
{
    static std::vector<MakerLibrary *> list;
    return list;
}

// A plain file name: no folder part, so the search folders alone decide
// where it is found.
bool IsPlainName(const QString &name)
{
    // "libfoo.so" passes; "sub/libfoo.so", "C:\\foo.so", "." and ".." fail.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

void AddFolder(QStringList &folders, const QString &folder)
{
    // Relative entries would be taken from the current folder.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return;
    // cleanPath makes "/usr/lib/" and "/usr/lib" count once, and the first occurrence keeps its
    // place, because the list order is the search order.
    const QString clean = QDir::cleanPath(folder);
    if (!folders.contains(clean))
        folders << clean;
}

// The folders of a loader configuration file and the files it includes.
void ReadLoaderConfig(const QString &path, QStringList &folders, int depth)
{
    // Depth 0 is the top file, so at most five levels are read; this also ends a file that
    // includes itself.
    if (depth > 4)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Only "include" followed by whitespace counts. A bare "include" is relative, so AddFolder
        // drops it.
        if (line.startsWith(QLatin1String("include")) && line.size() > 7 && line.at(7).isSpace()) {
            const QString pattern = line.mid(8).trimmed();
            const QFileInfo info(QDir::isAbsolutePath(pattern) ? pattern
                                                               : QFileInfo(path).dir().filePath(pattern));
            const QDir dir = info.dir();
            QStringList names = dir.entryList({info.fileName()}, QDir::Files);
            // Sorted so that files are read in name order, which makes the folder order
            // repeatable.
            names.sort();
            for (const QString &name : names)
                ReadLoaderConfig(dir.filePath(name), folders, depth + 1);
            continue;
        }
        // Any other line is a folder; AddFolder drops it when it is relative.
        AddFolder(folders, line);
    }
}

} // namespace

MakerLibrary::MakerLibrary(const char *windowsName, Options options)
    : m_windowsName(QString::fromLatin1(windowsName)), m_options(std::move(options))
{
    // Registration order is the order All returns, the order Find checks, and the tie order in
    // UnloadAtExit.
    Declared().push_back(this);
}

MakerLibrary::~MakerLibrary()
{
    Unload();
    auto &list = Declared();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int MakerLibrary::Declare(const char *entryName, const char *alternative)
{
    // The three vectors are parallel, and the returned index addresses all of them. The first
    // entry gets 0.
    m_entries.emplace_back(entryName);
    m_alternatives.emplace_back(alternative ? alternative : "");
    // Null until Load succeeds, so MakerFn returns a zero value before then.
    m_addresses.push_back(nullptr);
    return int(m_entries.size()) - 1;
}

QStringList MakerLibrary::EntryNames() const
{
    QStringList names;
    for (const QByteArray &e : m_entries)
        names << QString::fromLatin1(e);
    return names;
}

QString MakerLibrary::DefaultSharedObject() const
{
    if (!m_options.sharedObject.isEmpty())
        return m_options.sharedObject;
    // "LabJackUD.dll" or "LabJackUD.DLL" gives "libLabJackUD.so"; a name without ".dll" keeps its
    // whole name.
    QString stem = m_windowsName;
    if (stem.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        stem.chop(4);
    return QStringLiteral("lib") + stem + QStringLiteral(".so");
}

QString MakerLibrary::SharedObject() const
{
    // Read on each call, so a mapping written by SetSharedObject applies at the next Load. A blank
    // value falls back to the default.
    const IniFile ini(MakerLibraries::SettingsFileName(), false);
    const QString mapped = ini.ReadString(kSection, m_windowsName, QString()).trimmed();
    return mapped.isEmpty() ? DefaultSharedObject() : mapped;
}

QString MakerLibrary::Locate() const
{
    const QString name = SharedObject();
    if (!IsPlainName(name))
        return {};
    // The program folder comes first, so a copy beside the program wins over the system folders.
    const QStringList folders = m_options.programFolderOnly
                                    ? QStringList{WinPath::ToLocal(Publics::ProgramFolder())}
                                    : MakerLibraries::SearchFolders();
    for (const QString &folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

QString MakerLibrary::MissingText(const QString &sharedObject) const
{
    // The shared object first; the Windows name is only the key the
    // settings file knows it by.
    const bool mapped = sharedObject != DefaultSharedObject();
    QString where;
    if (m_options.programFolderOnly)
        where = Sprachen::Pick(QStringLiteral("liegt nicht im Programmordner."), QStringLiteral("is not in the program folder."),
                               QStringLiteral("ne se trouve pas dans le dossier du programme."));
    else
        where = Sprachen::Pick(QStringLiteral("liegt weder im Programmordner noch in einem Bibliotheksordner des Systems."),
                               QStringLiteral("is in neither the program folder nor one of the system's library folders."),
                               QStringLiteral("ne se trouve ni dans le dossier du programme ni dans un dossier de "
                                              "bibliothèques du système."));
    if (mapped)
        return Sprachen::Pick(QStringLiteral("%1 (unter dem Schlüssel \"%2\" in %3) %4"),
                              QStringLiteral("%1 (under the key \"%2\" in %3) %4"),
                              QStringLiteral("%1 (sous la clé « %2 » dans %3) %4"))
            .arg(sharedObject, m_windowsName, MakerLibraries::SettingsFileName(), where);
    return sharedObject + QLatin1Char(' ') + where + QLatin1Char(' ') + MappingHint();
}

QString MakerLibrary::MappingHint() const
{
    const QString file = MakerLibraries::SettingsFileName();
    // By default the file does not exist: the user may make it.
    const bool exists = QFileInfo::exists(file);
    const QString hint =
        Sprachen::Pick(QStringLiteral("Eine andere Datei lässt sich in %1 unter dem Schlüssel \"%2\" im Abschnitt [%3] angeben"),
                       QStringLiteral("Another file can be named in %1 under the key \"%2\" of the section [%3]"),
                       QStringLiteral("Un autre fichier peut être indiqué dans %1 sous la clé « %2 » de la section [%3]"))
            .arg(file, m_windowsName, kSection);
    if (exists)
        return hint + QLatin1Char('.');
    return hint + Sprachen::Pick(QStringLiteral("; die Datei darf angelegt werden, von sich aus gibt es sie nicht."),
                                 QStringLiteral("; that file may be made, by default it does not exist."),
                                 QStringLiteral(" ; ce fichier peut être créé, il n'existe pas par défaut."));
}

bool MakerLibrary::Load()
{
    // Already loaded: the entries are not looked up again and AfterLoad does not run again.
    if (m_handle)
        return true;
    const QString name = SharedObject();
    if (!IsPlainName(name)) {
        m_problem = Sprachen::Pick(QStringLiteral("\"%1\" (unter dem Schlüssel \"%2\" in %3) ist kein einfacher Dateiname."),
                                   QStringLiteral("\"%1\" (under the key \"%2\" in %3) is not a plain file name."),
                                   QStringLiteral("« %1 » (sous la clé « %2 » dans %3) n'est pas un simple nom de fichier."))
                        .arg(name, m_windowsName, MakerLibraries::SettingsFileName());
        return false;
    }
    const QString path = Locate();
    if (path.isEmpty()) {
        m_problem = MissingText(name);
        return false;
    }
    // RTLD_NOW resolves the library's own dependencies at open time, so a missing dependency fails
    // here rather than at the first call. RTLD_LOCAL keeps its symbols out of the global
    // namespace.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // The loader's text names the file first.
        const QString why = QString::fromLocal8Bit(dlerror());
        // When the loader gives no text, the path alone is the problem.
        m_problem = why.isEmpty() ? path : why;
        return false;
    }
    // Collected locally, so m_addresses stays all null until every entry has resolved, and a
    // partial load leaves nothing callable.
    std::vector<void *> addresses(m_entries.size(), nullptr);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        addresses[i] = dlsym(handle, m_entries[i].constData());
        if (!addresses[i] && !m_alternatives[i].isEmpty())
            addresses[i] = dlsym(handle, m_alternatives[i].constData());
        if (!addresses[i]) {
            // Closed again, so the library counts as not loaded and the next Load starts over. The
            // message names the primary name even when an alternative was tried.
            dlclose(handle);
            m_problem = Sprachen::Pick(QStringLiteral("%1: Der Eintrag %2 fehlt."), QStringLiteral("%1: the entry %2 is missing."),
                                       QStringLiteral("%1 : l'entrée %2 manque."))
                            .arg(path, QString::fromLatin1(m_entries[i]));
            return false;
        }
    }
    m_handle = handle;
    m_addresses = std::move(addresses);
    m_loadedPath = path;
    m_problem.clear();
    // Runs after the state is set, so AfterLoad can already call entries through MakerFn.
    if (AfterLoad)
        AfterLoad();
    return true;
}

void MakerLibrary::Unload()
{
    if (!m_handle)
        return;
    // Runs while the addresses are still set, so BeforeUnload can still call entries.
    if (BeforeUnload)
        BeforeUnload();
    // Cleared before dlclose, so MakerFn calls made afterwards see nullptr and return zero values.
    std::fill(m_addresses.begin(), m_addresses.end(), nullptr);
    dlclose(m_handle);
    m_handle = nullptr;
    m_loadedPath.clear();
}

namespace MakerLibraries {

std::vector<MakerLibrary *> All() { return Declared(); }

MakerLibrary *Find(const QString &windowsName)
{
    // The first match in registration order wins; "labjackud.DLL" finds "LabJackUD.dll".
    for (MakerLibrary *library : Declared())
        if (library->WindowsName().compare(windowsName, Qt::CaseInsensitive) == 0)
            return library;
    return nullptr;
}

void UnloadAtExit()
{
    // A copy, so sorting leaves the registry's order alone. The stable sort keeps registration
    // order among equal exit orders. Orders 2, 1, 0 unload the 1 and then the 2; an order of 0 or
    // below stays loaded.
    std::vector<MakerLibrary *> list = Declared();
    std::stable_sort(list.begin(), list.end(),
                     [](const MakerLibrary *a, const MakerLibrary *b) { return a->ExitOrder() < b->ExitOrder(); });
    for (MakerLibrary *library : list)
        if (library->ExitOrder() > 0)
            library->Unload();
}

QString SettingsFileName()
{
    if (!SettingsOverride().isEmpty())
        return SettingsOverride();
    return WinPath::Resolve(WinPath::Join(Publics::ProgramFolder(), DeviceSettingsFiles::MakerLibraries()));
}

void SetSettingsFileName(const QString &path) { SettingsOverride() = path; }

bool SetSharedObject(const QString &windowsName, const QString &sharedObject)
{
    const QString value = sharedObject.trimmed();
    // An empty value deletes the key, which brings back the default. The result is whether
    // UpdateFile could write the file.
    if (!value.isEmpty() && !IsPlainName(value))
        return false;
    IniFile ini(SettingsFileName(), false);
    if (value.isEmpty())
        ini.DeleteKey(kSection, windowsName);
    else
        ini.WriteString(kSection, windowsName, value);
    return ini.UpdateFile();
}

QStringList SystemFolders()
{
    QStringList folders;
    // Empty pieces from an unset variable or "a::b" and relative pieces are dropped by AddFolder.
    for (const QString &entry : qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':')))
        AddFolder(folders, entry);
    // The configuration's folders come after LD_LIBRARY_PATH and before the standard folders; a
    // folder already listed keeps its earlier place.
    ReadLoaderConfig(QStringLiteral("/etc/ld.so.conf"), folders, 0);
    for (const char *standard : {"/lib", "/usr/lib", "/lib64", "/usr/lib64", "/usr/local/lib"})
        AddFolder(folders, QString::fromLatin1(standard));
    return folders;
}

QStringList SearchFolders()
{
    QStringList folders;
    const QString program = WinPath::ToLocal(Publics::ProgramFolder());
    AddFolder(folders, program);
    // AddFolder again skips the program folder when the system list contains it too.
    for (const QString &folder : SystemFolders())
        AddFolder(folders, folder);
    return folders;
}

} // namespace MakerLibraries
