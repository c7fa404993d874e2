#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/cards/portio/PortIODevice.h"

// The bare PC parallel port: the data lines and three control lines as
// outputs, five status lines as inputs. At $378, $278 and $3BC it reaches
// the port through ppdev when the user may claim it, else through the I/O
// ports. The base of the ELV devices that plug into the port.
class TLPTInterface : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 3;
    static constexpr int kHelpNumber = 18750;

    TLPTInterface();
    QString ClassName() const override { return QStringLiteral("TLPTInterface"); }
    TConnection Connection() const override { return TConnection::LPT; }
    void getKonfigData() override;
    void ApplyKonfig() override;
    // "keine" below 255, "LPT 1" at $0378, "LPT 2" at $0278; no line at any
    // other address.
    void UpdateInfo() override;
    QString Praefix() const override { return QStringLiteral("LPT"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return BiboName(); }
};

// D0 .. D7 to the data register; AF, IT, SLI to control bits 1, 2, 3 (AF and
// SLI inverted), the upper four control bits kept as read, bit 0 written 0.
class TLPTInterfaceDOutPort : public TDOutPort {
public:
    explicit TLPTInterfaceDOutPort(TPortBus &bus);
    void MachEsJetzt() override;
    // Older records carried a pin "STR"; it goes.
    void readFromStream(ValueReader &reader) override;

private:
    TPortBus &m_bus;
};

// ERR, SLT, PE, ACK, BSY from status bits 3 .. 7 (BSY inverted).
class TLPTInterfaceDInPort : public TDInPort {
public:
    explicit TLPTInterfaceDInPort(TPortBus &bus);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
};

// Frees every pin of the port named `name` (older records' pins).
void DropPinsNamed(TIOPort &port, const QString &name);
