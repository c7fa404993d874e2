/*
 * Names the library file of each TBTDLL for a built program to carry; other components and an
 * empty path give none.
 */
#include "components/panel_io/userdll/UserDllCollector.h"
#include "components/panel_io/userdll/BT_DLL.h"

QStringList TUserDllCollector::NamedFiles(const TIOBauteil &component) const
{
    const auto *dll = dynamic_cast<const TBTDLL *>(&component);
    if (!dll)
        return {};
    const QString local = UserLibraryPath(dll->DllPath);
    return local.isEmpty() ? QStringList() : QStringList{local};
}
