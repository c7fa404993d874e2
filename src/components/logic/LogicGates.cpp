/*
 * Defines the six gate descriptions and the behaviour the gates share. The constructor takes pins,
 * prefix, dialog availability and help number from a description kept by reference. Calculate
 * counts the HIGH inputs and lets the description's logic rule turn the count into the output bit.
 * Drawing takes the sign from the subclass and adds the negation stroke where the description asks
 * for it. Each subclass only binds one of the namespace-scope descriptions, which outlive every
 * gate.
 */
#include "components/logic/LogicGates.h"
#include "components/logic/InputCountDialog.h"
#include "core/text/Sprachen.h"

namespace {

// An inverter is a NOR of one input.
const TGateDescription kInverter{"INV", 18230, 1, false, {"Inverter", "Inverter", "Inverseur"}, true, GateLogic::Nor};
const TGateDescription kAnd{"AND", 18235, 2, true, {"AND", "AND", "AND"}, false, GateLogic::And};
const TGateDescription kNand{"NAND", 18240, 2, true, {"NAND", "NAND", "NAND"}, true, GateLogic::Nand};
const TGateDescription kOr{"OR", 18245, 2, true, {"OR", "OR", "OR"}, false, GateLogic::Or};
const TGateDescription kNor{"NOR", 18250, 2, true, {"NOR", "NOR", "NOR"}, true, GateLogic::Nor};
const TGateDescription kExor{"EXOR", 18255, 2, true, {"EXOR", "EXOR", "EXOR"}, false, GateLogic::Exor};

} // namespace

// m_description refers to one of the constants above and is never copied, so every gate of a class
// shares it.
TBTGate::TBTGate(const TGateDescription &description) : m_description(description)
{
    SetInputCount(description.DefaultInputs);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    // Only gates with a variable input count offer a property dialog.
    HasProperties = description.VariableInputs;
    HelpId = description.HelpId;
}

void TBTGate::Calculate()
{
    // No early exit: every input is read in every step, so a step takes the
    // same path whatever the levels.
    int high = 0;
    // Three inputs with two of them HIGH give high = 2, and the output is Evaluate(2, 3).
    for (int i = 0; i < InputCount; ++i)
        high += ReadInputBit(i) ? 1 : 0;
    // A damaged record can leave a gate without its output pin.
    if (OutputCount > 0)
        WriteOutputBit(0, Evaluate(high, InputCount));
}

void TBTGate::NameInputPins()
{
    for (auto &pin : Inputs)
        pin->SetName(QString());
}

void TBTGate::NameOutputPins()
{
    for (auto &pin : Outputs)
        pin->SetName(QString());
}

QString TBTGate::BiboName() const
{
    const auto &names = m_description.BiboNames;
    // Sprachen::Pick chooses between the German, English and French names in that order.
    return Sprachen::Pick(QString::fromUtf8(names[0]), QString::fromUtf8(names[1]), QString::fromUtf8(names[2]));
}

int TBTGate::EditProperties()
{
    if (!m_description.VariableInputs)
        return 0;
    // The combo offers the counts 2 to 16; a fixed-count gate returns 0 without any dialog.
    return EditInputCount(*this, kMinInputs, kMaxInputs);
}

void TBTGate::DrawSymbol(QPainter &canvas)
{
    DrawSign(canvas);
    if (m_description.NegatedOutput)
        DrawOutputStroke(canvas);
}

void TBTGate::DrawAndSign(QPainter &canvas) const
{
    // Offsets are relative to the body centre: the "&" cell starts 20 left and 30 above it.
    SymbolText(canvas, 60, -20, -30, QStringLiteral("&"));
}

void TBTGate::DrawOrSign(QPainter &canvas) const
{
    SymbolText(canvas, 60, -5, -30, QStringLiteral("1"));
    // ">" over "=" reads as a greater-or-equal sign.
    SymbolText(canvas, 40, -28, -28, QStringLiteral(">"));
    SymbolText(canvas, 40, -28, -10, QStringLiteral("="));
}

TBTInverter::TBTInverter() : TBTGate(kInverter) {}

void TBTInverter::DrawSign(QPainter &canvas)
{
    // The inverter's "1" is smaller (48) than the OR gates' (60).
    SymbolText(canvas, 48, -10, -34, QStringLiteral("1"));
}

TBTAnd::TBTAnd() : TBTGate(kAnd) {}
TBTNand::TBTNand() : TBTGate(kNand) {}
TBTOr::TBTOr() : TBTGate(kOr) {}
TBTNor::TBTNor() : TBTGate(kNor) {}
TBTExor::TBTExor() : TBTGate(kExor) {}

void TBTExor::DrawSign(QPainter &canvas)
{
    SymbolText(canvas, 60, -5, -30, QStringLiteral("1"));
    // The "=" sits left of the "1" at mid height, so together they read "=1".
    SymbolText(canvas, 40, -28, -20, QStringLiteral("="));
}
