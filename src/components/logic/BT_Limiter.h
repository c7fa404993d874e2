#pragma once
#include "components/logic/LogicComponent.h"

// Clips "IN" to the limits "LiL" and "LiH" while "EN" is HIGH and reports
// the clipping on "ClpL" and "ClpH". Stateless and without a dialog. A
// non-finite value to pass on is not written: "A" keeps its previous value.
class TBTLimiter : public TLogicComponent {
public:
    enum InputPin { EN, IN, LiH, LiL };
    enum OutputPin { ClpL, ClpH, A };

    TBTLimiter();
    QString ClassName() const override { return QStringLiteral("TBTLimiter"); }
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};
