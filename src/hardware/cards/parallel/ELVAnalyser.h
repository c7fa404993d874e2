#pragma once
#include "hardware/cards/parallel/LPTInterface.h"

class TELVAnalyserDOutPort;
class TELVAnalyserDInPort;

// The ELV Analyzer on the parallel port: twelve outputs latched in two
// bytes, twelve inputs selected one at a time and read on the ACK line.
// One step reads, the next writes.
class TELVAnalyser : public TLPTInterface {
public:
    TELVAnalyser();
    QString ClassName() const override { return QStringLiteral("TELVAnalyser"); }
    QString Praefix() const override { return QStringLiteral("Analyzer"); }
    QString BiboName() const override { return QStringLiteral("ELV-Analyzer"); }
    QString Beschriftung() const override { return QStringLiteral("ELV-Analyzer"); }

    void MachEsJetzt() override;
    // All outputs off once the port is reachable.
    void SimStart() override;
    // Latch and select lines back to rest (control = 4).
    void SimStop() override;
    void ResetPins() override;

    // false: the inputs are read next.
    bool WritesNext = false;

private:
    TELVAnalyserDOutPort &OutPort() const;
    TELVAnalyserDInPort &InPort() const;
};

class TELVAnalyserDOutPort : public TDOutPort {
public:
    explicit TELVAnalyserDOutPort(TPortBus &bus);
    void MachEsJetzt() override;
    // The latch sequence for `word`; its 1 ms wait is made on `waiter`.
    void Send(uint16_t word, TIOPort &waiter);

private:
    TPortBus &m_bus;
};

class TELVAnalyserDInPort : public TDInPort {
public:
    explicit TELVAnalyserDInPort(TPortBus &bus);
    void MachEsJetzt() override;
    // The select byte of input n (0 .. 11).
    static uint8_t SelectByte(int n);

private:
    TPortBus &m_bus;
};
