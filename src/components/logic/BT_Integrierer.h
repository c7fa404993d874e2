#pragma once
#include "components/logic/LogicComponent.h"
#include "components/logic/SampleRates.h"
#include <cstdint>

// Integrates "E" over real time, in every step ("Max") or once per sample
// period at fixed multiples of the period; "/RST" LOW holds it at 0. The
// integral survives a stop through the run-time state.
class TBTIntegrierer : public TLogicComponent {
public:
    static constexpr const char *kValueKey = "Value";

    TBTIntegrierer();
    QString ClassName() const override { return QStringLiteral("TBTIntegrierer"); }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    TSampleRate Rate;
    Extended Integral() const { return m_integral; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    // Adds x * dt; a sum beyond the extended range stays at its limit, so
    // the integral, the net and the saved state stay finite.
    void Accumulate(Extended x, Extended dt);

    Extended m_integral = 0;
    int64_t m_timeStamp = 0;
};
