#pragma once
#include "components/logic/LogicComponent.h"

// What tells one arithmetic block from another besides its operation.
struct TArithmeticDescription {
    const char *Praefix;
    int HelpId;
    // Library names: German, English, French.
    const char *BiboNames[3];
    // The sign drawn in the body.
    const char *Sign;
};

// Adder, subtractor, multiplier and divider: 2 to 16 value inputs "E0".. and
// one value output "A". They keep no state and no record of their own. A
// result outside the extended range (or from a non-finite input) is not
// written: the output keeps its previous value.
class TBTArithmetic : public TLogicComponent {
public:
    static constexpr int kMinInputs = 2;
    static constexpr int kMaxInputs = 16;

    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;
    // One combo row "Eingänge" (2..16); no option rows.
    int EditProperties() override;

    // The result of the inputs in pin order; may be non-finite.
    virtual Extended Combine() const = 0;
    const TArithmeticDescription &Description() const { return m_description; }

protected:
    explicit TBTArithmetic(const TArithmeticDescription &description);
    void DrawSymbol(QPainter &canvas) override;

private:
    const TArithmeticDescription &m_description;
};

class TBTAdd : public TBTArithmetic {
public:
    TBTAdd();
    QString ClassName() const override { return QStringLiteral("TBTAdd"); }
    Extended Combine() const override;
};

class TBTSub : public TBTArithmetic {
public:
    TBTSub();
    QString ClassName() const override { return QStringLiteral("TBTSub"); }
    Extended Combine() const override;
};

class TBTMul : public TBTArithmetic {
public:
    TBTMul();
    QString ClassName() const override { return QStringLiteral("TBTMul"); }
    Extended Combine() const override;
};

// Divides E0 by the other inputs in turn; an input of exactly 0 ends the
// division with 1e12, whatever the sign of the dividend.
class TBTDiv : public TBTArithmetic {
public:
    static constexpr Extended kDivisionByZero = 1e12L;

    TBTDiv();
    QString ClassName() const override { return QStringLiteral("TBTDiv"); }
    Extended Combine() const override;
};
