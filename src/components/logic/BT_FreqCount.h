#pragma once
#include "components/logic/LogicComponent.h"
#include "core/text/Extended.h"
#include <cstdint>

// Measures the frequency at "CLK" in real time and writes it in hertz to
// "f" once per gate of one second: above 100 Hz the rising edges counted in
// the gate, below from the duration of the last period. No dialog, record
// or state of its own.
class TBTFreqCount : public TLogicComponent {
public:
    static constexpr int64_t kGateUnits = 100000; // units of 10 µs in a gate
    static constexpr Extended kCountingAbove = 100;

    TBTFreqCount();
    QString ClassName() const override { return QStringLiteral("TBTFreqCount"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void SimStart() override;

    int32_t EdgeCount = 0;
    bool LastLevel = false;
    // Kept across runs, so the first period of a run may span the pause.
    int64_t LastEdge = 0;
    int64_t GateStart = 0;
    Extended PeriodFrequency = 0; // Hz

protected:
    void DrawSymbol(QPainter &canvas) override;
};
