#include "core/program/Release.h"

namespace Release {
namespace {
ReleaseInfo gCurrent = Release40();
}

ReleaseInfo Release40()
{
    return ReleaseInfo{QStringLiteral("Zentrova 4.0"), QStringLiteral("zentrova40"), 41,
                       QStringLiteral("Zentrova40.CHM"), false};
}

ReleaseInfo Release30()
{
    return ReleaseInfo{QStringLiteral("Zentrova 3.0"), QStringLiteral("zentrova30"), 3,
                       QStringLiteral("Zentrova30.CHM"), true};
}

const ReleaseInfo &Current()
{
    return gCurrent;
}

void Install(const ReleaseInfo &info)
{
    gCurrent = info;
}

} // namespace Release
