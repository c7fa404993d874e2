#pragma once
#include "hardware/serial_usb/com_boxes/SerialBox.h"

// Kolter's mini USB boxes: a virtual COM port without a byte protocol. The
// driver clocks bits through the handshake lines of the shared port
// object: DTR carries data to the box, the break state of TXD is the
// clock, RTS frames a write, CTS carries data from the box. One port is
// served per step, in turn; the waits let the circuit keep stepping.
class TKolterUSBInterface : public TComByteBox {
public:
    TConnection Connection() const override { return TConnection::USB; }
    TKolterUSBInterface();
    void MachEsJetzt() override;
    void SimStart() override;
    // 256000 baud, 7 data bits, no parity, 1 stop bit; the port closes.
    void SetLineParams() override;
    // The pulses that bring the box to its start (blocking sleeps).
    void SendResetPulses();
    int PollIndex() const { return m_poll; }

private:
    int m_poll = 0;
};

// A port of a mini box and the bit-level protocol it speaks.
class TKolterUSBPort : public TSerialPort {
public:
    explicit TKolterUSBPort(TKolterUSBInterface &owner) : m_owner(owner) { SetDirection(1); }
    QString ClassName() const override { return QStringLiteral("TKolterUSBPort"); }
    // Bits 0 .. n of the value, least significant first, framed by RTS.
    void WriteBits(uint16_t value, int lastBit);
    // Bits 0 .. n from CTS after a load strobe; CTS is read before each clock.
    uint16_t ReadBits(int lastBit);
    void DataHigh();
    void DataLow();
    // Break off, on, 6 ms, off.
    void ClockPulse();

protected:
    bool Connected() { return m_owner.LineOpen(); }
    TKolterUSBInterface &m_owner;
};
