#pragma once
#include <cstdint>
#include <memory>

class ParportLink;

// The registers of one port-I/O device for one run. The device opens its
// bus at start for its address range, base .. base + span:
// - below address 255 there is no device, and nothing is asked or touched;
// - a classic parallel-port address may go through the kernel's ppdev
//   driver when the user may claim the port;
// - otherwise the kernel is asked for the range; a refusal (reported to the
//   user by the port-access layer) leaves the bus shut for the run.
// A shut bus never reaches a port: reads give $FF, writes go nowhere. An open
// bus reaches only the ports of its range.
class TPortBus {
public:
    static constexpr uint16_t kLowestAddress = 255;
    enum class Route { Shut, Ports, Parport };

    TPortBus();
    ~TPortBus();
    TPortBus(const TPortBus &) = delete;
    TPortBus &operator=(const TPortBus &) = delete;

    // Opens base .. base + span; false when the bus stays shut.
    bool Open(uint16_t base, uint16_t span, bool parallelPort);
    void Close();
    bool IsOpen() const { return m_route != Route::Shut; }
    Route CurrentRoute() const { return m_route; }
    uint16_t Base() const { return m_first; }

    uint8_t In(uint16_t port);
    void Out(uint16_t port, uint8_t value);
    // Words: the low byte at `port`.
    uint16_t InW(uint16_t port);
    void OutW(uint16_t port, uint16_t value);

private:
    bool Covers(uint16_t port, unsigned width = 1) const;

    Route m_route = Route::Shut;
    uint16_t m_first = 0;
    uint16_t m_last = 0;
    std::unique_ptr<ParportLink> m_parport;
};
