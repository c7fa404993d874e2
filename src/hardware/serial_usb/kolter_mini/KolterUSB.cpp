/*
 * Drives the Kolter mini boxes by toggling the handshake lines of the shared serial port. The
 * interface serves one port per step, and each port clocks bits out on DTR or in from CTS, with
 * the TXD break state as the clock.
 */
#include "hardware/serial_usb/kolter_mini/KolterUSB.h"
#include "hardware/serial_usb/com_boxes/ResetPulses.h"

namespace {
// Length of each break pulse. A 16-bit write spends 16 × 6 = 96 ms on clocks plus the two 1 ms
// frame waits, 98 ms in all.
constexpr double kClockMs = 6;
constexpr double kFrameMs = 1;
} // namespace

TKolterUSBInterface::TKolterUSBInterface()
{
    Name = QStringLiteral("Kolter USB Interface");
    HelpNumber = 38000;
}

void TKolterUSBInterface::SetLineParams()
{
    TCate &comm = Comm();
    if (comm.Port() != 0)
        comm.SetPort(0);
    comm.SetBaudRate(14);
    comm.SetDatabits(TCustomComm::db7);
    comm.SetParity(TCustomComm::paNone);
    comm.SetStopbits(TCustomComm::sb1);
}

void TKolterUSBInterface::SimStart()
{
    // MachEsJetzt increments before use, so after a start the first step serves Ports[1], or
    // Ports[0] when there is a single port.
    m_poll = 0;
    TComByteBox::SimStart();
    SendResetPulses();
}

void TKolterUSBInterface::SendResetPulses() { ::SendResetPulses(*this); }

void TKolterUSBInterface::MachEsJetzt()
{
    if (Ports.empty())
        return;
    // Any busy port stops the whole step, so no port starts a transfer while another's waits are
    // still running.
    for (auto &port : Ports)
        if (port->Busy)
            return;
    m_poll = (m_poll + 1) % int(Ports.size());
    Ports[size_t(m_poll)]->MachEsJetzt();
}

void TKolterUSBPort::DataHigh() { m_owner.SetDtr(true); }

void TKolterUSBPort::DataLow() { m_owner.SetDtr(false); }

void TKolterUSBPort::ClockPulse()
{
    m_owner.SetBreak(false);
    m_owner.SetBreak(true);
    Delay(kClockMs);
    m_owner.SetBreak(false);
}

void TKolterUSBPort::WriteBits(uint16_t value, int lastBit)
{
    m_owner.SetRts(true);
    Delay(kFrameMs);
    for (int k = 0; k <= lastBit; ++k) {
        if ((value >> k) & 1u)
            DataHigh();
        else
            DataLow();
        ClockPulse();
    }
    m_owner.SetRts(false);
    Delay(kFrameMs);
}

uint16_t TKolterUSBPort::ReadBits(int lastBit)
{
    // This DTR pulse is the load strobe. Bit 0 is sampled before the first clock, so it must
    // already be on CTS after the strobe.
    DataHigh();
    DataLow();
    uint16_t result = 0;
    for (int k = 0; k <= lastBit; ++k) {
        if (m_owner.Cts())
            result = uint16_t(result | (1u << k));
        ClockPulse();
    }
    return result;
}
