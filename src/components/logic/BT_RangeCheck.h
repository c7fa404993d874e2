#pragma once
#include "components/logic/LogicComponent.h"

// Tells whether "X" lies below, inside or above the band from "XL"
// (included) to "XH" (excluded). Stateless and without a dialog; it has no
// start levels, so its outputs keep theirs until its first step.
class TBTRangeCheck : public TLogicComponent {
public:
    enum InputPin { XH, X, XL };
    enum OutputPin { OL, OK, OH };

    TBTRangeCheck();
    QString ClassName() const override { return QStringLiteral("TBTRangeCheck"); }
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};
