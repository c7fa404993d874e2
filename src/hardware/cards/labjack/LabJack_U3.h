#pragma once
#include "hardware/cards/labjack/LabJackDevice.h"

// A port of the LabJack U3, made by its kind letter: T timers and counters,
// B buzzer, D the two DACs, C the four CIO lines, F and E the flexible FIO
// and EIO lines (each a digital input or output or an analogue input).
class TU3FlexiblePort : public TLJPort {
public:
    explicit TU3FlexiblePort(char kind);
    QString ClassName() const override { return QStringLiteral("TU3FlexiblePort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void QueueRequests() override;

    void Setup(char kind);
    char Kind() const { return m_kind; }
    // The library channel of a pin.
    int32_t Channel(int pin) const { return m_firstChannel + pin; }

    // Pin settings (spare Integers 1 .. 4).
    enum PinKind { Flexible = 0, Cio = 1, Dac = 2 };
    enum Mode { DigitalIn = 0, DigitalOut = 1, AnalogIn = 2, DacOut = 3, Buzzer = 4, TimerCounter = 5 };
    static int32_t &KindOf(TPin &pin);
    static int32_t &ModeOf(TPin &pin);
    static int32_t &NegativeChannelOf(TPin &pin);
    static int32_t &DisabledOf(TPin &pin);

private:
    char m_kind = 'F';
    int32_t m_firstChannel = 0;
};

// The LabJack U3 on USB or Ethernet through the UD library.
class TLabJack_U3 : public TLabJackUDDevice {
public:
    static constexpr int kLines = 16;

    TLabJack_U3();
    QString ClassName() const override { return QStringLiteral("TLabJack_U3"); }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    QString Praefix() const override { return QStringLiteral("U3"); }
    QString BiboName() const override { return QStringLiteral("LabJack U3"); }
    QString Beschriftung() const override { return QStringLiteral("LabJack U3"); }

    // The pin dialog of the "Pins & Ports" editor.
    void ConfigurePin(TIOPort &port, int pin);

    static const QStringList &ClockBases();
    static const QStringList &LineNames();

    TU3FlexiblePort &Port(char kind);
    int32_t PinOffset = 0;

private:
    void QueueTimerCounters();
    void ReadTimerCounters();
    void MarkTakenLines();
};
