#pragma once
#include "hardware/IOPort.h"

// The ports of the PMD and RedLab modules. Each gets the board number as
// its base address and does nothing while the library is not loaded; to
// wait after a library call is a 2 ms Delay on the port, which keeps the
// circuit stepping.
class TPMDPort : public TIOPort {
public:
    QString ClassName() const override { return QStringLiteral("TPMDPort"); }

protected:
    static bool Loaded();
    int32_t Board() const { return BaseAddress; }
    void Wait() { Delay(2); }
};

// "/RES": the counter is reset on a falling edge (LOW at the start does not
// reset).
class TPMD1008_Control : public TPMDPort {
public:
    TPMD1008_Control();
    QString ClassName() const override { return QStringLiteral("TPMD1008_Control"); }
    void SimStart() override;
    void MachEsJetzt() override;

private:
    bool m_lastLow = true;
};
using TPMD1208LS_Control = TPMD1008_Control;
using TPMD1608_Control = TPMD1008_Control;
using TPMD1024_Control = TPMD1008_Control;

// "CNT": counter 1, read unsigned every step.
class TPMD1008_Counter : public TPMDPort {
public:
    TPMD1008_Counter();
    QString ClassName() const override { return QStringLiteral("TPMD1008_Counter"); }
    void MachEsJetzt() override;
};
using TPMD1208LS_Counter = TPMD1008_Counter;
using TPMD1608_Counter = TPMD1008_Counter;
using TPMD1024_Counter = TPMD1008_Counter;

// Digital port A or B: eight lines, all inputs or all outputs; an output
// port writes when its pattern changed (and once at every start).
class TPMDDigitalPort : public TPMDPort {
public:
    explicit TPMDDigitalPort(char letter);
    QString ClassName() const override { return QStringLiteral("TPMDDigitalPort"); }
    void SimStart() override;
    void MachEsJetzt() override;

    bool IsInput() const { return Direction == 1; }
    void SetInput(bool input) { SetDirection(input ? 1 : 0); }
    int32_t LibraryPort() const { return m_port; }

private:
    int32_t m_port;
    int32_t m_lastWritten = 0;
};
using TPMD1008_PortA = TPMDDigitalPort;
using TPMD1008_PortB = TPMDDigitalPort;
using TPMD1208LS_PortA = TPMDDigitalPort;
using TPMD1208LS_PortB = TPMDDigitalPort;
using TPMD1024_PortA = TPMDDigitalPort;
using TPMD1024_PortB = TPMDDigitalPort;

// Digital port C: its high and low nibbles are library ports of their own,
// each written when it changed.
class TPMDPortC : public TPMDDigitalPort {
public:
    TPMDPortC();
    QString ClassName() const override { return QStringLiteral("TPMDPortC"); }
    void SimStart() override;
    void MachEsJetzt() override;

private:
    int32_t m_lastHigh = 0;
    int32_t m_lastLow = 0;
};
using TPMD1008_PortC = TPMDPortC;
using TPMD1024_PortC = TPMDPortC;

// The analogue inputs of the PMD-1008 and PMD-1208: eight single-ended or
// four differential ones, 12 bits.
class TPMD1008_AInPort : public TPMDPort {
public:
    TPMD1008_AInPort();
    QString ClassName() const override { return QStringLiteral("TPMD1008_AInPort"); }
    void MachEsJetzt() override;
    // Rebuilds the pins when their number does not match.
    void SetDiffInputs(bool differential);
};
using TPMD1208LS_AInPort = TPMD1008_AInPort;

// The two analogue outputs, written every step.
class TPMD1008_AOutPort : public TPMDPort {
public:
    // 10 bits, 0 .. 5 V (code 101), or 12 bits, 0 .. 4.095 V (code 114).
    explicit TPMD1008_AOutPort(bool twelveBits = false);
    QString ClassName() const override { return QStringLiteral("TPMD1008_AOutPort"); }
    void MachEsJetzt() override;

private:
    int32_t m_range;
};
using TPMD1208LS_AOutPort = TPMD1008_AOutPort;
using TPMD1208FS_AOutPort = TPMD1008_AOutPort;

// PMD-1008: the four lines of the bit port, read every step.
class TPMD1008_IO_IN0bis3 : public TPMDPort {
public:
    TPMD1008_IO_IN0bis3();
    QString ClassName() const override { return QStringLiteral("TPMD1008_IO_IN0bis3"); }
    void MachEsJetzt() override;
};

// PMD-1008: the four lines written every step.
class TPMD1008_IO_OUT0bis3 : public TPMDPort {
public:
    TPMD1008_IO_OUT0bis3();
    QString ClassName() const override { return QStringLiteral("TPMD1008_IO_OUT0bis3"); }
    void MachEsJetzt() override;
};

// PMD-1008: the direction of each line (HIGH input, LOW output), sent when
// the pattern changed and only for lines whose direction changed.
class TPMD1008_DIR0bis3 : public TPMDPort {
public:
    TPMD1008_DIR0bis3();
    QString ClassName() const override { return QStringLiteral("TPMD1008_DIR0bis3"); }
    void MachEsJetzt() override;

private:
    int32_t m_lastMask = -1;
    bool m_output[4] = {false, false, false, false};
};
