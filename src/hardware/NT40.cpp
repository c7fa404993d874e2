#include "hardware/NT40.h"
#include "platform/PortAccess.h"
#include "platform/PortSpace.h"

TNT40 &PortAccessDriver()
{
    static TNT40 driver;
    return driver;
}

TNT40::TNT40() { m_map.fill(0xFF); }

int TNT40::OpenDevice()
{
    m_open = true;
    return 0;
}

int TNT40::CloseDevice()
{
    m_open = false;
    return 0;
}

int TNT40::IoControl(uint32_t function, uint32_t *reply)
{
    if (reply)
        *reply = 0;
    if (!m_open)
        return kDeviceNotOpen;
    if (function != kActivateMap)
        return 0;
    // Each run of allowed ports becomes one request to the kernel; ranges
    // granted before are not asked for again. A refused run leaves the map,
    // so it is asked for (and its refusal reported) once, not again at every
    // later activation.
    PortAccess &access = PortAccess::Instance();
    unsigned port = 0;
    while (port < PortAccess::kPortCount) {
        if (m_map[port / 8] & (1u << (port % 8))) {
            ++port;
            continue;
        }
        const unsigned first = port;
        while (port < PortAccess::kPortCount && !(m_map[port / 8] & (1u << (port % 8))))
            ++port;
        if (!access.Acquire(first, port - first))
            for (unsigned p = first; p < port; ++p)
                m_map[p / 8] = uint8_t(m_map[p / 8] | (1u << (p % 8)));
    }
    return 0;
}

int TNT40::IoControlByte(uint32_t function, uint32_t byteIndex, uint8_t &value)
{
    if (!m_open)
        return kDeviceNotOpen;
    if (byteIndex >= uint32_t(kMapBytes))
        return 87; // an invalid parameter, as the system would answer
    if (function == kWriteMapByte) {
        ++MapWrites;
        m_map[byteIndex] = value;
    } else if (function == kReadMapByte) {
        ++MapReads;
        value = m_map[byteIndex];
    }
    return 0;
}

int TNT40::SetPortAccess(uint16_t first, uint16_t last, bool allow)
{
    if (last < first)
        return 0;
    uint8_t work = 255;
    for (unsigned p = first; p <= last; ++p) {
        if (p == first || p % 8 == 0) {
            if (const int r = GetIOPMByte(p / 8, work))
                return r;
        }
        if (allow)
            work = uint8_t(work & ~(1u << (p % 8)));
        else
            work = uint8_t(work | (1u << (p % 8)));
        if (p == last || p % 8 == 7) {
            if (const int r = SetIOPMByte(p / 8, work))
                return r;
        }
    }
    return 0;
}

uint8_t DRV_Port::PortIn(uint16_t port) { return PortSpace::Current().In(port); }
void DRV_Port::PortOut(uint16_t port, uint8_t value) { PortSpace::Current().Out(port, value); }
uint16_t DRV_Port::PortInW(uint16_t port) { return PortSpace::Current().InW(port); }
void DRV_Port::PortOutW(uint16_t port, uint16_t value) { PortSpace::Current().OutW(port, value); }
