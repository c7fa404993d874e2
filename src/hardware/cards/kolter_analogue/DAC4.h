#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// Kolter's DAC-4 ISA card at its fixed address $0300: four 12-bit outputs
// of -10 .. 10 V written as words at base + 2 i, taken over by a read of the
// base. It has nothing to set: its dialog is an information box.
class TDAC4 : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 8;
    static constexpr uint16_t kAddress = 0x0300;

    TDAC4();
    QString ClassName() const override { return QStringLiteral("TDAC4"); }
    int ShowKonfigDialog() override;
    void ApplyKonfig() override;
    void SimStart() override;
    void readFromStream(ValueReader &reader) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("DAC4-"); }
    QString BiboName() const override { return QStringLiteral("Kolter\rDAC-4"); }
    QString Beschriftung() const override { return QStringLiteral("DAC-4"); }

    // The lines of the information box in the current language.
    static QString InformationText();
};

class TDAC4AOutPort : public TAOutPort {
public:
    explicit TDAC4AOutPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};
