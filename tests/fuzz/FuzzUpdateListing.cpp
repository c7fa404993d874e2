// The update server's folder listing.
#include "FuzzTarget.h"
#include "core/update/UpdateListing.h"
#include <QByteArray>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    const QByteArray listing(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto entry = UpdateListing::Find(listing, QStringLiteral("Zentrova-Studio40(Update).exe"))) {
        // What is found is a real day and a size that is not negative.
        if (!entry->date.isValid() || entry->size < 0)
            __builtin_trap();
    }
}
