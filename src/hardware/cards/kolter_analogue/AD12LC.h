#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/chip8255/Interface8255.h"
#include "hardware/cards/portio/ConverterCycle.h"
#include "hardware/cards/portio/PortIODevice.h"

class TAD12AInPort;
class TAD12DigitalPort;

// Kolter's AD12LC card: a 16-channel 12-bit converter, unipolar (0 .. 5 V)
// or bipolar (-2.5 .. 2.5 V), read one channel at a time over the steps,
// and eight digital lines on port A of an 8255-type chip, an input or an
// output. Every start and reset programs the chip.
class TAD12LC : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 7;
    static constexpr uint8_t kOutputControl = 0x88; // port A writes
    static constexpr uint8_t kInputControl = 0x98;  // port A reads

    TAD12LC();
    QString ClassName() const override { return QStringLiteral("TAD12LC"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void ResetPins() override;
    void SimStart() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    QString Praefix() const override { return QStringLiteral("AD12-"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rAD12LC"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter - AD12LC"); }

    TAD12AInPort &Converter() const;
    TAD12DigitalPort &Digital() const;

    int32_t ControlByte = kInputControl;
    int32_t AnalogItem = 0;  // 0 unipolar, 1 bipolar
    int32_t DigitalItem = 0; // 0 input, 1 output

private:
    QStringList m_directionList;
    QStringList m_polarityList;
};

class TAD12AInPort : public TConverterPort {
public:
    explicit TAD12AInPort(TPortBus &bus);
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    bool Unipolar = true;

private:
    bool Ready() override;
    uint16_t Read() override;
    void Select(uint8_t channel) override;
    void Start() override;
};

// Port A of the chip, named "IO-Port" in either direction, pins "P1" .. "P8".
class TAD12DigitalPort : public T8255PortA {
public:
    explicit TAD12DigitalPort(TPortBus &bus);

protected:
    void Rename(bool input) override;
};

namespace Io_ad12 {
// The converter's pins: 0 .. 5 V or -2.5 .. 2.5 V over raw 0 .. 4095.
void SetAInRange(TAD12AInPort &port, bool unipolar);
} // namespace Io_ad12
