#pragma once
#include "components/logic/ChannelComponent.h"
#include "core/text/Extended.h"

// Passes the value of the data input "I<s>" that the select lines choose to
// its output "A"; disabled, the output is 0.0.
class TBTAnalogMux : public TBTChannelComponent {
public:
    static constexpr int kHelpId = 18455;
    static constexpr int kEnable = 0;

    TBTAnalogMux();
    QString ClassName() const override { return QStringLiteral("TBTAnalogMux"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    int EditProperties() override;
    void SimStart() override;
    void Calculate() override;
    int SelectLines() const { return GetChannelSetting() + 1; }

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Passes the value of "IN" to the output of the selected channel; every
// other output is 0.0. Writes only when the selection or the value changes.
class TBTAnalogDemux : public TBTChannelComponent {
public:
    static constexpr int kHelpId = 18460;
    static constexpr int kEnable = 0;
    static constexpr int kIn = 1;

    TBTAnalogDemux();
    QString ClassName() const override { return QStringLiteral("TBTAnalogDemux"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    int EditProperties() override;
    void SimStart() override;
    void Calculate() override;
    int SelectLines() const { return GetChannelSetting() + 1; }
    int LastSelection() const { return m_lastSelection; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    int32_t m_lastSelection = -1;
    Extended m_lastValue = 0;
};
