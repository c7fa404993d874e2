#pragma once
#include <cstdint>

class TIOPort;
class TPrivateLineDevice;

// The line steps of the VModul boxes on the device's own COM handle. The
// waits run on the port that works the line, so the circuit keeps
// stepping and the busy port holds the device's transfers.
class TVModulLine {
public:
    enum class Kind { Rs232, Usb };

    TVModulLine(TPrivateLineDevice &device, Kind kind) : m_device(device), m_kind(kind) {}
    bool Usb() const { return m_kind == Kind::Usb; }

    // DTR on or off, then 1 ms.
    void DataBit(TIOPort &port, bool on);
    // RS232: break off, on, `ms`, off. USB: the I/O boxes break off and
    // write a 0 byte; the A/D boxes write a 0 byte and wait 2 ms.
    void Clock(TIOPort &port, double rs232Ms, bool adBox);
    // The pulses that bring a USB box to its start (blocking sleeps).
    void ResetPulses();

    TPrivateLineDevice &Device() { return m_device; }

private:
    TPrivateLineDevice &m_device;
    Kind m_kind;
};
