// The access ACL a save reads from the file it replaces, and the same ACL
// limited to a mode before it is given to the new file.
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
    // Limited to a mode, it keeps its size and gives the group no more
    // than the mode's group bits.
    const unsigned mode = size > 0 ? (unsigned(data[0]) << 1 | unsigned(size & 1)) & 0777 : 0;
    const QByteArray limited = ExtendedAttributes::AclForMode(acl, mode);
    const int limitedRights = ExtendedAttributes::OwningGroupRights(limited);
    if (limited.size() != acl.size() || (rights >= 0 && (limitedRights < 0 || (limitedRights & ~int((mode >> 3) & 7)))))
        __builtin_trap();
}
