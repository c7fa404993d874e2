/*
 * Routes 8- and 16-bit port reads and writes to either an installed port space or the machine one.
 * Current returns the installed space while one is set, else a process-wide MachinePortSpace. That
 * machine space touches hardware only for ports PortAccess has granted, and otherwise passes the
 * access to its m_fallback member. SimulatedPortSpace maps attached devices by their first port.
 * Any other port reads and writes a byte store that starts at 0xFF.
 */
#include "platform/PortSpace.h"
#include "platform/PortAccess.h"

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define ZEN_HAVE_PORT_IO 1
#endif

namespace {
// Not owned here; Install(nullptr) returns to the machine space.
PortSpace *g_installed = nullptr;

MachinePortSpace &Machine()
{
    static MachinePortSpace machine;
    return machine;
}
} // namespace

// Two byte accesses, low port first: 0x34 at port and 0x12 at port+1 give 0x1234. At port 0xFFFF,
// port + 1 wraps to 0.
uint16_t PortSpace::InW(uint16_t port)
{
    const uint8_t low = In(port);
    const uint8_t high = In(uint16_t(port + 1));
    return uint16_t(low | (high << 8));
}

void PortSpace::OutW(uint16_t port, uint16_t value)
{
    Out(port, uint8_t(value & 0xFF));
    Out(uint16_t(port + 1), uint8_t(value >> 8));
}

PortSpace &PortSpace::Current() { return g_installed ? *g_installed : Machine(); }

void PortSpace::Install(PortSpace *space) { g_installed = space; }

SimulatedPortSpace::SimulatedPortSpace() { m_memory.fill(0xFF); }

// upper_bound finds the first mapping that starts after port, so only the one before it can
// contain port. For a device at 0x378 with count 8, port 0x37A has offset 2 < 8 and is found,
// while 0x380 has offset 8 and is not.
const std::pair<const uint16_t, SimulatedPortSpace::Mapping> *SimulatedPortSpace::Find(uint16_t port) const
{
    auto it = m_devices.upper_bound(port);
    if (it == m_devices.begin())
        return nullptr;
    --it;
    if (unsigned(port) - it->first < it->second.count)
        return &*it;
    return nullptr;
}

uint8_t SimulatedPortSpace::In(uint16_t port)
{
    if (const auto *m = Find(port))
        return m->second.device->Read(uint16_t(port - m->first));
    return m_memory[port];
}

void SimulatedPortSpace::Out(uint16_t port, uint8_t value)
{
    if (const auto *m = Find(port)) {
        m->second.device->Write(uint16_t(port - m->first), value);
        return;
    }
    m_memory[port] = value;
}

void SimulatedPortSpace::Attach(uint16_t first, uint16_t count, SimulatedPortDevice *device)
{
    if (count == 0 || !device)
        return;
    // A second attach at the same first port replaces the earlier mapping.
    m_devices[first] = {count, device};
}

void SimulatedPortSpace::Detach(SimulatedPortDevice *device)
{
    // Removes every mapping that points to the device.
    for (auto it = m_devices.begin(); it != m_devices.end();)
        it = it->second.device == device ? m_devices.erase(it) : std::next(it);
}

uint8_t MachinePortSpace::In(uint16_t port)
{
#ifdef ZEN_HAVE_PORT_IO
    if (PortAccess::Instance().IsGranted(port))
        return inb(port);
#endif
    return m_fallback.In(port);
}

void MachinePortSpace::Out(uint16_t port, uint8_t value)
{
#ifdef ZEN_HAVE_PORT_IO
    if (PortAccess::Instance().IsGranted(port)) {
        outb(value, port);
        return;
    }
#endif
    m_fallback.Out(port, value);
}

uint16_t MachinePortSpace::InW(uint16_t port)
{
#ifdef ZEN_HAVE_PORT_IO
    // A 16-bit hardware access needs both of its ports granted. Otherwise it is split into two
    // byte accesses, and each one checks its own port.
    if (PortAccess::Instance().IsGranted(port) && PortAccess::Instance().IsGranted(uint16_t(port + 1)))
        return inw(port);
#endif
    return PortSpace::InW(port);
}

void MachinePortSpace::OutW(uint16_t port, uint16_t value)
{
#ifdef ZEN_HAVE_PORT_IO
    if (PortAccess::Instance().IsGranted(port) && PortAccess::Instance().IsGranted(uint16_t(port + 1))) {
        outw(value, port);
        return;
    }
#endif
    PortSpace::OutW(port, value);
}
