#pragma once
#include "hardware/cards/labjack/LabJackDevice.h"

// The analogue inputs AI0 .. AI13 of the UE9.
class TLabJack_UE9AINPort : public TLJPort {
public:
    TLabJack_UE9AINPort();
    QString ClassName() const override { return QStringLiteral("TLabJack_UE9AINPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void QueueRequests() override;

    // Pin settings: polarity (spare byte 2, 1 bipolar) and range index
    // (spare Integer 2: 5, 2.5, 1.25, 0.625 V).
    static bool Bipolar(const TPin &pin);
    static int32_t RangeIndex(const TPin &pin);
};

// The digital lines of one port (F, E, C or M); a pin fed by the circuit is
// an output, one read from the device an input.
class TLJDigitalPort : public TLJPort {
public:
    explicit TLJDigitalPort(char letter);
    QString ClassName() const override { return QStringLiteral("TLJDigitalPort"); }
    void MachEsJetzt() override;
    void QueueRequests() override;

    void Setup(char letter);
    int32_t Channel(int pin) const { return m_firstChannel + pin; }

protected:
    TLJDigitalPort() = default;

private:
    int32_t m_firstChannel = 0;
};

// The two DACs DA0 and DA1.
class TLabJack_UE9AOutPort : public TLJDigitalPort {
public:
    TLabJack_UE9AOutPort();
    QString ClassName() const override { return QStringLiteral("TLabJack_UE9AOutPort"); }
    void MachEsJetzt() override {}
    void SimStart() override;
    void QueueRequests() override;
};

// Counters and timers of the timer/counter variant.
class TLabJack_UE9CounterTimerPort : public TLJPort {
public:
    TLabJack_UE9CounterTimerPort();
    QString ClassName() const override { return QStringLiteral("TLabJack_UE9CounterTimerPort"); }
    void MachEsJetzt() override {}

    enum { CNT0, CNT1, RST0, RST1, TR0 = 4, TV0 = 10 };
};

// The LabJack UE9 on USB or Ethernet through the UD library: 14 analogue
// inputs, two DACs, 23 digital lines.
class TLabJack_UE9 : public TLabJackUDDevice {
public:
    static constexpr int kRecordVersion = 2;

    TLabJack_UE9();
    QString ClassName() const override { return QStringLiteral("TLabJack_UE9"); }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    QString Praefix() const override { return QStringLiteral("UE9"); }
    QString BiboName() const override { return QStringLiteral("LabJack UE9"); }
    QString Beschriftung() const override { return QStringLiteral("LabJack UE9"); }

    void ConfigurePin(TIOPort &port, int pin);

    static const QStringList &Ranges();

protected:
    // The counter/timer port of the variant; nullptr in the base.
    TLabJack_UE9CounterTimerPort *CounterTimers() const;
    void WriteTimerSettings(ValueWriter &writer);
    void ReadTimerSettings(ValueReader &reader);

private:
    void MarkTakenLines();
};

// The UE9 with up to six timers and two counters; the lines of ports E, C
// and M are outputs.
class TLabJack_UE9_Timer_Counter : public TLabJack_UE9 {
public:
    TLabJack_UE9_Timer_Counter();
    QString ClassName() const override { return QStringLiteral("TLabJack_UE9_Timer_Counter"); }
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
};
