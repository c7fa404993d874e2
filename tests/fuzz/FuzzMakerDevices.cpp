// The records of the devices on makers' libraries and controls (LabJack,
// WASCO, PMD and RedLab, Meilhaus, BMC). The first byte chooses the device
// class; the rest is its record. What was read writes a record that reads
// back to the same record.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "hardware/DeviceRegistry.h"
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
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(name);
    if (!device)
        __builtin_trap();
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ValueReader reader(bytes);
    try {
        device->readFromStream(reader);
    } catch (const StreamError &) {
        return;
    }
    // Steps without a library or control do nothing, whatever was read.
    device->MachEsJetzt();
    QByteArray once;
    ValueWriter writer(once);
    device->writeToStream(writer);
    std::unique_ptr<TIOInterface> again = DeviceRegistry::Instance().Create(name);
    ValueReader reread(once);
    again->readFromStream(reread);
    QByteArray twice;
    ValueWriter writer2(twice);
    again->writeToStream(writer2);
    if (twice != once)
        __builtin_trap();
}
