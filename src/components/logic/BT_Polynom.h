#pragma once
#include "components/logic/LogicComponent.h"

// Y = C0 + C1·X + ... + Cn·X^n with the coefficients on inputs "C0".."Cn";
// the order n is the input count - 2 (0..15), so the class keeps no field
// and no record of its own. A computation that leaves the extended range
// outputs 1e99.
class TBTPolynom : public TLogicComponent {
public:
    static constexpr int kMaxOrder = 15;
    static constexpr Extended kFailure = 1e99L;

    TBTPolynom();
    QString ClassName() const override { return QStringLiteral("TBTPolynom"); }
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void Calculate() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    int Order() const { return InputCount - 2; }

protected:
    void DrawSymbol(QPainter &canvas) override;
};
