/*
 * Loads a user library by absolute path with dlopen and binds up to fourteen entry points by name,
 * retrying each with a leading underscore when the plain name is missing. Open first passes the
 * stored path through UserLibraryPath. It then loads with RTLD_NOW | RTLD_LOCAL, and only on
 * success hands the handle to the private constructor, which binds every entry. The object owns
 * the handle and closes it with dlclose when destroyed. Describe turns the bound entries into the
 * lines the dialog lists.
 */
#include "components/panel_io/userdll/UserLibrary.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

// The address of an export by its plain name, else with a leading "_".
void *Lookup(void *handle, const char *name)
{
    // When the plain name misses, the underscored form is tried; for example "Calculate" is
    // retried as "_Calculate". If both miss, the result is null.
    if (void *p = dlsym(handle, name))
        return p;
    const std::string underscored = std::string("_") + name;
    return dlsym(handle, underscored.c_str());
}

template <class Fn>
void Bind(void *handle, const char *name, Fn &entry)
{
    // A missing export leaves the entry null, and Describe and CanConfigure test for that.
    entry = reinterpret_cast<Fn>(Lookup(handle, name));
}

} // namespace

QStringList TUserDllEntries::Describe() const
{
    QStringList lines;
    // The count entries are actually called here, so building the description runs library code.
    if (NumInputs)
        lines.append(QStringLiteral("NumInputs = %1").arg(NumInputs()));
    if (NumOutputs)
        lines.append(QStringLiteral("NumOutputs = %1").arg(NumOutputs()));
    // The order of this table fixes the order of the lines after the two counts.
    const std::pair<bool, const char *> named[] = {
        {InputName != nullptr, "InputName"},   {GetInputName != nullptr, "GetInputName"},
        {OutputName != nullptr, "OutputName"}, {GetOutputName != nullptr, "GetOutputName"},
        {SimStart != nullptr, "SimStart"},     {SimStop != nullptr, "SimStop"},
        {CSimStart != nullptr, "CSimStart"},   {CSimStop != nullptr, "CSimStop"},
        {Calculate != nullptr, "Calculate"},   {CCalculate != nullptr, "CCalculate"},
        {Configure != nullptr, "Configure"},   {CConfigure != nullptr, "CConfigure"},
    };
    for (const auto &[found, name] : named)
        if (found)
            lines.append(QString::fromLatin1(name));
    return lines;
}

QString UserLibraryPath(const QString &storedPath)
{
    // An empty stored path gives an empty result, which Open reports as not absolute.
    if (storedPath.isEmpty())
        return QString();
    const QString local = WinPath::Resolve(storedPath);
    // Only an absolute result is accepted, so a relative or bare name never reaches dlopen.
    if (!QDir::isAbsolutePath(local))
        return QString();
    // cleanPath drops "." and ".." segments and doubled separators; for example "/opt/lib/../x.so"
    // becomes "/opt/x.so".
    return QDir::cleanPath(local);
}

TUserLibrary::TUserLibrary(void *handle) : m_handle(handle)
{
    Bind(handle, "NumInputs", m_entries.NumInputs);
    Bind(handle, "NumOutputs", m_entries.NumOutputs);
    Bind(handle, "InputName", m_entries.InputName);
    Bind(handle, "OutputName", m_entries.OutputName);
    Bind(handle, "GetInputName", m_entries.GetInputName);
    Bind(handle, "GetOutputName", m_entries.GetOutputName);
    Bind(handle, "SimStart", m_entries.SimStart);
    Bind(handle, "SimStop", m_entries.SimStop);
    Bind(handle, "Calculate", m_entries.Calculate);
    Bind(handle, "CSimStart", m_entries.CSimStart);
    Bind(handle, "CSimStop", m_entries.CSimStop);
    Bind(handle, "CCalculate", m_entries.CCalculate);
    Bind(handle, "Configure", m_entries.Configure);
    Bind(handle, "CConfigure", m_entries.CConfigure);
}

TUserLibrary::~TUserLibrary()
{
    dlclose(m_handle);
}

std::unique_ptr<TUserLibrary> TUserLibrary::Open(const QString &path, QString *error)
{
    const QString local = UserLibraryPath(path);
    if (local.isEmpty()) {
        // A bare or relative name would let the loader search its own
        // folders (or the current one) for a library of that name.
        if (error)
            *error = QStringLiteral("not an absolute path: %1").arg(path);
        return nullptr;
    }
    // RTLD_NOW resolves all of the library's undefined symbols at load time, so a library with an
    // unresolved symbol fails here rather than at its first call. RTLD_LOCAL keeps its symbols out
    // of lookups made for libraries loaded later.
    void *handle = dlopen(QFile::encodeName(local).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error)
            *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it; new is called from inside
    // the class instead.
    return std::unique_ptr<TUserLibrary>(new TUserLibrary(handle));
}
