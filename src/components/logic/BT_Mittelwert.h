#pragma once
#include "components/logic/LogicComponent.h"
#include <array>
#include <cstdint>

// The moving mean of the last N samples of "E", sampled on the 50 ms display
// refresh at a rate between 0.1 s and 30 min, so its timing follows the wall
// clock, not the step rate. It has no step of its own.
class TBTMittelwert : public TLogicComponent {
public:
    static constexpr int kRateCount = 14;
    static constexpr int kMinSamples = 2;
    static constexpr int kMaxSamples = 1000;
    // The refresh ticks of the slowest rate (30 min).
    static constexpr int kMaxTicks = 36000;

    struct TRate {
        const char *Item;
        double Period; // seconds
    };
    static const std::array<TRate, kRateCount> &Rates();
    static QStringList RateItems();

    TBTMittelwert();
    QString ClassName() const override { return QStringLiteral("TBTMittelwert"); }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void RefreshDisplay() override;
    int EditProperties() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    // Period in seconds, held as the record stores it (6-byte real); the
    // ticks per sample follow from it and the next refresh tick samples.
    void SetSampleRate(double period);

    int16_t RateIndex() const { return m_rateIndex; }
    void SetRateIndex(int16_t index) { m_rateIndex = index; }
    double SamplePeriod() const { return m_samplePeriod; }
    uint16_t TicksPerSample() const { return m_ticksPerSample; }
    int32_t SampleCountN() const { return m_n; }
    void SetSampleCountN(int32_t n) { m_n = n; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    // The mean of ring places 1..count.
    Extended Mean(int count) const;

    int16_t m_rateIndex = 0;
    double m_samplePeriod = 0.1;
    uint16_t m_ticksPerSample = 2;
    uint16_t m_tickCounter = 1;
    int32_t m_n = kMinSamples;
    int32_t m_sampleCount = 0;
    bool m_filling = true;
    // Places 1..1000; place 0 is unused.
    std::array<Extended, kMaxSamples + 1> m_ring{};
};
