#pragma once
#include "hardware/cards/uart_boxes/UartBox.h"

// The ELV ADS12: eight 12-bit channels, all converted in every step. A
// command byte goes out on DTR clocked by RTS, the conversion takes 2 ms
// (the circuit keeps stepping), then 16 bits come in on CTS (inverted),
// clocked by RTS pulses of a microsecond; a 1 among the last four means no
// valid reading and shows as 10.0.
class TADS12 : public TUartBox {
public:
    TADS12();
    QString ClassName() const override { return QStringLiteral("TADS12"); }
    QString Praefix() const override { return QStringLiteral("ADS"); }
    QString BiboName() const override { return QStringLiteral("ELV - ADS12"); }
    QString Beschriftung() const override { return QStringLiteral("ELV - ADS12"); }
};

class TADS12AInPort : public TUartBoxPort {
public:
    static constexpr uint16_t kInvalid = 10000;

    explicit TADS12AInPort(TPortBus &bus);
    void MachEsJetzt() override;
    // The command byte of channel 0 .. 7.
    static uint8_t Command(int channel);

private:
    uint16_t Convert(int channel);
};
