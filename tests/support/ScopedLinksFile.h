#pragma once
// A makers' links file of the test's own in a temporary folder, installed
// as the program's (ManufacturerLinks::SetFile) for the object's lifetime.
#include "core/files/IniFile.h"
#include "hardware/links/ManufacturerLinks.h"
#include <QTemporaryDir>

namespace testsupport {

class ScopedLinksFile {
public:
    ScopedLinksFile() { ManufacturerLinks::SetFile(&m_file); }
    ~ScopedLinksFile() { ManufacturerLinks::SetFile(nullptr); }
    ScopedLinksFile(const ScopedLinksFile &) = delete;
    ScopedLinksFile &operator=(const ScopedLinksFile &) = delete;

    IniFile &File() { return m_file; }
    // Link `number` (1 .. 3) of a device class as the file on disk holds it.
    QString Stored(const QString &deviceClass, int number) const
    {
        return IniFile(m_file.FileName(), false).ReadString(deviceClass, QStringLiteral("Link%1").arg(number), QString());
    }

private:
    QTemporaryDir m_dir;
    IniFile m_file{m_dir.filePath(QStringLiteral("HardwareLinks.ini")), false};
};

} // namespace testsupport
