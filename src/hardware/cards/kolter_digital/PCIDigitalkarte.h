#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// Kolter's digital PCI card in five assemblies (its type): relays, TTL or
// opto-coupled outputs written as one word at the base address, TTL or
// opto-coupled inputs read as two bytes at base + 4 and base + 5 (opto
// inputs read HIGH where their register bit is 0). The ports are those of
// the type; a new type replaces them.
class TPCIDigitalkarte : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 5;
    static constexpr int kTypes = 5;
    static constexpr int kDefaultType = 4;

    TPCIDigitalkarte();
    QString ClassName() const override { return QStringLiteral("TPCIDigitalkarte"); }
    TConnection Connection() const override { return TConnection::PCI; }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    QString Praefix() const override { return QStringLiteral("PCI-D-"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("Kolter PCI-Digital"); }

    // The ports of `type` (0 .. 4; any other number: the default type).
    void SetCardType(int type);
    int CardType() const { return m_type; }
    static const QStringList &TypeTexts();

    int32_t TypeItem = kDefaultType; // the dialog's choice

private:
    int m_type = kDefaultType;
};

// Relays or outputs written as one word at the port's address; the first
// pin in bit 0.
class TRel16Port : public TDOutPort {
public:
    explicit TRel16Port(TPortBus &bus);
    void MachEsJetzt() override;

protected:
    void MakePins(const QString &prefix, int first, int count, const QString &comment, int commentFirst);
    TPortBus &m_bus;
    uint16_t m_mask = 0xFFFF;
};

class TRel8Port : public TRel16Port {
public:
    explicit TRel8Port(TPortBus &bus);
};

class TTTL16OutPort : public TRel16Port {
public:
    explicit TTTL16OutPort(TPortBus &bus);
};

class TOpto16OutPort : public TRel16Port {
public:
    explicit TOpto16OutPort(TPortBus &bus);
};

// Sixteen inputs in the two bytes at base + 4 and base + 5.
class TTTL16InPort : public TDInPort {
public:
    explicit TTTL16InPort(TPortBus &bus);
    void MachEsJetzt() override;

protected:
    TPortBus &m_bus;
    bool m_inverted = false;
};

class TOpto16InPort : public TTTL16InPort {
public:
    explicit TOpto16InPort(TPortBus &bus);
};
