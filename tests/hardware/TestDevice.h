#pragma once
// A device for the tests: a digital output port of three lines, an analogue
// output with a 10-bit converter, a digital input port of two lines and an
// analogue input of 0 .. 10 V in 12 bits. Its "hardware" is a loop-back:
// each step, the inputs read back what the outputs wrote (DI0 = DO0 and DO1,
// DI1 = DO2; the analogue input reads the raw output value scaled).
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"

namespace hwtest {

struct LoopBack {
    uint32_t digitalOut = 0;
    int analogueRaw = 0;
    int exchanges = 0;
    double delayMs = 0; // the output port waits this long in each exchange
};

class TLoopOutPort : public TIOPort {
public:
    explicit TLoopOutPort(LoopBack &hw) : m_hw(hw)
    {
        Name = QStringLiteral("Out");
        AddPin(QStringLiteral("Bit 0"), QStringLiteral("DO0"), 0, 5, false);
        AddPin(QStringLiteral("Bit 1"), QStringLiteral("DO1"), 0, 5, false);
        AddPin(QStringLiteral("Bit 2"), QStringLiteral("$TXT"), 0, 5, false);
        SetDirection(0);
    }
    QString ClassName() const override { return QStringLiteral("TLoopOutPort"); }
    void MachEsJetzt() override
    {
        ++m_hw.exchanges;
        m_hw.digitalOut = PinsToDWord();
        if (m_hw.delayMs != 0)
            Delay(m_hw.delayMs);
    }

private:
    LoopBack &m_hw;
};

class TLoopAOutPort : public TAOutPort {
public:
    explicit TLoopAOutPort(LoopBack &hw) : m_hw(hw)
    {
        TPin &pin = AddPin(QStringLiteral("Channel 0"), QStringLiteral("AO0"), 0, 10, true);
        pin.RawMax = 1023;
        SetDirection(0);
    }
    void MachEsJetzt() override { m_hw.analogueRaw = Pin(0).GetRaw(); }

private:
    LoopBack &m_hw;
};

class TLoopInPort : public TIOPort {
public:
    explicit TLoopInPort(LoopBack &hw) : m_hw(hw)
    {
        Name = QStringLiteral("In");
        AddPin(QStringLiteral("Both"), QStringLiteral("DI0"), 0, 5, false);
        AddPin(QStringLiteral("Third"), QStringLiteral("DI1"), 0, 5, false);
        SetDirection(1);
    }
    QString ClassName() const override { return QStringLiteral("TLoopInPort"); }
    void MachEsJetzt() override
    {
        const uint32_t m = m_hw.digitalOut;
        SetPinsFromDWord(((m & 3u) == 3u ? 1u : 0u) | ((m >> 2) & 1u) << 1);
    }

private:
    LoopBack &m_hw;
};

class TLoopAInPort : public TAInPort {
public:
    explicit TLoopAInPort(LoopBack &hw) : m_hw(hw)
    {
        TPin &pin = AddPin(QStringLiteral("Channel 0"), QStringLiteral("AI0"), 0, 10, true);
        pin.RawMax = 4095;
        SetDirection(1);
    }
    void MachEsJetzt() override { Pin(0).SetRaw(uint16_t(m_hw.analogueRaw * 4)); }

private:
    LoopBack &m_hw;
};

class TLoopDevice : public TIOInterface {
public:
    TLoopDevice()
    {
        Name = QStringLiteral("Loop");
        AddPort(std::make_unique<TLoopOutPort>(hw));
        AddPort(std::make_unique<TLoopInPort>(hw));
        AddPort(std::make_unique<TLoopAOutPort>(hw));
        AddPort(std::make_unique<TLoopAInPort>(hw));
        HelpNumber = 4711;
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TLoopDevice"); }
    // Drivers rebuild their list after reading their dialog back.
    void ApplyKonfig() override
    {
        TIOInterface::ApplyKonfig();
        RebuildPinList();
    }
    QString Praefix() const override { return QStringLiteral("LOOPDEVICE_X"); }
    QString Beschriftung() const override { return QStringLiteral("Loop"); }
    QString BiboName() const override { return QStringLiteral("Loop device"); }

    LoopBack hw;
};

// Registers the loop device for the lifetime of the guard.
class ScopedLoopDevice {
public:
    explicit ScopedLoopDevice(const QString &name = QStringLiteral("TLoopDevice"));
    ~ScopedLoopDevice();

private:
    QString m_name;
};

} // namespace hwtest
