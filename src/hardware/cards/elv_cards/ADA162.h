#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

class TADA162AInPort;

// The ELV ADA16-2 card: eight 12-bit outputs of -2 .. 2 V refreshed one
// channel per step, eight inputs of 0 .. 2 V converted at a chosen
// resolution in the background of the steps (start, wait, poll the status
// byte, read, start the next channel).
class TADA162 : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 6;
    static constexpr uint16_t kDefaultAddress = 0x0300;

    TADA162();
    QString ClassName() const override { return QStringLiteral("TADA162"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("ADA16-"); }
    QString BiboName() const override { return QStringLiteral("ELV ADA 16-2"); }
    QString Beschriftung() const override { return QStringLiteral("ELV ADA 16-2"); }

    TADA162AInPort &Inputs() const;
    // The inputs' resolution (see TADA162AInPort::SetResolution).
    void SetResolution(int index);
    int32_t ResolutionItem = 0;
};

class TADA162AOutPort : public TAOutPort {
public:
    explicit TADA162AOutPort(TPortBus &bus);
    void MachEsJetzt() override;
    void SimStart() override;
    uint8_t Channel = 0;

private:
    TPortBus &m_bus;
};

class TADA162AInPort : public TAInPort {
public:
    static constexpr int kResolutions = 8;

    explicit TADA162AInPort(TPortBus &bus);
    void MachEsJetzt() override;
    void SimStart() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    // 0: 16 bit .. 7: 9 bit; the pins' raw maximum follows (outside: 0).
    void SetResolution(int index);
    int Resolution() const { return m_resolution; }
    static const QStringList &ResolutionTexts();

    uint8_t Channel = 0;
    uint8_t Status = 0;
    bool Started = false;

private:
    uint8_t StartCode() const { return uint8_t(m_resolution * 16 + Channel); }
    TPortBus &m_bus;
    int m_resolution = 0;
};
