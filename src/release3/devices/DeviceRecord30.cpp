#include "release3/devices/DeviceRecord30.h"
#include "core/stream/ValueStream.h"
#include "hardware/IOInterface.h"

void TDeviceRecord30::Take(TIOInterface &device)
{
    m_record = QByteArray("");
    ValueWriter writer(m_record);
    device.writeToStream(writer);
}

void TDeviceRecord30::PutBack(TIOInterface &device) const
{
    if (!Taken())
        return;
    ValueReader reader(m_record);
    // The record holds the ports' own addresses as they were: no UpdatePorts.
    device.readFromStream(reader);
    device.RebuildPinList();
}
