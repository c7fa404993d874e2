#pragma once
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include <QStringList>
#include <utility>
#include <vector>

// A family of device classes that a driver library registers together, one
// line per class, with the rows it adds to the supported-devices table:
//
//   static const std::vector<DeviceFamily::Entry> devices = {DeviceFamily::Device<TK8055>("TK8055"), ...};
//   DeviceFamily::Register(devices, DeviceFamily::Rows(kSupported));
namespace DeviceFamily {

using Entry = std::pair<QString, DeviceRegistry::Factory>;

template <class T>
Entry Device(const char *name)
{
    return {QString::fromLatin1(name), [] { return std::unique_ptr<TIOInterface>(new T()); }};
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
    for (const auto &[name, factory] : devices)
        DeviceRegistry::Instance().RegisterFactory(name, factory);
    for (const auto &row : rows)
        SupportedDevices::Add(row);
}

inline QStringList Names(const std::vector<Entry> &devices)
{
    QStringList names;
    for (const auto &entry : devices)
        names << entry.first;
    return names;
}

} // namespace DeviceFamily
