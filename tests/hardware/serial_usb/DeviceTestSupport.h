#pragma once
// A device's pin names in flat order and its record, for the device tests.
#include "core/stream/ValueStream.h"
#include "hardware/IOInterface.h"
#include <QStringList>

namespace metertest {

inline QStringList PinNames(const TIOInterface &device)
{
    QStringList names;
    for (const auto &pin : device.Pins)
        names.append(pin->Anschluss);
    return names;
}

} // namespace metertest
