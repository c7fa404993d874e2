#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <vector>

// A maker's library, loaded at run time with dlopen. A binding is one struct:
// its first member names the library, each further member one C entry point
// with its signature, in the order they are looked up:
//
//   struct LabJackUD {
//       MakerLibrary Library{"LabJackUD.dll"};
//       MakerFn<int32_t(int32_t, int32_t, const char *, int32_t, int32_t *)> OpenLabJack{Library, "OpenLabJack"};
//       MakerFn<int32_t(int32_t, int32_t, int32_t, double, int32_t)> ePut{Library, "ePut"};
//   };
//   LabJackUD &lj = MakerBinding<LabJackUD>();   // one per process
//   if (lj.Library.Load()) lj.ePut(handle, 2017, 0, 0.0, 0);
//
// The name is the library's Windows file name, the key the user's mapping is
// kept under. It maps to a shared object through "Settings/LIBRARIES.INI" of
// the program folder (section "Libraries", key = the Windows name, value = a
// plain file name); without an entry the default applies ("lib" + the name
// without ".dll" + ".so", or the one the binding gives). The shared object is
// looked up only in the program folder and the system's library folders
// (LD_LIBRARY_PATH's absolute entries, /etc/ld.so.conf, the standard ones),
// never in the current folder or a project's.
//
// Load() takes the library once per run: every entry is looked up, and a
// library that lacks one is closed again and counts as not loaded; the next
// Load() tries again. An entry of a library that is not loaded is never
// called: it returns a zero value and leaves its out-arguments alone.
//
// The options of a library.
struct MakerLibraryOptions {
    // The default shared object; empty: "lib" + the name's stem + ".so".
    QString sharedObject;
    // Unloaded at program exit in ascending order; 0 stays loaded until
    // the process ends.
    int exitOrder = 0;
    // A built stand-alone program gets a copy beside itself.
    bool copyIntoBuiltProgram = false;
    // Looked up in the program folder alone, never in the system's folders.
    bool programFolderOnly = false;
};

class MakerLibrary {
public:
    using Options = MakerLibraryOptions;

    explicit MakerLibrary(const char *windowsName, Options options = {});
    ~MakerLibrary();
    MakerLibrary(const MakerLibrary &) = delete;
    MakerLibrary &operator=(const MakerLibrary &) = delete;

    // Loads when not loaded yet; true when loaded with every entry.
    bool Load();
    bool Loaded() const { return m_handle != nullptr; }
    // Closes the library (when loaded); Load() may take it again.
    void Unload();

    QString WindowsName() const { return m_windowsName; }
    QString DefaultSharedObject() const;
    // The shared object the settings file maps the name to, else the default.
    QString SharedObject() const;
    // The file Load() would open: the first match in the search folders;
    // empty when there is none (or the mapped name is not a plain name).
    QString Locate() const;
    // The file of the loaded library; empty while not loaded.
    QString LoadedPath() const { return m_loadedPath; }
    // Why the last Load() failed, in the current language; empty after a
    // successful one. A library that is not found is named by its shared
    // object; the Windows name is only the key of the settings file.
    QString Problem() const { return m_problem; }
    // Where another shared object can be given for the library: the
    // settings file, its section and key, and that the file may be made
    // (when it does not exist yet).
    QString MappingHint() const;
    int ExitOrder() const { return m_options.exitOrder; }
    bool ProgramFolderOnly() const { return m_options.programFolderOnly; }

    // Run once right after a successful load (a binding that opens the
    // library's own session) and right before an unload (closing it).
    std::function<void()> AfterLoad;
    std::function<void()> BeforeUnload;
    bool CopyIntoBuiltProgram() const { return m_options.copyIntoBuiltProgram; }

    // The entries in lookup order.
    QStringList EntryNames() const;
    // Used by MakerFn: declares an entry, returns its index. An entry with
    // an alternative is taken by that name when the library lacks the first.
    int Declare(const char *entryName, const char *alternative = nullptr);
    // The address of an entry; nullptr while not loaded.
    void *Address(int index) const { return m_addresses[size_t(index)]; }

private:
    // The problem of a shared object found in no search folder.
    QString MissingText(const QString &sharedObject) const;

    QString m_windowsName;
    Options m_options;
    std::vector<QByteArray> m_entries;
    std::vector<QByteArray> m_alternatives;
    std::vector<void *> m_addresses;
    void *m_handle = nullptr;
    QString m_loadedPath;
    QString m_problem;
};

// One entry of a maker's library, called like the C function it is.
template <class Signature>
class MakerFn;

template <class R, class... Args>
class MakerFn<R(Args...)> {
public:
    using Pointer = R (*)(Args...);

    MakerFn(MakerLibrary &library, const char *name, const char *alternative = nullptr)
        : m_library(library), m_index(library.Declare(name, alternative))
    {
    }

    R operator()(Args... args) const
    {
        if (auto fn = reinterpret_cast<Pointer>(m_library.Address(m_index)))
            return fn(args...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
    // Only while the library is loaded.
    bool Present() const { return m_library.Address(m_index) != nullptr; }

private:
    MakerLibrary &m_library;
    int m_index;
};

// The one instance of a binding struct in the process.
template <class Binding>
Binding &MakerBinding()
{
    static Binding binding;
    return binding;
}

namespace MakerLibraries {

// The libraries declared so far (their bindings were used), in order.
std::vector<MakerLibrary *> All();
// Finds a declared library by its Windows name (case ignored).
MakerLibrary *Find(const QString &windowsName);
// Unloads, in ascending exit order, every loaded library with an exit
// order; the main window calls it when it closes.
void UnloadAtExit();

// "Settings/LIBRARIES.INI" of the program folder.
QString SettingsFileName();
// Tests point the map at a file of their own; empty restores the default.
void SetSettingsFileName(const QString &path);
// Maps a Windows name to a shared object (empty removes the entry). False
// when the name is not a plain file name or the file cannot be written.
bool SetSharedObject(const QString &windowsName, const QString &sharedObject);

// The folders searched, in order: the program folder, then the system's.
QStringList SearchFolders();
// The system's library folders only (without the program folder).
QStringList SystemFolders();

} // namespace MakerLibraries
