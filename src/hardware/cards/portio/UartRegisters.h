#pragma once
#include <cstdint>

class TPortBus;

// The registers of an 8250/16550-type UART that boxes on a COM port are
// clocked through: DTR (modem control bit 0) and RTS (bit 1) towards the
// box, CTS (modem status bit 4) and DSR (bit 5) from it, the break bit of
// the line control register. Line changes read the modem control register
// and write it back with the one bit changed.
class TUartRegisters {
public:
    static constexpr uint16_t kData = 0;
    static constexpr uint16_t kInterruptEnable = 1;
    static constexpr uint16_t kLineControl = 3;
    static constexpr uint16_t kModemControl = 4;
    static constexpr uint16_t kModemStatus = 6;
    static constexpr uint8_t kDtr = 0x01;
    static constexpr uint8_t kRts = 0x02;
    static constexpr uint8_t kCts = 0x10;
    static constexpr uint8_t kDsr = 0x20;
    static constexpr uint8_t kBreak = 0x40;
    static constexpr uint8_t kDivisorAccess = 0x80;

    TUartRegisters(TPortBus &bus, uint16_t base) : m_bus(bus), m_base(base) {}

    void SetDtr(bool on) { Change(kModemControl, kDtr, on); }
    void SetRts(bool on) { Change(kModemControl, kRts, on); }
    // The whole modem control register.
    void SetModemControl(uint8_t value);
    uint8_t ModemStatus();
    bool Cts() { return (ModemStatus() & kCts) != 0; }
    bool Dsr() { return (ModemStatus() & kDsr) != 0; }
    void LineControlOr(uint8_t bits);
    void LineControlAnd(uint8_t mask);
    void Write(uint16_t offset, uint8_t value);
    uint8_t Read(uint16_t offset);
    // Passes time: two reads of the data register, their values unused.
    void Pause();

private:
    void Change(uint16_t offset, uint8_t bit, bool on);
    TPortBus &m_bus;
    uint16_t m_base;
};
