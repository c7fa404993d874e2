#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// Kolter's PCI-DAC 416/412: four 16-bit outputs of 2.5, 5 or 10 V,
// unipolar or bipolar, written as words at base + 4 i and taken over by a
// write to base + 56, and two digital outputs at base + 60.
class TDAC416 : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 80;

    class TDAOutPort;
    class TDigitalOutPort;

    TDAC416();
    QString ClassName() const override { return QStringLiteral("TDAC416"); }
    TConnection Connection() const override { return TConnection::PCI; }
    void getKonfigData() override;
    void ApplyKonfig() override;
    QString Praefix() const override { return QStringLiteral("DA"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rPCI-DAC 416/412"); }
    QString Beschriftung() const override { return QStringLiteral("PCI-DAC 416/412"); }

    TDAOutPort &Outputs() const;
    // The outputs' range (see TDAOutPort::SetRange).
    void SetRange(int range, bool unipolar);
    int32_t RangeItem = 0;
    int32_t ModeItem = 1; // 0 unipolar, 1 bipolar

private:
    QStringList m_modeList;
};

// "DA1" .. "DA4", configurable, raw 0 .. 65535.
class TDAC416::TDAOutPort : public TAOutPort {
public:
    static constexpr int kRanges = 3;

    explicit TDAOutPort(TPortBus &bus);
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    // Range 0: 2.5 V, 1: 5 V, 2: 10 V (outside: 0); from 0 when unipolar,
    // else from minus the upper value.
    void SetRange(int range, bool unipolar);
    int Range() const { return m_range; }
    bool Unipolar() const { return m_unipolar; }
    static const QStringList &RangeTexts();

private:
    TPortBus &m_bus;
    int m_range = 0;
    bool m_unipolar = false;
};

// "D0" and "D1" in bits 0 and 1 of base + 60.
class TDAC416::TDigitalOutPort : public TDOutPort {
public:
    explicit TDigitalOutPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};
