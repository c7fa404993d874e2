#pragma once
#include "hardware/cards/uart_boxes/UartBox.h"

// SERAI 8-12: eight 12-bit channels, one converted per step; each
// conversion exchanges three bytes over RTS (data), DTR (clock) and CTS.
class TSerai812 : public TUartBox {
public:
    TSerai812();
    QString ClassName() const override { return QStringLiteral("TSerai812"); }
    QString Praefix() const override { return QStringLiteral("S812-"); }
    QString BiboName() const override { return QStringLiteral("SERAI 8-12"); }
    QString Beschriftung() const override { return QStringLiteral("SERAI 8-12"); }
};

class TSerai812AInPort : public TUartBoxPort {
public:
    explicit TSerai812AInPort(TPortBus &bus);
    void MachEsJetzt() override;
    // Break on, lines low.
    void SimStart() override;
    // The control byte that starts a conversion of channel 0 .. 7.
    static uint8_t ControlByte(int channel);

private:
    uint8_t Exchange(uint8_t out);
};

// SERAI 6-10: six 10-bit channels of their own ranges, at most one
// transfer per 3 ms and only while the box reports a result (DSR); each
// transfer addresses the next channel and brings the previous one's value.
class TSerai610 : public TUartBox {
public:
    TSerai610();
    QString ClassName() const override { return QStringLiteral("TSerai610"); }
    QString Praefix() const override { return QStringLiteral("S610-"); }
    QString BiboName() const override { return QStringLiteral("SERAI 6-10"); }
    QString Beschriftung() const override { return QStringLiteral("SERAI 6-10"); }
};

class TSerai610AInPort : public TUartBoxPort {
public:
    static constexpr uint32_t kThrottleMs = 3;

    explicit TSerai610AInPort(TPortBus &bus);
    void MachEsJetzt() override;
    // The UART programmed (9600 baud, 8 data bits, no parity), lines low,
    // break on.
    void SimStart() override;
};

// SERAI 1-8: one 8-bit channel read in every step.
class TSerai18 : public TUartBox {
public:
    TSerai18();
    QString ClassName() const override { return QStringLiteral("TSerai18"); }
    QString Praefix() const override { return QStringLiteral("SE-"); }
    QString BiboName() const override { return QStringLiteral("SERAI 1-8"); }
    QString Beschriftung() const override { return QString(); }
};

class TSerai18AInPort : public TUartBoxPort {
public:
    explicit TSerai18AInPort(TPortBus &bus);
    void MachEsJetzt() override;
    void SimStart() override;
};
