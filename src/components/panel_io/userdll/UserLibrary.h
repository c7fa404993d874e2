#pragma once
#define ZEN_USERDLL_NO_PROTOTYPES
#include <zentrova/userdll.h>
#include <QString>
#include <QStringList>
#include <memory>

// The fourteen entry points of a user library; a missing one is null.
struct TUserDllEntries {
    ZenUserDllCountFn NumInputs = nullptr;
    ZenUserDllCountFn NumOutputs = nullptr;
    ZenUserDllShortNameFn InputName = nullptr;
    ZenUserDllShortNameFn OutputName = nullptr;
    ZenUserDllTextNameFn GetInputName = nullptr;
    ZenUserDllTextNameFn GetOutputName = nullptr;
    ZenUserDllStepFn SimStart = nullptr;
    ZenUserDllStepFn SimStop = nullptr;
    ZenUserDllStepFn Calculate = nullptr;
    ZenUserDllCStepFn CSimStart = nullptr;
    ZenUserDllCStepFn CSimStop = nullptr;
    ZenUserDllCStepFn CCalculate = nullptr;
    ZenUserDllConfigureFn Configure = nullptr;
    ZenUserDllCConfigureFn CConfigure = nullptr;

    bool CanConfigure() const { return Configure || CConfigure; }
    // The lines the dialog lists: the counts, then the names of the other
    // entries found, in the dialog's order.
    QStringList Describe() const;
};

// A loaded user library: opened with dlopen by absolute path only, its
// entries looked up by plain name, then with a leading "_"; closed when the
// object goes.
class TUserLibrary {
public:
    ~TUserLibrary();
    TUserLibrary(const TUserLibrary &) = delete;
    TUserLibrary &operator=(const TUserLibrary &) = delete;

    // Null, with the reason in `error`, when the path is not absolute or the
    // library cannot be loaded.
    static std::unique_ptr<TUserLibrary> Open(const QString &path, QString *error = nullptr);

    const TUserDllEntries &Entries() const { return m_entries; }

private:
    explicit TUserLibrary(void *handle);
    void *m_handle;
    TUserDllEntries m_entries;
};

// The local, absolute path of a stored library path; empty when the stored
// path is not absolute.
QString UserLibraryPath(const QString &storedPath);
