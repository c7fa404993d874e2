#pragma once
#include "components/logic/FormulaProgram.h"
#include "components/logic/LogicComponent.h"
#include <array>

// Computes a user formula of its inputs "E0".."E15". The formula is
// compiled once into an evaluation program (FormulaProgram) that reads the
// inputs as numbers; nothing is evaluated while no input it names changed.
// A formula the compiler does not accept goes to the rewriting evaluator:
// the input values are put into the formula as number texts and the text is
// evaluated whenever it changed since the last evaluation. Both give the
// same result; a formula that cannot be evaluated gives 0.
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
    // The rewriting evaluator's way: substitute, compare, clean, evaluate.
    void EvaluateByRewriting();

    QString m_lastEvaluated;
    CompiledFormula m_compiled;
    std::array<Extended, kMaxInputs> m_lastInputs{};
    bool m_inputsKnown = false;
};
