/*
 * Provides helpers for devices that use makers' libraries: a library check that warns when loading
 * fails, device-number settings in an ini file, and a collector that lists the libraries a built
 * stand-alone program copies. The collector finds a component's libraries only when the component
 * is a TBTHardware whose driver is a TMakerLibraryUser.
 */
#include "hardware/makers/MakerDriver.h"
#include "core/files/IniFile.h"
#include "core/files/WinPath.h"
#include "core/program/Publics.h"
#include "hardware/BTHardware.h"
#include "hardware/IoPorts.h"
#include "platform/MakerLibrary.h"
#include <QDir>
#include <QFileInfo>

bool MakerDriver::CheckLibrary(MakerLibrary &library, const QString &deviceName)
{
    if (library.Load())
        return true;
    // Two "\r" separate the fixed warning text from the library's own reason.
    IoPorts::ShowWarning(deviceName, IoPorts::DriverMissingText() + QStringLiteral("\r\r") + library.Problem());
    return false;
}

void MakerDriver::WriteDeviceNumber(IniFile &ini, const QString &section, const QString &name, uint16_t number)
{
    ini.WriteString(section, QStringLiteral("Name"), name);
    // The number is stored as text, and ReadDeviceNumber parses it back with IoPorts::HexToWord.
    ini.WriteString(section, QStringLiteral("Device"), HexWord(number));
}

uint16_t MakerDriver::ReadDeviceNumber(IniFile &ini, const QString &section)
{
    return IoPorts::HexToWord(ini.ReadString(section, QStringLiteral("Device"), QStringLiteral("0000")));
}

QStringList TMakerLibraryCollector::NamedFiles(const TIOBauteil &component) const
{
    const auto *host = dynamic_cast<const TBTHardware *>(&component);
    const auto *user = host ? dynamic_cast<const TMakerLibraryUser *>(host->Driver()) : nullptr;
    if (!user)
        return {};
    // The folder is normalised so it can equal QFileInfo::absolutePath of a located file.
    const QString programFolder = QDir::cleanPath(WinPath::ToLocal(Publics::ProgramFolder()));
    QStringList files;
    for (const MakerLibrary *library : user->UsedLibraries()) {
        if (!library->CopyIntoBuiltProgram())
            continue;
        const QString path = library->Locate();
        // An empty Locate result is skipped. Only files lying directly in the program folder are
        // taken, each once.
        if (!path.isEmpty() && QFileInfo(path).absolutePath() == programFolder && !files.contains(path))
            files << path;
    }
    return files;
}
