#pragma once
#include "core/builder/StandAloneBuilder.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class IniFile;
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

// The settings of a device known by a number (board, card, local ID):
// "Name" and "Device" as four hexadecimal digits; read back with a default
// of "0000".
void WriteDeviceNumber(IniFile &ini, const QString &section, const QString &name, uint16_t number);
uint16_t ReadDeviceNumber(IniFile &ini, const QString &section);

} // namespace MakerDriver

// A built program carries the makers' libraries its hardware components
// need and that lie in the program folder (libraries of the system stay
// with the system).
class TMakerLibraryCollector : public StandAloneFileCollector {
public:
    QStringList NamedFiles(const TIOBauteil &component) const override;
};
