/*
 * Resolves COM numbers to device files through the INI settings file in the program folder, with
 * /dev/ttyS<n-1> as the fallback, and writes or deletes those entries. Every DevicePath call reads
 * the file again, so a stored mapping takes effect at once. AvailableDevices lists the serial
 * device files that a mapping can name.
 */
#include "platform/SerialPortMap.h"
#include "core/files/IniFile.h"
#include "core/program/DeviceSettingsFiles.h"
#include "core/program/Publics.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QCollator>

namespace {
QString &Override()
{
    static QString path;
    return path;
}
const QString kSection = QStringLiteral("Ports");
} // namespace

// COM1 is ttyS0, so COM 3 gives /dev/ttyS2; no range check is made here.
QString SerialPortMap::DefaultPath(int com) { return QStringLiteral("/dev/ttyS%1").arg(com - 1); }

QString SerialPortMap::FileName()
{
    if (!Override().isEmpty())
        return Override();
    return WinPath::Resolve(WinPath::Join(Publics::ProgramFolder(), DeviceSettingsFiles::SerialPorts()));
}

void SerialPortMap::SetFileName(const QString &path) { Override() = path; }

QString SerialPortMap::DevicePath(int com)
{
    if (com < 1 || com > kMaxCom)
        return {};
    const IniFile ini(FileName(), false);
    // A blank entry, or one of only whitespace, counts as no entry.
    const QString path = ini.ReadString(kSection, QStringLiteral("COM%1").arg(com), QString()).trimmed();
    return path.isEmpty() ? DefaultPath(com) : path;
}

bool SerialPortMap::SetDevicePath(int com, const QString &path)
{
    if (com < 1 || com > kMaxCom)
        return false;
    IniFile ini(FileName(), false);
    // A path of only spaces deletes the key rather than storing an empty mapping.
    if (path.trimmed().isEmpty())
        ini.DeleteKey(kSection, QStringLiteral("COM%1").arg(com));
    else
        ini.WriteString(kSection, QStringLiteral("COM%1").arg(com), path.trimmed());
    return ini.UpdateFile();
}

QStringList SerialPortMap::AvailableDevices()
{
    const QDir dev(QStringLiteral("/dev"));
    QStringList names = dev.entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                      QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    QCollator natural;
    natural.setNumericMode(true);
    // Numeric mode sorts ttyS2 before ttyS10, where plain text order would put ttyS10 first.
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return natural.compare(a, b) < 0; });
    QStringList paths;
    for (const QString &n : names)
        paths << dev.filePath(n);
    return paths;
}
