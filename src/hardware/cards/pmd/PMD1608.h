#pragma once
#include "hardware/cards/pmd/PMDDevice.h"
#include "hardware/cards/pmd/PMDPorts.h"

// PMD-1608FS: eight 16-bit inputs with a range each.
class TPMD1608_AInPort : public TPMDPort {
public:
    TPMD1608_AInPort();
    QString ClassName() const override { return QStringLiteral("TPMD1608_AInPort"); }
    void MachEsJetzt() override;
};

// Eight lines of the bit port, each an input or an output (chosen in its
// pin dialog); the directions reach the module with SetConfig.
class TPMDBitLines : public TPMDPort {
public:
    TPMDBitLines(const QString &name, const QString &commentPrefix, const QString &namePrefix);
    QString ClassName() const override { return QStringLiteral("TPMDBitLines"); }
    // Sends every line's direction to the module.
    void SetConfig();

protected:
    // Reads the inputs and writes the outputs: in every step or only when a
    // line's level changed; with a wait after each line or one at the end.
    void Exchange(bool onlyChanges, bool waitEachLine);
};

// PMD-1608FS: outputs are written every step, each line followed by a wait.
class TPMD1608_DPort : public TPMDBitLines {
public:
    TPMD1608_DPort();
    QString ClassName() const override { return QStringLiteral("TPMD1608_DPort"); }
    void MachEsJetzt() override { Exchange(false, true); }
};

// The PMD-1608FS: analogue inputs, counter with its reset, eight lines.
class TPMD1608 : public TPMDDevice {
public:
    TPMD1608();
    QString ClassName() const override { return QStringLiteral("TPMD1608"); }
    void MachEsJetzt() override;
    void Configure() override;
    void ConfigurePin(TIOPort &port, int pin) override;
    QString Praefix() const override { return QStringLiteral("1608FS-"); }

    static const QStringList &Ranges();
};

// The PMD-1024: digital ports A, B and C, counter with its reset.
class TPMD1024 : public TPMDDevice {
public:
    TPMD1024();
    QString ClassName() const override { return QStringLiteral("TPMD1024"); }
    void MachEsJetzt() override;
    void Configure() override;
    QString Praefix() const override { return QStringLiteral("1024-"); }
};

// RedLab TEMP / TC: eight temperature inputs and the two cold junctions,
// read at most once a second.
class TPMD_Temp_Temp : public TPMDPort {
public:
    static constexpr uint32_t kReadingMs = 1000;
    TPMD_Temp_Temp();
    QString ClassName() const override { return QStringLiteral("TPMD_Temp_Temp"); }
    void SimStart() override;
    void MachEsJetzt() override;

private:
    uint32_t m_lastReading = 0;
};

// RedLab TEMP / TC: an output is written when its level changed (and once
// at every start); one wait after all lines.
class TPMD_Temp_PortA : public TPMDBitLines {
public:
    TPMD_Temp_PortA();
    QString ClassName() const override { return QStringLiteral("TPMD_Temp_PortA"); }
    void SimStart() override;
    void MachEsJetzt() override { Exchange(true, false); }
};

class TPMD_Temp : public TPMDDevice {
public:
    TPMD_Temp();
    QString ClassName() const override { return QStringLiteral("TPMD_Temp"); }
    void Configure() override;
    void ConfigurePin(TIOPort &port, int pin) override;
    QString Praefix() const override { return QStringLiteral("RLTEMP-"); }
};
