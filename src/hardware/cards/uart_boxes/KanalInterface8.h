#pragma once
#include "hardware/cards/uart_boxes/UartBox.h"

// Conrad's 8-channel A/D interface: 12-bit channels, at most one transfer
// per 3 ms; a transfer clocks a 12-bit command for the next channel out on
// RTS (clock DTR) and the previous channel's value in on CTS (inverted).
// Every modem control write is made ten times, which sets the bit time.
class T8KanalInterface : public TUartBox {
public:
    T8KanalInterface();
    QString ClassName() const override { return QStringLiteral("T8KanalInterface"); }
    QString Praefix() const override { return QStringLiteral("C8K"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("Conrad-8"); }
};

class T8KanalInterfaceAInPort : public TUartBoxPort {
public:
    static constexpr uint32_t kThrottleMs = 3;
    static constexpr int kRepeats = 10;

    explicit T8KanalInterfaceAInPort(TPortBus &bus);
    void MachEsJetzt() override;
    // The command of channel 0 .. 7, sent from its last character.
    static QString Command(int channel);

private:
    void SetLine(uint8_t bit, bool on);
};
