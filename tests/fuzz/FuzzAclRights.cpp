// The access ACL a save reads from the file it replaces.
#include "FuzzTarget.h"
#include "core/files/ExtendedAttributes.h"
#include <QByteArray>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    const QByteArray acl(reinterpret_cast<const char *>(data), qsizetype(size));
    // Rights a mode's bits can hold, or none.
    const int rights = ExtendedAttributes::OwningGroupRights(acl);
    if (rights < -1 || rights > 7)
        __builtin_trap();
}
