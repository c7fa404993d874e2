#pragma once
#include "hardware/cards/bmc/MemModules.h"

// A port of the meM-PIO, an input or an output as the configuration byte
// says.
class TMEMPIOPort : public TBMCControlPort {
public:
    virtual void SetInput();
    virtual void SetOutput();
    bool IsInput() const { return Direction == 1; }
    // Its bit in the configuration byte (set: input).
    virtual uint8_t ConfigBit() const = 0;
    void SimStart() override;

protected:
    TMEMPIOPort(const QString &letter, const QString &bits, int first, int count, const char *directionProperty);
    void Rename();
    int32_t Board() const { return BaseAddress; }
    uint32_t m_lastWritten = 0;

private:
    QString m_letter, m_bits;
    int m_first;
    const char *m_directionProperty;
};

// Ports A and B (library ports 1 and 2).
class TMEMPIOPortAB : public TMEMPIOPort {
public:
    explicit TMEMPIOPortAB(char letter);
    QString ClassName() const override { return m_port == 1 ? QStringLiteral("TMEMPIOPortA") : QStringLiteral("TMEMPIOPortB"); }
    void MachEsJetzt() override;
    uint8_t ConfigBit() const override { return m_port == 1 ? 0x10 : 0x02; }

private:
    int m_port;
};
using TMEMPIOPortA = TMEMPIOPortAB;
using TMEMPIOPortB = TMEMPIOPortAB;

// Port C, bits 0 .. 3: as an output it keeps its nibble, which port C high
// sends.
class TMEMPIOPortCL : public TMEMPIOPort {
public:
    TMEMPIOPortCL();
    QString ClassName() const override { return QStringLiteral("TMEMPIOPortCL"); }
    void MachEsJetzt() override;
    uint8_t ConfigBit() const override { return 0x01; }

    uint32_t Nibble = 0;
};

// Port C, bits 4 .. 7: sends port 3 with the low nibble kept by port C low.
class TMEMPIOPortCH : public TMEMPIOPort {
public:
    explicit TMEMPIOPortCH(const TMEMPIOPortCL &low);
    QString ClassName() const override { return QStringLiteral("TMEMPIOPortCH"); }
    void MachEsJetzt() override;
    uint8_t ConfigBit() const override { return 0x08; }

private:
    const TMEMPIOPortCL &m_low;
};

// The BMC meM-PIO USB module (8255-like ports A, B, C low and C high).
class TBMCMEMPIO : public TBMCModule {
public:
    static constexpr const char *kControlClass = "{EF954698-F5A8-11D3-8314-00105A3831C1}";
    static constexpr uint8_t kDefaultConfiguration = 138;

    TBMCMEMPIO() : TBMCMEMPIO(QStringLiteral("BMC meM-PIO")) {}
    QString ClassName() const override { return QStringLiteral("TBMCMEMPIO"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void UpdatePorts() override;
    QString Praefix() const override { return QStringLiteral("meM-PIO-"); }
    QString BiboName() const override { return QStringLiteral("BMC\rmeM-PIO"); }
    BMCDeviceNames::Kind DeviceKind() const override { return BMCDeviceNames::Kind::MemPIO; }

    // The dialog's direction combos changed: the ports follow at once.
    void DirectionChanged();
    TMEMPIOPort &PioPort(int index) const { return static_cast<TMEMPIOPort &>(*Ports[size_t(index)]); }

    uint8_t Configuration = kDefaultConfiguration;

protected:
    explicit TBMCMEMPIO(const QString &name);
    int RefreshMethod() const override { return 15; }

private:
    int32_t m_directions[4] = {0, 0, 0, 0};
};

class TBMCUSBPIO : public TBMCMEMPIO {
public:
    TBMCUSBPIO() : TBMCMEMPIO(QStringLiteral("BMC USB-PIO")) {}
    QString ClassName() const override { return QStringLiteral("TBMCUSBPIO"); }
    QString Praefix() const override { return QStringLiteral("USB-PIO-"); }
    QString BiboName() const override { return QStringLiteral("BMC\rUSB-PIO"); }
    BMCDeviceNames::Kind DeviceKind() const override { return BMCDeviceNames::Kind::UsbPIO; }
};
