#pragma once
#include <QString>

// What tells the two programs apart. Each main() installs its description
// before anything else runs; record writers consult the format version.
struct ReleaseInfo {
    QString title;            // program title
    QString executableName;   // "zentrova40" or "zentrova30": the editor's own name
    int formatVersion = 41;   // written into project headers
    QString helpFile;         // "Zentrova40.CHM"
    bool release30 = false;
};

namespace Release {
const ReleaseInfo &Current();
void Install(const ReleaseInfo &info);
ReleaseInfo Release40();
ReleaseInfo Release30();
} // namespace Release
