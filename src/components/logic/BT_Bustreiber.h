#pragma once
#include "components/logic/ChannelComponent.h"
#include <cstdint>

// An enabled bus driver of 2, 4, 8 or 16 channels: inputs "D0".."D(n-1)"
// and "EN", outputs "D(n-1)" down to "D0". Disabled, it contributes nothing
// to a wired-OR net, whatever the inversion of its outputs.
class TBTBustreiber : public TBTChannelComponent {
public:
    static constexpr int kHelpId = 18360;

    TBTBustreiber();
    QString ClassName() const override { return QStringLiteral("TBTBustreiber"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    int EditProperties() override;
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    void WriteDisabled();
};

// "CS" is HIGH while the address on its 2, 4, 8 or 16 inputs lies within
// [lower, upper]; the two addresses are 16-bit words.
class TBTAdressdekoder : public TBTChannelComponent {
public:
    static constexpr int kHelpId = 18365;
    static constexpr int32_t kMaxAddress = 0xFFFF;

    TBTAdressdekoder();
    QString ClassName() const override { return QStringLiteral("TBTAdressdekoder"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    QString GetHint() const override;
    int EditProperties() override;
    void Calculate() override;

    int32_t Lower = 0;
    int32_t Upper = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Four upper-case hexadecimal digits.
QString WordToHex(int32_t word);
