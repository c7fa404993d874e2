#pragma once
#include "core/builder/StandAloneBuilder.h"
#include <QString>
#include <vector>

class MakerLibrary;

// What a device that reaches its hardware through makers' libraries shares
// with the program: the libraries it needs (a built stand-alone program
// copies those that travel with it) and the check before a dialog or a run.
class TMakerLibraryUser {
public:
    virtual ~TMakerLibraryUser() = default;
    virtual std::vector<MakerLibrary *> UsedLibraries() const = 0;
};

namespace MakerDriver {

// Loads the library when it is not loaded yet; when that fails, the
// missing-driver warning captioned with `deviceName`, with the reason
// (which shared object was sought, which entry is missing) below it.
bool CheckLibrary(MakerLibrary &library, const QString &deviceName);

} // namespace MakerDriver

// A built program carries the makers' libraries its hardware components
// need and that lie in the program folder (libraries of the system stay
// with the system).
class TMakerLibraryCollector : public StandAloneFileCollector {
public:
    QStringList NamedFiles(const TIOBauteil &component) const override;
};
