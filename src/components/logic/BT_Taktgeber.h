#pragma once
#include "components/logic/LogicComponent.h"
#include <cstdint>

// What tells one clock generator from another besides its timing.
struct TClockDescription {
    const char *Praefix;
    int HelpId;
    // 0: a fixed clock without input; 1: input "f", output "CLK".
    int Inputs;
    // Library names: German, English, French.
    const char *BiboNames[3];
};

// A square-wave source on one output, drawn as a square wave in the box.
class TBTClock : public TLogicComponent {
public:
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // The output level.
    bool State = false;

protected:
    explicit TBTClock(const TClockDescription &description);
    void DrawSymbol(QPainter &canvas) override;

private:
    const TClockDescription &m_description;
};

// Toggles every N display ticks of 50 ms: a period of N x 100 ms. The level
// survives the end of a run, so the next run continues with it.
class TBTTaktgeber : public TBTClock {
public:
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 9999;

    TBTTaktgeber();
    QString ClassName() const override { return QStringLiteral("TBTTaktgeber"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void RefreshDisplay() override;
    void Calculate() override;
    void SimStart() override;

    int32_t Interval = 1; // in 100 ms
    int32_t Ticks = 0;
};

// As TBTTaktgeber, the interval taken from input "f" as a period in seconds
// in every step (0.1 s to 1000 s).
class TBTTaktgeber_ES : public TBTClock {
public:
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 10000;

    TBTTaktgeber_ES();
    QString ClassName() const override { return QStringLiteral("TBTTaktgeber_ES"); }
    void RefreshDisplay() override;
    void Calculate() override;
    void SimStart() override;

    int32_t Interval = 1; // in 100 ms
    int32_t Ticks = 0;
};

// A fixed integer frequency of 1 Hz to 1 kHz in real time. Edge k falls due
// k half periods after the base; the base moves on every 1000 edges so the
// edge number stays small without the edges drifting.
class TBTHiTakt : public TBTClock {
public:
    static constexpr int kMinFrequency = 1;
    static constexpr int kMaxFrequency = 1000;
    static constexpr int kEdgesPerBase = 1000;

    TBTHiTakt();
    QString ClassName() const override { return QStringLiteral("TBTHiTakt"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;

    int32_t Frequency = 1000; // Hz
    int32_t Edge = 1;         // the number of the next edge
    int64_t Base = 0;         // counter reading of edge 0
};

// A frequency of 0.01 Hz to 1 kHz from input "f", in real time. The base is
// the due time of the last edge, so a frequency change applies from there.
class TBTVCO : public TBTClock {
public:
    static constexpr double kMinFrequency = 0.01;
    static constexpr double kMaxFrequency = 1000.0;

    TBTVCO();
    QString ClassName() const override { return QStringLiteral("TBTVCO"); }
    void Calculate() override;
    void SimStart() override;

    double Frequency = kMinFrequency; // Hz
    int64_t Base = 0;
};
