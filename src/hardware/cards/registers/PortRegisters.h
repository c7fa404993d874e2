#pragma once
#include "hardware/cards/portio/ClockEdge.h"
#include "hardware/cards/portio/PortIODevice.h"

// One I/O register of 8 or 16 bits at an address the user types, read or
// written once after each falling edge of the component's clock input.
// The clock input comes after the data inputs (a write register's data
// pins, none for a read register); it belongs to no port and has no pin, so
// the device-read data pins stay outputs 0 .. 7 (or 15).
class TPortRegister : public TPortIODevice {
public:
    static constexpr int kHelpNumber = 42000;

    TPortRegister(int bits, bool reads);

    void getKonfigData() override;
    void ApplyKonfig() override;
    QString GetInputPinName(int n) const override;
    // A read register's outputs are its data pins, whatever the input count
    // (which counts the clock while the host names its inputs).
    Extended GetOutputValue(int index) const override;
    QString GetOutputText(int index) const override;
    int64_t GetOutputTime(int index) const override;
    QString GetOutputPinName(int n) const override;
    QString GetOutputComment(int n) const override;
    void SetPinValue(int index, Extended value) override;
    void MachEsJetzt() override;
    void SimStart() override;
    void readFromStream(ValueReader &reader) override;
    // The host names the clock input as well.
    void BeforeNamingInputs() override;

    // The flat input index of the clock.
    int ClockIndex() const { return m_reads ? 0 : m_bits; }
    bool TransferRequested() const { return m_requested; }

private:
    const TIOPort &Data() const { return *Ports.front(); }
    int m_bits;
    bool m_reads;
    TFallingEdge m_clock;
    bool m_requested = false;
};

class TrPort : public TPortRegister {
public:
    TrPort();
    QString ClassName() const override { return QStringLiteral("TrPort"); }
    QString Praefix() const override { return QStringLiteral("RPort8-"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return BiboName(); }
};

class TwPort : public TPortRegister {
public:
    TwPort();
    QString ClassName() const override { return QStringLiteral("TwPort"); }
    QString Praefix() const override { return QStringLiteral("WPort8-"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return BiboName(); }
};

class TrPort16 : public TPortRegister {
public:
    TrPort16();
    QString ClassName() const override { return QStringLiteral("TrPort16"); }
    QString Praefix() const override { return QStringLiteral("RPort16-"); }
    QString BiboName() const override;
    QString Beschriftung() const override;
};

class TwPort16 : public TPortRegister {
public:
    TwPort16();
    QString ClassName() const override { return QStringLiteral("TwPort16"); }
    QString Praefix() const override { return QStringLiteral("WPort16-"); }
    QString BiboName() const override;
    QString Beschriftung() const override;
};

// The data pins "D0" .. of a register, read from it or written to it.
class TRegisterDataPort : public TIOPort {
public:
    TRegisterDataPort(TPortBus &bus, int bits, bool reads, const QString &commentPrefix);
    void MachEsJetzt() override;

private:
    TPortBus &m_bus;
    int m_bits;
};
