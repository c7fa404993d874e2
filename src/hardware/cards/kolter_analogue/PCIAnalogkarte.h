#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/ConverterCycle.h"
#include "hardware/cards/portio/PortIODevice.h"

// Kolter's analogue PCI card in four types: a 16-channel converter read one
// channel at a time over the steps (select, settle, start, poll, read),
// four 12-bit outputs of -10 .. 10 V, one digital line each way. The input
// range is set on the card by jumpers and chosen here to match.
class TPCIAnalogkarte : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 60;
    static constexpr int kTypes = 4;
    static constexpr int kDefaultType = 1;
    static constexpr int kRanges = 6;
    static constexpr int kDacOnly = 2; // the type without a converter

    class TDAOutPort;
    class TDigitalOutPort;

    TPCIAnalogkarte();
    QString ClassName() const override { return QStringLiteral("TPCIAnalogkarte"); }
    TConnection Connection() const override { return TConnection::PCI; }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    QString Praefix() const override { return QStringLiteral("PCI-A-"); }
    QString BiboName() const override;
    QString Beschriftung() const override;

    // The ports of `type` (outside 0 .. 3: the default type), the stored
    // range applied to a converter.
    void SetCardType(int type);
    int CardType() const { return m_type; }
    // The input range of the converter's pins (outside 0 .. 5: item 0).
    void SetInputRange(int range);
    int InputRange() const { return m_range; }
    static const QStringList &TypeTexts();
    static const QStringList &RangeTexts();

    int32_t TypeItem = kDefaultType;
    int32_t RangeItem = 0;

private:
    void ApplyRange();
    int m_type = kDefaultType;
    int m_range = 0;
};

// The 16 converter channels "A0" .. "A15", raw 0 .. 65535.
class TADInPort : public TConverterPort {
public:
    TADInPort(TPortBus &bus, double settleMs);

private:
    bool Ready() override;
    uint16_t Read() override;
    void Select(uint8_t channel) override;
    void Start() override;
};

// "DAA" .. "DAD": low byte at base + 32 + 8 i, high byte at base + 36 + 8 i.
class TPCIAnalogkarte::TDAOutPort : public TAOutPort {
public:
    explicit TDAOutPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};

// "DO" at base + 16.
class TPCIAnalogkarte::TDigitalOutPort : public TDOutPort {
public:
    explicit TDigitalOutPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};

// "DI" from bit 1 of base + 17.
class TDigitalInPort : public TDInPort {
public:
    explicit TDigitalInPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};
