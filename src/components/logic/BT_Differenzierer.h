#pragma once
#include "components/logic/Filter.h"
#include "components/logic/LogicComponent.h"
#include "components/logic/SampleRates.h"
#include <cstdint>

// The time derivative of "X" in real time, in every step ("Max") or at fixed
// multiples of a sample period, optionally after the four-stage low pass.
// "/RST" LOW restarts the timing and the filter.
class TBTDifferenzierer : public TLogicComponent {
public:
    // Samples are counted from the time stamp; every this many the time
    // stamp moves on, so the count stays small and the times without drift.
    static constexpr int32_t kSamplesPerStamp = 1000;

    TBTDifferenzierer();
    QString ClassName() const override { return QStringLiteral("TBTDifferenzierer"); }

    // The sample rate, then (format version 40 on) the filter record.
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    TSampleRate Rate;
    TFilter Filter;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    // Writes the slope unless it left the extended range.
    void WriteSlope(Extended rise, Extended dt);

    Extended m_previous = 0;
    int32_t m_sampleCount = 1;
    int64_t m_timeStamp = 0;
};
