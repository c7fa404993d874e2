#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// The ELV ADA8 card: eight 8-bit outputs of 0 .. 2.55 V latched one channel
// in two steps, eight inputs converted all in every step with short busy
// waits. Both go through the card's control register at base + 3, whose
// byte the program keeps once for every ADA8 card.
class TADA8 : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 6;
    static constexpr uint16_t kDefaultAddress = 0x0300;

    TADA8();
    QString ClassName() const override { return QStringLiteral("TADA8"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("ADA8-"); }
    QString BiboName() const override { return QStringLiteral("ELV - ADA 8"); }
    QString Beschriftung() const override { return QStringLiteral("ELV - ADA 8"); }

    // The control byte all ADA8 cards share (0 at program start).
    static uint8_t &SharedControl();
};

class TADA8AOutPort : public TAOutPort {
public:
    explicit TADA8AOutPort(TPortBus &bus);
    void MachEsJetzt() override;
    void SimStart() override;
    uint8_t Channel = 0;
    bool Latched = false;

private:
    TPortBus &m_bus;
};

class TADA8AInPort : public TAInPort {
public:
    explicit TADA8AInPort(TPortBus &bus);
    void MachEsJetzt() override;
    void SimStart() override;
    uint8_t Channel = 0;

private:
    TPortBus &m_bus;
};
