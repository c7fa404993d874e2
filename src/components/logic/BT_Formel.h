#pragma once
#include "components/logic/LogicComponent.h"

// Computes a user formula of its inputs "E0".."E15" with the formula
// evaluator: the input values are put into the formula as number texts and
// the text is evaluated whenever it changed since the last evaluation. A
// formula that cannot be evaluated gives 0.
class TBTFormel : public TLogicComponent {
public:
    static constexpr int kMinInputs = 1;
    static constexpr int kMaxInputs = 16;

    TBTFormel();
    QString ClassName() const override { return QStringLiteral("TBTFormel"); }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    // The formula as the dialog leaves it: upper case, "." as the decimal
    // separator.
    QString Formula;

    // The formula with the input values put in, before the signs are
    // cleaned; what the next step compares against.
    QString SubstitutedText() const;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    QString m_lastEvaluated;
};
