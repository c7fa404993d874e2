// The records of the devices on makers' libraries and controls (LabJack,
// WASCO, PMD and RedLab, Meilhaus, BMC). The first byte chooses the device
// class; the rest is its record. What was read writes a record that reads
// back to the same record.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include <QByteArray>

void FuzzInit()
{
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QStringList &names = MakerLibraryDeviceClasses();
    const QString name = names[data[0] % names.size()];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    fuzzapp::DeviceRecordRoundTrip(name, bytes);
}
