#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// The ELV PIO32 card: 32 outputs written as two words at base and base + 2,
// 32 inputs read as four bytes at base .. base + 3; pins named after their
// connector ("1A1": socket 1, output at pin 1).
class TPIO32 : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 4;

    TPIO32();
    QString ClassName() const override { return QStringLiteral("TPIO32"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
    // One line per register: the name and "$" with its address; below 255
    // one line ": keine".
    void UpdateInfo() override;
    QString Praefix() const override { return QStringLiteral("PIO-"); }
    QString BiboName() const override { return QStringLiteral("ELV-PIO-32"); }
    QString Beschriftung() const override { return QStringLiteral("ELV-PIO-32"); }
};

class TPIO32DOutPort : public TDOutPort {
public:
    explicit TPIO32DOutPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};

class TPIO32DInPort : public TDInPort {
public:
    explicit TPIO32DInPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};
