#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// A converter box on a COM port, clocked bit by bit through the modem lines
// of the port's UART, whose registers it reaches at the UART's base
// address (COM1 $03F8 at creation). The kernel's serial driver must let go
// of the UART first (see DEVELOPERS.md). One analogue input port; nothing
// beyond the framework's record.
class TUartBox : public TPortIODevice {
public:
    TConnection Connection() const override { return TConnection::COM; }
    static constexpr uint16_t kCom1 = 0x03F8;

    explicit TUartBox(uint16_t span);
    void getKonfigData() override;
    void ApplyKonfig() override;
};

// The box's input port: the channel counter and, for boxes that may not be
// asked more often, the tick count of their last transfer; both survive a
// stop and start.
class TUartBoxPort : public TAInPort {
public:
    explicit TUartBoxPort(TPortBus &bus);
    uint8_t Channel = 0;
    uint32_t LastTransfer = 0;

protected:
    // Whether `ms` milliseconds have passed since the last transfer; if so,
    // now is the last transfer.
    bool Throttle(uint32_t ms);
    // Pins "<prefix><first>" .. with comments "Kanal n" / "Channel n" / "Canal n".
    void AddChannels(const QString &prefix, int first, int count, long double upper, uint16_t rawMax, bool scalable);
    TPortBus &m_bus;
};
