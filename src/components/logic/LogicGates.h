#pragma once
#include "components/logic/LogicComponent.h"

// What tells one gate from another besides its logic and its sign.
struct TGateDescription {
    const char *Praefix;
    int HelpId;
    int DefaultInputs;
    // The input count can be chosen (2..16) in the property dialog.
    bool VariableInputs;
    // Library names: German, English, French.
    const char *BiboNames[3];
    // The output is drawn with the negation stroke.
    bool NegatedOutput;
    GateLogic Logic;
};

// A gate: reads every input as a bit, first to last, and writes one Boolean
// to its single output. It keeps no state and no record of its own; its pins
// have empty names, so the symbol shows bare pin lines.
class TBTGate : public TLogicComponent {
public:
    static constexpr int kMinInputs = 2;
    static constexpr int kMaxInputs = 16;

    // Final: the run table computes a gate's step from its rule alone.
    void Calculate() final;
    GateLogic StepLogic() const final { return m_description.Logic; }
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;
    // Only the gates with a variable input count have a dialog: one combo
    // row "Eingänge".
    int EditProperties() override;

    // The output level for `high` HIGH inputs out of `count`.
    bool Evaluate(int high, int count) const { return EvaluateGate(m_description.Logic, high, count); }
    const TGateDescription &Description() const { return m_description; }

protected:
    explicit TBTGate(const TGateDescription &description);
    void DrawSymbol(QPainter &canvas) override;
    // The gate's sign ("&", "1", ...); the stroke follows from the description.
    virtual void DrawSign(QPainter &canvas) = 0;
    // The signs shared by a gate and its negated twin.
    void DrawAndSign(QPainter &canvas) const;
    void DrawOrSign(QPainter &canvas) const;

private:
    const TGateDescription &m_description;
};

class TBTInverter : public TBTGate {
public:
    TBTInverter();
    QString ClassName() const override { return QStringLiteral("TBTInverter"); }

protected:
    void DrawSign(QPainter &canvas) override;
};

class TBTAnd : public TBTGate {
public:
    TBTAnd();
    QString ClassName() const override { return QStringLiteral("TBTAnd"); }

protected:
    void DrawSign(QPainter &canvas) override { DrawAndSign(canvas); }
};

class TBTNand : public TBTGate {
public:
    TBTNand();
    QString ClassName() const override { return QStringLiteral("TBTNand"); }

protected:
    void DrawSign(QPainter &canvas) override { DrawAndSign(canvas); }
};

class TBTOr : public TBTGate {
public:
    TBTOr();
    QString ClassName() const override { return QStringLiteral("TBTOr"); }

protected:
    void DrawSign(QPainter &canvas) override { DrawOrSign(canvas); }
};

class TBTNor : public TBTGate {
public:
    TBTNor();
    QString ClassName() const override { return QStringLiteral("TBTNor"); }

protected:
    void DrawSign(QPainter &canvas) override { DrawOrSign(canvas); }
};

class TBTExor : public TBTGate {
public:
    TBTExor();
    QString ClassName() const override { return QStringLiteral("TBTExor"); }

protected:
    void DrawSign(QPainter &canvas) override;
};
