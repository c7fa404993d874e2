/*
 * Reaches a UART's registers at base plus offset through the bus, so a shut bus reads them as 0xFF
 * and takes no writes.
 */
#include "hardware/cards/portio/UartRegisters.h"
#include "hardware/cards/portio/PortBus.h"

void TUartRegisters::SetModemControl(uint8_t value) { Write(kModemControl, value); }

uint8_t TUartRegisters::ModemStatus() { return Read(kModemStatus); }

// Read-modify-write: only the given bits change, and the rest of the line control register stays
// as it was read.
void TUartRegisters::LineControlOr(uint8_t bits) { Write(kLineControl, uint8_t(Read(kLineControl) | bits)); }

void TUartRegisters::LineControlAnd(uint8_t mask) { Write(kLineControl, uint8_t(Read(kLineControl) & mask)); }

void TUartRegisters::Write(uint16_t offset, uint8_t value) { m_bus.Out(uint16_t(m_base + offset), value); }

uint8_t TUartRegisters::Read(uint16_t offset) { return m_bus.In(uint16_t(m_base + offset)); }

void TUartRegisters::Pause()
{
    Read(kData);
    Read(kData);
}

void TUartRegisters::Change(uint16_t offset, uint8_t bit, bool on)
{
    const uint8_t value = Read(offset);
    Write(offset, on ? uint8_t(value | bit) : uint8_t(value & ~bit));
}
