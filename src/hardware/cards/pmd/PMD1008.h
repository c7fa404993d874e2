#pragma once
#include "hardware/cards/pmd/PMDDevice.h"

class TPMD1008_AInPort;

// The analogue PMD modules: inputs single-ended or differential (the flag
// leads their record, so the inputs exist in the right number before the
// ports are read), analogue outputs, digital ports, counter and its reset.
class TPMDAnalogModule : public TPMDDevice {
public:
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void Configure() override;
    void ConfigurePin(TIOPort &port, int pin) override;

    // The input mode; builds the inputs, no library call.
    void SetDifferential(bool differential);
    bool Differential() const { return m_differential; }
    // The dialog's mode row changed: the inputs follow at once.
    void ModeChanged(int choice);

    static const QStringList &Ranges();

protected:
    void AddRows(PropertyDialog &dialog) override;
    void ApplyRows() override;

    TPMD1008_AInPort *m_inputs = nullptr;

private:
    bool m_differential = false;
    int32_t m_mode = 0;
};

// The PMD-1008: eight 12-bit inputs, two 10-bit outputs, four bit-port
// lines with their directions, ports A, B and C, counter.
class TPMD1008 : public TPMDAnalogModule {
public:
    TPMD1008();
    QString ClassName() const override { return QStringLiteral("TPMD1008"); }
    void MachEsJetzt() override;
    QString Praefix() const override;

private:
    static bool s_busy;
};

// The PMD-1208LS: inputs, two 10-bit outputs, ports A and B, counter.
class TPMD1208LS : public TPMDAnalogModule {
public:
    TPMD1208LS() : TPMD1208LS(QStringLiteral("PMD-1208LS"), false) {}
    QString ClassName() const override { return QStringLiteral("TPMD1208LS"); }
    void MachEsJetzt() override;
    QString Praefix() const override { return QStringLiteral("1208LS-"); }

protected:
    TPMD1208LS(const QString &name, bool twelveBitOutputs);
};

// The PMD-1208FS: as the LS with two 12-bit outputs of 0 .. 4.095 V.
class TPMD1208FS : public TPMD1208LS {
public:
    TPMD1208FS() : TPMD1208LS(QStringLiteral("PMD-1208FS"), true) {}
    QString ClassName() const override { return QStringLiteral("TPMD1208FS"); }
    QString Praefix() const override { return QStringLiteral("1208FS-"); }
};
