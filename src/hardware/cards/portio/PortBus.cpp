/*
 * Opens a device's port range either through a parallel-port link or through direct port access
 * that the kernel grants. Every byte and word access is checked against that range before it is
 * routed.
 */
#include "hardware/cards/portio/PortBus.h"
#include "hardware/NT40.h"
#include "platform/Parport.h"
#include "platform/PortAccess.h"
#include <algorithm>

// Defined here, where ParportLink is a complete type, because the unique_ptr member needs the full
// type to destroy it.
TPortBus::TPortBus() = default;
TPortBus::~TPortBus() = default;

bool TPortBus::Open(uint16_t base, uint16_t span, bool parallelPort)
{
    // Closing first drops any earlier link and shuts the route, so a refused open leaves the bus
    // shut rather than on its old range.
    Close();
    if (base < kLowestAddress)
        return false;
    // Clamped to 0xFFFF, so base 0xFFF0 with span 0x20 ends at 0xFFFF instead of wrapping to a low
    // address.
    const uint16_t last = uint16_t(std::min<unsigned>(0xFFFFu, unsigned(base) + span));
    if (parallelPort) {
        if (auto link = ParportLink::Open(ParportLink::IndexOfBase(base))) {
            m_parport = std::move(link);
            m_first = base;
            m_last = uint16_t(base + 2);
            m_route = Route::Parport;
            return true;
        }
    }
    // The permission map keeps the range for the framework's activation;
    // the request itself is made here, so the device knows its answer
    // before it touches a register. A refused range leaves the map again.
    TNT40 &driver = PortAccessDriver();
    driver.SetPortAccess(base, last, true);
    if (!PortAccess::Instance().Acquire(base, unsigned(last) - base + 1)) {
        driver.SetPortAccess(base, last, false);
        return false;
    }
    m_first = base;
    m_last = last;
    m_route = Route::Ports;
    return true;
}

void TPortBus::Close()
{
    m_parport.reset();
    m_route = Route::Shut;
}

bool TPortBus::Covers(uint16_t port, unsigned width) const
{
    // Width 2 also requires the second byte to lie in the range: for 0x378 .. 0x37A, a word at
    // 0x379 is covered but a word at 0x37A is not.
    return m_route != Route::Shut && port >= m_first && unsigned(port) + width - 1 <= m_last;
}

uint8_t TPortBus::In(uint16_t port)
{
    if (!Covers(port))
        return 0xFF;
    if (m_route == Route::Ports)
        return DRV_Port::PortIn(port);
    switch (port - m_first) {
    case 0: return m_parport->ReadData();
    case 1: return m_parport->ReadStatus();
    default: return m_parport->ReadControl();
    }
}

void TPortBus::Out(uint16_t port, uint8_t value)
{
    if (!Covers(port))
        return;
    if (m_route == Route::Ports) {
        DRV_Port::PortOut(port, value);
        return;
    }
    switch (port - m_first) {
    case 0: m_parport->WriteData(value); break;
    case 2: m_parport->WriteControl(value); break;
    default: break; // the status register takes no writes
    }
}

uint16_t TPortBus::InW(uint16_t port)
{
    if (m_route == Route::Ports && Covers(port, 2))
        return DRV_Port::PortInW(port);
    // Otherwise the word is two byte reads, low then high, each checked on its own, so a byte
    // outside the range reads as 0xFF.
    return uint16_t(In(port) | (In(uint16_t(port + 1)) << 8));
}

void TPortBus::OutW(uint16_t port, uint16_t value)
{
    if (m_route == Route::Ports && Covers(port, 2)) {
        DRV_Port::PortOutW(port, value);
        return;
    }
    Out(port, uint8_t(value & 0xFF));
    Out(uint16_t(port + 1), uint8_t(value >> 8));
}
