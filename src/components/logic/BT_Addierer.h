#pragma once
#include "components/logic/WordLogic.h"

// What tells one adder or comparator from another besides its logic.
struct TWordGateDescription {
    const char *Praefix; // empty: "VGL" in German, "CMP" otherwise, at construction
    int Width;           // bits of A and of B
    int HelpId;
    TLanguageTexts BodyTexts;
    TLanguageTexts BiboNames;
};

// Fixed-pin word components: A and B as rows of bit inputs "A0".., "B0"..,
// a few inputs after them, no dialog, record or state of their own.
class TBTWordGate : public TBTWordLogic {
public:
    QString BiboName() const override { return PickText(m_description.BiboNames); }
    void NameInputPins() override;
    // All outputs LOW.
    void SimStart() override;
    const TWordGateDescription &Description() const { return m_description; }

protected:
    TBTWordGate(const TWordGateDescription &description, int extraInputs, int outputs);
    void DrawSymbol(QPainter &canvas) override { DrawBodyTextOf(canvas, m_description.BodyTexts); }
    // The names of the inputs after A and B.
    virtual QStringList ExtraInputNames() const = 0;
    int ReadA() const { return ReadDataWord(0, m_description.Width); }
    int ReadB() const { return ReadDataWord(m_description.Width, m_description.Width); }

    const TWordGateDescription &m_description;
};

// Full adder: "S(w-1)".."S0" := bits of A + B + C0, the carry output the bit
// above them.
class TBTAdder : public TBTWordGate {
public:
    void NameOutputPins() override;
    void Calculate() override;

protected:
    explicit TBTAdder(const TWordGateDescription &description);
    QStringList ExtraInputNames() const override { return {QStringLiteral("C0")}; }
};

// Magnitude comparator; at A = B the cascade inputs of a less significant
// stage decide.
class TBTComparator : public TBTWordGate {
public:
    static constexpr int kEqualOut = 0;
    static constexpr int kGreaterOut = 1;
    static constexpr int kLessOut = 2;

    void NameOutputPins() override;
    void Calculate() override;

protected:
    explicit TBTComparator(const TWordGateDescription &description);
    QStringList ExtraInputNames() const override;
};

class TBTADD2 : public TBTAdder {
public:
    TBTADD2();
    QString ClassName() const override { return QStringLiteral("TBTADD2"); }
};

class TBTADD4 : public TBTAdder {
public:
    TBTADD4();
    QString ClassName() const override { return QStringLiteral("TBTADD4"); }
};

class TBTADD8 : public TBTAdder {
public:
    TBTADD8();
    QString ClassName() const override { return QStringLiteral("TBTADD8"); }
};

class TBTVGL4 : public TBTComparator {
public:
    TBTVGL4();
    QString ClassName() const override { return QStringLiteral("TBTVGL4"); }
};

class TBTVGL8 : public TBTComparator {
public:
    TBTVGL8();
    QString ClassName() const override { return QStringLiteral("TBTVGL8"); }
};
