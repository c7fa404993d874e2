#pragma once
#include "components/panel_io/DescribedComponent.h"
#include <cstdint>
#include <random>

// The sources: timed waveforms on the program's clock (signal, pulse and
// ramp generator), a random value counted in steps and the constant HIGH.

// Five waveforms of one frequency "f" and amplitude "A".
class TBTFktGenerator : public TDescribedComponent {
public:
    static constexpr double kMinFrequency = 0.001;
    enum OutputPin { DWN, RUP, TRI, REC, SIN };

    TBTFktGenerator();
    void SimStart() override;
    void Calculate() override;

    double PhaseTime = 0; // seconds into the current period
    int64_t LastCounter = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// A clock with a HIGH time "TH" and a LOW time "TL" in seconds.
class TBTPulse : public TDescribedComponent {
public:
    TBTPulse();
    void SimStart() override;
    void Calculate() override;

    bool State = false;
    double Accumulated = 0;
    int64_t LastCounter = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// One ramp from Y1 to Y2 in T seconds per falling edge of "|RUN"; Y0 at
// rest.
class TBTRampenGenerator : public TDescribedComponent {
public:
    enum InputPin { Y1In, Y2In, TIn, Y0In, RunIn };
    enum OutputPin { RunOut, TOut, YOut };

    TBTRampenGenerator();
    void SimStart() override;
    void Calculate() override;

    double RampTime = 0;
    int64_t StartCounter = 0;
    bool Running = false;
    bool LastRun = false;
    Extended T = 0;
    Extended Y1 = 0;
    Extended Y2 = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// A random number (analogue) or random bits (digital) in every fifth step.
class TBTRandom : public TDescribedComponent {
public:
    static constexpr int kStepsPerValue = 5;
    static constexpr int kRangeLimit = 99999;

    TBTRandom();
    void NameOutputPins() override;
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override;
    QString GetHint() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // One output, or the bits of the maximum in digital mode.
    void ApplyMode();
    static int BitCount(int maximum);

    bool Digital = false;
    int32_t Minimum = 0;
    int32_t Maximum = 1;
    int32_t StepCounter = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
    void CheckPinCounts() override;

private:
    std::mt19937_64 m_random;
};

// The constant HIGH source.
class TBTVcc : public TDescribedComponent {
public:
    TBTVcc();
    void NameOutputPins() override;
    void SimStart() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
    void CheckPinCounts() override;
};
