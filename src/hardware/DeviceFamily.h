#pragma once
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include <QStringList>
#include <vector>

// A family of device classes that a driver library registers together, one
// line per class, with the devices it adds to the supported-devices table:
//
//   static const std::vector<DeviceFamily::Entry> devices = {DeviceFamily::Device<TK8055>("TK8055", 41), ...};
//   DeviceFamily::Register(devices, kSupported);
namespace DeviceFamily {

// A device class, its factory and the library group it is placed from.
struct Entry {
    QString name;
    DeviceRegistry::Factory factory;
    int group = -1;
    EditionSet editions = Editions::Both;
};

template <class T>
Entry Device(const char *name, int group, EditionSet editions = Editions::Both)
{
    return {QString::fromLatin1(name), [] { return std::unique_ptr<TIOInterface>(new T()); }, group, editions};
}

template <size_t N>
void Register(const std::vector<Entry> &devices, const SupportedDevices::Listed (&listed)[N])
{
    for (const Entry &device : devices)
        DeviceRegistry::Instance().RegisterFactory(device.name, device.factory, device.group, device.editions);
    SupportedDevices::Add(listed);
}

inline QStringList Names(const std::vector<Entry> &devices)
{
    QStringList names;
    for (const Entry &entry : devices)
        names << entry.name;
    return names;
}

} // namespace DeviceFamily
