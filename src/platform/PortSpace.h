#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>

// The I/O port space that port devices read and write. On a machine the
// kernel has granted a range to (PortAccess), the processor's in/out
// instructions reach the hardware; every other port, and every port in tests,
// lands in a simulated space where fake devices can answer.
class PortSpace {
public:
    virtual ~PortSpace() = default;
    virtual uint8_t In(uint16_t port) = 0;
    virtual void Out(uint16_t port, uint8_t value) = 0;
    // Words are two bytes, the low one at `port`.
    virtual uint16_t InW(uint16_t port);
    virtual void OutW(uint16_t port, uint16_t value);

    // The space the drivers use: the machine's unless one was installed.
    static PortSpace &Current();
    // Installs a space (not owned); nullptr restores the machine's.
    static void Install(PortSpace *space);
};

// A fake device in the simulated space: it answers reads and takes writes
// at offsets from its first port.
class SimulatedPortDevice {
public:
    virtual ~SimulatedPortDevice() = default;
    virtual uint8_t Read(uint16_t offset) = 0;
    virtual void Write(uint16_t offset, uint8_t value) = 0;
};

// 64 Ki bytes of memory; ports without a device read back what was last
// written (0xFF before any write, like an open bus).
class SimulatedPortSpace : public PortSpace {
public:
    SimulatedPortSpace();
    uint8_t In(uint16_t port) override;
    void Out(uint16_t port, uint8_t value) override;

    // Ports first .. first + count - 1 go to `device` (not owned).
    void Attach(uint16_t first, uint16_t count, SimulatedPortDevice *device);
    void Detach(SimulatedPortDevice *device);

private:
    struct Mapping {
        uint16_t count;
        SimulatedPortDevice *device;
    };
    const std::pair<const uint16_t, Mapping> *Find(uint16_t port) const;

    std::array<uint8_t, 0x10000> m_memory;
    std::map<uint16_t, Mapping> m_devices;
};

// The machine: granted ports through the processor's instructions, the rest
// through the simulated space, so a machine without port rights still runs.
class MachinePortSpace final : public PortSpace {
public:
    uint8_t In(uint16_t port) override;
    void Out(uint16_t port, uint8_t value) override;
    uint16_t InW(uint16_t port) override;
    void OutW(uint16_t port, uint16_t value) override;
    SimulatedPortSpace &Fallback() { return m_fallback; }

private:
    SimulatedPortSpace m_fallback;
};
