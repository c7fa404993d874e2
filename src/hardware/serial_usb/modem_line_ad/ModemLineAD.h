#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/serai_lines/SeraiApi.h"

// ELV's converters that hang on a COM port's modem lines without using
// its data stream: the ADS12 (8 channels of 12 bits; RTS clock, DTR data
// out, break off during a transfer, CTS data in, inverted) and a 24-bit
// converter around an LTC 2400 (break on, RTS starts a reading, DTR clock,
// CTS data in).
class TADS12_API : public TLineConverter {
public:
    TADS12_API();
    QString ClassName() const override { return QStringLiteral("TADS12_API"); }
    QString Praefix() const override { return QStringLiteral("ADS"); }
    QString BiboName() const override { return QStringLiteral("ELV - ADS12"); }
    QString Beschriftung() const override { return QStringLiteral("ELV - ADS12"); }
};

class TLTC2400 : public TLineConverter {
public:
    TLTC2400();
    QString ClassName() const override { return QStringLiteral("TLTC2400"); }
    QString Praefix() const override { return QStringLiteral("LTC-"); }
    QString BiboName() const override { return QStringLiteral("ELV-24Bit-AD\r(LTC 2400)"); }
    QString Beschriftung() const override { return QString(); }
};

// Every step converts all eight channels, going on where the last step
// stopped; a reading whose trailing bits are not 0 shows 10 V.
class TADS12_APIAInPort : public TLineConverterPort {
public:
    static constexpr uint16_t kInvalid = 10000;
    explicit TADS12_APIAInPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("TADS12_APIAInPort"); }
    void MachEsJetzt() override;
    static uint8_t ControlByte(int channel);
    void Select(int channel);
    uint16_t Read();
};

class TLTC2400AInPort : public TLineConverterPort {
public:
    explicit TLTC2400AInPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("TLTC2400AInPort"); }
    void SimStart() override;
    void MachEsJetzt() override;
    // The signed reading of 32 bits (the first one first): bit 3 the sign,
    // bit 4 over range, bits 5 .. 32 the value; full scale is 268435455.
    static int64_t Reading(uint32_t bits);
};
