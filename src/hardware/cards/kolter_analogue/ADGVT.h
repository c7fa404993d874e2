#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/ConverterCycle.h"
#include "hardware/cards/portio/PortIODevice.h"

class TADGVTAInPort;

// Kolter's ADGVT 12/16 ISA card: a 16-channel converter with a serial
// result, read one channel at a time over the steps like the PCI card's,
// through two registers (base: channel and data, base + 1: control lines,
// each control value written six times).
class TADGVT : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 1;
    static constexpr uint16_t kDefaultAddress = 0x0300;

    TADGVT();
    QString ClassName() const override { return QStringLiteral("TADGVT"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void ResetPins() override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("ADGVT-"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rADGVT 12/16 (ISA)"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter - ADGVT 12/16 Bit"); }

    TADGVTAInPort &Converter() const;
    // The converter's range (see TADGVTAInPort::SetRange).
    void SetRange(int range);
    int32_t RangeItem = 2;
};

class TADGVTAInPort : public TConverterPort {
public:
    static constexpr int kRanges = 3;
    static constexpr int kDefaultRange = 2;

    explicit TADGVTAInPort(TPortBus &bus);
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    // 0: +/- 10/3 V, 1: +/- 5 V, 2: +/- 10 V (outside: 2).
    void SetRange(int range);
    int Range() const { return m_range; }
    static const QStringList &RangeTexts();

private:
    bool Ready() override;
    uint16_t Read() override;
    void Select(uint8_t channel) override;
    void Start() override;
    // The control value x, written six times to base + 1.
    void Control(uint8_t x);
    int m_range = kDefaultRange;
};
