#pragma once
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include <QStringList>
#include <vector>

// A family of device classes that a driver library registers together, one
// line per class, with the rows it adds to the supported-devices table:
//
//   static const std::vector<DeviceFamily::Entry> devices = {DeviceFamily::Device<TK8055>("TK8055", 41), ...};
//   DeviceFamily::Register(devices, DeviceFamily::Rows(kSupported));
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

// The rows of a table of texts (UTF-8), one row of kColumns cells each.
template <size_t N>
std::vector<SupportedDevices::Row> Rows(const char *const (&table)[N][SupportedDevices::kColumns])
{
    std::vector<SupportedDevices::Row> rows;
    for (const auto &row : table) {
        SupportedDevices::Row cells;
        for (const char *cell : row)
            cells << QString::fromUtf8(cell);
        rows.push_back(cells);
    }
    return rows;
}

inline void Register(const std::vector<Entry> &devices, const std::vector<SupportedDevices::Row> &rows)
{
    for (const Entry &device : devices)
        DeviceRegistry::Instance().RegisterFactory(device.name, device.factory, device.group, device.editions);
    for (const auto &row : rows)
        SupportedDevices::Add(row);
}

inline QStringList Names(const std::vector<Entry> &devices)
{
    QStringList names;
    for (const Entry &entry : devices)
        names << entry.name;
    return names;
}

} // namespace DeviceFamily
