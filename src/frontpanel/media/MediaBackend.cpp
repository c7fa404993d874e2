/*
 * Keeps one process-wide back-end factory that Create calls, and converts a seek percentage into
 * milliseconds.
 */
#include "frontpanel/media/MediaBackend.h"
#include "core/text/Numbers.h"

namespace {
MediaBackend::Factory &InstalledFactory()
{
    static MediaBackend::Factory factory;
    return factory;
}
} // namespace

void MediaBackend::InstallFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<MediaBackend> MediaBackend::Create()
{
    const Factory &f = InstalledFactory();
    return f ? f() : nullptr;
}

int64_t MediaPositionOf(long double percent, int64_t lengthMs)
{
    if (lengthMs <= 0)
        return 0;
    // Example: 25 % of 8000 ms gives 2000; a zero or negative length gives 0.
    return Num::Round(percent * (static_cast<long double>(lengthMs) / 100.0L));
}
