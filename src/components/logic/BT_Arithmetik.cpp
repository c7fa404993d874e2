/*
 * Four arithmetic blocks share one base class. Each subclass passes a namespace-scope description
 * that supplies its prefix, help id, library names and drawn sign, and overrides only Combine.
 * Calculate writes a finite Combine result to the single output, and SimStart writes 0 so the
 * output has a value before the first step or a non-finite result.
 */
#include "components/logic/BT_Arithmetik.h"
#include "components/logic/InputCountDialog.h"
#include "components/logic/PinCounts.h"
#include "core/text/Sprachen.h"
#include <cmath>

namespace {

// TBTArithmetic keeps only a reference to its description, so these must live as long as any
// block; as namespace-scope constants they do.
const TArithmeticDescription kAdd{"ADD", 18465, {"Addierer", "Addition", "Addition"}, "+"};
const TArithmeticDescription kSub{"SUB", 18470, {"Subtrahierer", "Subtraction", "Soustraction"}, "-"};
const TArithmeticDescription kMul{"MUL", 18475, {"Multiplizierer", "Multiplication", "Multiplication"}, "*"};
const TArithmeticDescription kDiv{"DIV", 18480, {"Dividierer", "Division", "Division"}, "/"};

} // namespace

TBTArithmetic::TBTArithmetic(const TArithmeticDescription &description) : m_description(description)
{
    SetInputCount(kMinInputs);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HasProperties = true;
    HelpId = description.HelpId;
}

void TBTArithmetic::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, kMinInputs, kMaxInputs, 1, 1);
}

void TBTArithmetic::Calculate()
{
    const Extended result = Combine();
    if (std::isfinite(result))
        WriteOutputValue(0, result);
}

void TBTArithmetic::SimStart()
{
    WriteOutputValue(0, 0.0L);
}

void TBTArithmetic::NameInputPins()
{
    for (int i = 0; i < InputCount; ++i)
        Input(i).SetName(QStringLiteral("E%1").arg(i));
}

void TBTArithmetic::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

QString TBTArithmetic::BiboName() const
{
    const auto &names = m_description.BiboNames;
    return Sprachen::Pick(QString::fromUtf8(names[0]), QString::fromUtf8(names[1]), QString::fromUtf8(names[2]));
}

int TBTArithmetic::EditProperties()
{
    return EditInputCount(*this, kMinInputs, kMaxInputs);
}

void TBTArithmetic::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 80, -20, -50, QString::fromLatin1(m_description.Sign));
}

TBTAdd::TBTAdd() : TBTArithmetic(kAdd) {}

Extended TBTAdd::Combine() const
{
    Extended r = 0;
    for (int i = 0; i < InputCount; ++i)
        r += ReadInputValue(i);
    return r;
}

TBTSub::TBTSub() : TBTArithmetic(kSub) {}

Extended TBTSub::Combine() const
{
    // The result is E0 minus each later input in turn: E0 = 10, E1 = 3, E2 = 2 gives 5.
    Extended r = ReadInputValue(0);
    for (int i = 1; i < InputCount; ++i)
        r -= ReadInputValue(i);
    return r;
}

TBTMul::TBTMul() : TBTArithmetic(kMul) {}

Extended TBTMul::Combine() const
{
    Extended r = ReadInputValue(0);
    for (int i = 1; i < InputCount; ++i)
        r *= ReadInputValue(i);
    return r;
}

TBTDiv::TBTDiv() : TBTArithmetic(kDiv) {}

Extended TBTDiv::Combine() const
{
    Extended r = ReadInputValue(0);
    for (int i = 1; i < InputCount; ++i) {
        const Extended divisor = ReadInputValue(i);
        // The check comes before the division, so E0 = 8, E1 = 0, E2 = 2 gives 1e12 at once; -0.0
        // also compares equal to 0 here, while a NaN divisor does not and makes r NaN, which
        // Calculate does not write.
        if (divisor == 0)
            return kDivisionByZero;
        r /= divisor;
    }
    return r;
}
