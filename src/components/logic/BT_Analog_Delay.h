#pragma once
#include "components/logic/LogicComponent.h"
#include <vector>

// A clocked delay line of n cells: each falling edge of "|CLK" outputs the
// value that entered n edges before (0 during the first n edges) and takes
// in "IN". The line is emptied at every start and whenever n is set.
class TBT_AnalogDelay : public TLogicComponent {
public:
    static constexpr int kMinLength = 1;
    static constexpr int kMaxLength = 1000;
    static constexpr int kDefaultLength = 100;

    TBT_AnalogDelay();
    QString ClassName() const override { return QStringLiteral("TBT_AnalogDelay"); }

    // Integer n.
    void SaveToStream(ValueWriter &writer) const override;
    // A length the dialog could not set (0, negative, huge) is clamped to
    // 1..1000 before the line is made.
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    // n cells of 0, position 0; n is clamped to 1..1000.
    void SetDelayLength(int n);
    int DelayLength() const { return m_length; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_lastClock = false;
    std::vector<Extended> m_cells;
    int32_t m_length = 0;
    int m_position = 0;
};
