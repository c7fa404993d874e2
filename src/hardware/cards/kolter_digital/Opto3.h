#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// Kolter's Opto-3 card: 16 opto outputs written as one word at base + 2,
// 16 opto inputs read as two bytes at base and base + 1 (an input is HIGH
// where its register bit is 0); each exchange first writes 0 to base + 4.
class TOpto3 : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 6;

    TOpto3();
    QString ClassName() const override { return QStringLiteral("TOpto3"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
    QString Praefix() const override { return QStringLiteral("Opto3-"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rOpto3"); }
    QString Beschriftung() const override { return QStringLiteral("Kolter - Opto3"); }
};

class TOpto3DOutPort : public TDOutPort {
public:
    explicit TOpto3DOutPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};

class TOpto3DInPort : public TDInPort {
public:
    explicit TOpto3DInPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};
