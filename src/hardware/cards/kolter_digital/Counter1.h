#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// Kolter's PCI counter card: three 24-bit counters with a sign register
// each (counter i at base + 32 * i) and three digital outputs at
// base + 252; the oscillator is chosen at base + 248. Every start and reset
// programs the oscillator and clears the counters. The counter pins carry
// counts, not voltages.
class TCounter1 : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 255;
    static constexpr uint16_t kDefaultAddress = 0xC000;
    static constexpr int kOscillators = 3;
    static constexpr int kDefaultOscillator = 2;

    TCounter1();
    QString ClassName() const override { return QStringLiteral("TCounter1"); }
    TConnection Connection() const override { return TConnection::PCI; }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void ResetPins() override;
    void SimStart() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    QString Praefix() const override { return QStringLiteral("CNT"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rPCI-Counter"); }
    QString Beschriftung() const override { return QStringLiteral("CNT"); }

    // 0 external, 1 4 MHz, 2 20 MHz; a stored number outside them is 20 MHz.
    int32_t Oscillator = kDefaultOscillator;
};

class TCounter1CounterPort : public TDInPort {
public:
    explicit TCounter1CounterPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};

class TCounter1DigitalPort : public TDOutPort {
public:
    explicit TCounter1DigitalPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};
