#pragma once
#include "hardware/cards/parallel/LPTInterface.h"

// The ELV CSI 7001 relay and opto card on the parallel port: eight relays
// on the data lines, eight opto inputs shifted in over the ACK status line,
// loaded and clocked by control bits 1 and 0.
class TCSI7001 : public TLPTInterface {
public:
    TCSI7001();
    QString ClassName() const override { return QStringLiteral("TCSI7001"); }
    QString Praefix() const override { return QStringLiteral("CSI"); }
    QString BiboName() const override { return QStringLiteral("ELV-CSI-7001"); }
    QString Beschriftung() const override { return QStringLiteral("ELV-CSI-7001"); }
};

class TCSI7001DOutPort : public TDOutPort {
public:
    explicit TCSI7001DOutPort(TPortBus &bus);
    void MachEsJetzt() override;
    void readFromStream(ValueReader &reader) override;

private:
    TPortBus &m_bus;
};

class TCSI7001DInPort : public TDInPort {
public:
    explicit TCSI7001DInPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    // Raises and lowers one control bit: set with `set`, cleared with `keep`.
    void Pulse(uint8_t set, uint8_t keep);
    TPortBus &m_bus;
};
